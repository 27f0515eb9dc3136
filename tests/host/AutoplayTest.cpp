#include "../game/RunFixture.h"
#include "ChildProcess.h"

#include "Classes/Game/LineSprite.h"
#include "Classes/Screens/ClearLayer.h"
#include "Classes/Screens/TitleLayer.h"
#include "host/Autoplay.h"
#include "host/MovePlanner.h"
#include "host/PlayfieldModel.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

// The built-in player on the headless director: its forecast of the playfield against the game itself,
// and whole sessions played through the screens' own buttons.
class AutoplayTest : public RunFixture {
protected:
    // A run played by presses drawn from a small generator of the test's own (a mix of jumps, drops and
    // spins no player would choose), with the model stepped beside the game. Reports how many figures the
    // forecast had in the wrong place once the run was going, and how many frames it got a death wrong.
    struct Forecast {
        int frames = 0;
        int misplaced = 0;
        int wrongDeaths = 0;
        int unknownAtStart = 0;
    };
    Forecast forecastRun(time_t seed)
    {
        Forecast result;
        runGame(seed);
        PlayfieldModel model;
        for (int frame = 0; frame < 90; ++frame) { // the prompt, while the first legs end
            model.observe(*gameLayer(), false);
            model.step();
            stepFrames(1);
        }
        model.observe(*gameLayer(), false);
        result.unknownAtStart = model.countUnknownEnemies();
        tap(kNeutralPoint);
        model.startRun();
        model.step();
        stepFrames(1);
        uint32_t draw = uint32_t(seed) * 7919u;
        for (; result.frames < 3000 && gameLayer()->getDeath() == GameLayer::Death::None; ++result.frames) {
            result.misplaced += model.observe(*gameLayer(), true);
            draw = draw * 1103515245u + 12345u;
            const uint32_t roll = (draw >> 16) % 100;
            // No spin where hanging meets the spikes: that run would end before it showed anything.
            const bool overSpikes = model.getFloor() < model.getHighestFloor();
            if (roll < 3) {
                pressJump();
                model.pressJump();
            } else if (roll < 8 && !(overSpikes && model.isOnTop())) {
                pressSpin();
                model.pressSpin();
            }
            model.step();
            stepFrames(1);
            if (int(model.getDeath()) != int(gameLayer()->getDeath()))
                ++result.wrongDeaths;
        }
        director()->reset();
        return result;
    }

    // Delivers the player's touches as the launcher does, then steps the frame.
    void playFrame(Autoplay& player, std::vector<engine::PlatformEvent>* touches = nullptr)
    {
        for (const engine::PlatformEvent& touch : player.nextTouches()) {
            if (touch.type == engine::PlatformEvent::Type::TouchDown)
                touchDown(touch.position);
            else
                touchUp(touch.position);
            if (touches)
                touches->push_back(touch);
        }
        stepFrames(1);
    }
};

TEST_F(AutoplayTest, TheForecastFollowsTheGameFrameByFrame)
{
    int frames = 0;
    for (time_t seed = 1; seed <= 12; ++seed) {
        const Forecast run = forecastRun(seed);
        frames += run.frames;
        EXPECT_EQ(run.unknownAtStart, 0) << "seed " << seed;
        EXPECT_EQ(run.misplaced, 0) << "seed " << seed;
        EXPECT_EQ(run.wrongDeaths, 0) << "seed " << seed;
    }
    // Enough play to have jumped, dropped, spun and met hopping enemies many times over.
    EXPECT_GT(frames, 2500);
}

TEST_F(AutoplayTest, APlannedCommandIsWhatTheModelSaysOfIt)
{
    startRun();
    PlayfieldModel model;
    model.observe(*gameLayer(), true);
    ASSERT_TRUE(model.canPress());
    const struct {
        MovePlanner::Press press;
        int floor;
        bool onTop;
    } cases[] = {
        {MovePlanner::Press::Nothing, 0, true},
        {MovePlanner::Press::Spin, 0, false},
        {MovePlanner::Press::Jump, 1, true},
        // From the top, a spin and then the jump is a drop: from floor 0 there is none, and it hangs.
        {MovePlanner::Press::SpinThenJump, 0, false},
    };
    for (const auto& c : cases) {
        PlayfieldModel next = model;
        MovePlanner::apply(next, c.press);
        EXPECT_EQ(next.getFloor(), c.floor) << int(c.press);
        EXPECT_EQ(next.isOnTop(), c.onTop) << int(c.press);
    }
}

TEST_F(AutoplayTest, APlannerRunningItsForecastsOnChoosesAsAFreshOne)
{
    // Runs played by the planner's choices: at every frame a planner that met none of the run's earlier
    // frames must choose the same, forecasts carried from frame to frame or not.
    int choices = 0, stays = 0;
    for (time_t seed : {1, 4}) {
        startRun(seed);
        PlayfieldModel model;
        model.setCatchMargin(2);
        MovePlanner planner;
        for (int frame = 0; frame < 2500 && gameLayer()->getDeath() == GameLayer::Death::None; ++frame) {
            model.observe(*gameLayer(), true);
            const MovePlanner::Press press = planner.choose(model);
            if (model.canPress()) {
                ++choices;
                stays += press == MovePlanner::Press::Nothing ? 1 : 0;
                ASSERT_EQ(int(press), int(MovePlanner().choose(model))) << "seed " << seed << ", frame " << frame;
            }
            if (press == MovePlanner::Press::Spin || press == MovePlanner::Press::SpinThenJump)
                pressSpin();
            if (press == MovePlanner::Press::Jump || press == MovePlanner::Press::SpinThenJump)
                pressJump();
            MovePlanner::apply(model, press);
            model.step();
            stepFrames(1);
        }
        director()->reset();
    }
    // Long stays, where the forecasts are run on, and climbs between them.
    EXPECT_GT(stays, 500);
    EXPECT_GT(choices - stays, 50);
}

TEST_F(AutoplayTest, TheFrameAModelForesawIsTheSameAsTheFrameReadBack)
{
    runGame();
    PlayfieldModel model;
    for (int frame = 0; frame < 90; ++frame) {
        model.observe(*gameLayer(), false);
        model.step();
        stepFrames(1);
    }
    model.observe(*gameLayer(), false);
    tap(kNeutralPoint);
    model.startRun();
    model.step();
    stepFrames(1);
    model.observe(*gameLayer(), true);

    // Models part ways with a step or a press; stepped alike they stay the same, though an enemy on
    // patrol is brought up to the frame only when a step asks where it is.
    PlayfieldModel copy = model;
    EXPECT_TRUE(copy.sameAs(model));
    copy.step();
    EXPECT_FALSE(copy.sameAs(model));
    model.step();
    EXPECT_TRUE(copy.sameAs(model));
    copy.pressSpin();
    EXPECT_FALSE(copy.sameAs(model));

    // A fighter left on patrol: every frame read back (every enemy brought up to it) is the one foreseen.
    stepFrames(1);
    for (int frame = 0; frame < 600; ++frame) {
        const PlayfieldModel foreseen = model;
        model.observe(*gameLayer(), true);
        ASSERT_TRUE(model.sameAs(foreseen)) << "frame " << frame;
        model.step();
        stepFrames(1);
    }
}

TEST_F(AutoplayTest, PlaysFromTheTitleThroughARunAndRetries)
{
    GameClock::startAt(kSeed);
    director()->runWithScene(TitleLayer::scene());
    Autoplay player;
    std::vector<engine::PlatformEvent> touches;
    int frame = 0;
    while (frame < 600 && !(shownLayer<GameScene>() && scene()->getIsGameStart())) {
        playFrame(player);
        ++frame;
    }
    ASSERT_NE(shownLayer<GameScene>(), nullptr) << "the start button was never pressed";
    ASSERT_TRUE(scene()->getIsGameStart()) << "the run was never started";

    // The run: every press lands on the jump or the spin button, and the fighter climbs far.
    const engine::Vec2 jump = jumpButton(), spin = spinButton();
    while (frame < 40000 && gameLayer()->getDeath() == GameLayer::Death::None) {
        playFrame(player, &touches);
        ++frame;
    }
    ASSERT_NE(gameLayer()->getDeath(), GameLayer::Death::None) << "a run that never ends shows no result";
    const long long score = scene()->getScore();
    EXPECT_GE(score, 30);
    for (const engine::PlatformEvent& touch : touches)
        EXPECT_TRUE(touch.position == jump || touch.position == spin)
            << touch.position.x << ", " << touch.position.y;

    // The result, then retry: a new run in a new game scene.
    while (frame < 45000 && !shownLayer<ClearLayer>()) {
        playFrame(player);
        ++frame;
    }
    ASSERT_NE(shownLayer<ClearLayer>(), nullptr);
    EXPECT_EQ(shownLayer<ClearLayer>()->getScorePoint(), score);
    while (frame < 46000 && !(shownLayer<GameScene>() && scene()->getIsGameStart())) {
        playFrame(player);
        ++frame;
    }
    ASSERT_NE(shownLayer<GameScene>(), nullptr) << "retry was never pressed";
    EXPECT_TRUE(scene()->getIsGameStart());
    EXPECT_EQ(scene()->getScore(), 0);
}

TEST(AutoplayFallbackTest, TheDemoWithoutADisplayKeepsItsScoreOutOfThePlayersSettings)
{
    namespace fs = std::filesystem;
    const fs::path home = fs::temp_directory_path() / ("autoplay-fallback-" + std::to_string(getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    const fs::path summaryFile = home / "summary.json";
    ChildProcess game({SKANDOR_EXECUTABLE, "--summary", summaryFile.string()}, {{"SDL_VIDEODRIVER", "dummy"},
                                            {"XDG_DATA_HOME", (home / "data").string()},
                                            {"XDG_CACHE_HOME", (home / "cache").string()}});
    const int status = game.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << game.errors();
    // The run ended and its score was saved, but in the demo's own folder, not the player's.
    EXPECT_FALSE(fs::exists(home / "data/skandor/settings.xml"));
    EXPECT_TRUE(fs::exists(home / "cache/skandor/headless/data/settings.xml")) << game.errors();
    std::ifstream in(summaryFile);
    const nlohmann::json summary = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(summary.is_object()) << game.errors();
    // The demo plays to the result of the player's first run; without it this test says nothing.
    ASSERT_EQ(summary["scene"], "result") << "the demo stopped on the " << summary["scene"] << " screen after "
                                          << summary["frames"] << " frames, its first run not ended\n"
                                          << game.errors();
    EXPECT_TRUE(fs::exists(home / "cache/skandor/headless/frame-0000.png")) << game.errors();
    fs::remove_all(home);
}
