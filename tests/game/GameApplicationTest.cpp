/*
 * Calls the application's launch, background and foreground callbacks by hand, as the platform
 * would, and reads the outcome from the director, the view, the audio engine and the sprite frame
 * cache. The launch tests first undo what the fixture or an earlier row has set up, so that a
 * passing check can be credited to the launch. The background tests first bring a run into a known
 * state. The director is shared by the rows of a table, so a loop resets it before the next row.
 */
#include "Classes/GameApplication.h"

#include "Classes/Screens/PauseLayer.h"
#include "Classes/Screens/TitleLayer.h"
#include "Classes/Utils/SoundManager.h"
#include "RunFixture.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/View.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TransitionFade.h"

#include <cmath>
#include <limits>

using engine::Size;

class GameApplicationTest : public RunFixture {
protected:
    void TearDown() override
    {
        // The base fixture drops the atlases recorded by loadAtlas; this one is removed by name,
        // so that no later test finds its frames in the shared cache.
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("title_gameimage.plist");
        RunFixture::TearDown();
    }

    static bool runningSceneIsTitle()
    {
        const engine::Scene* scene = director()->getRunningScene();
        // The title must be the scene's sole child, and a null scene counts as no title.
        return scene && scene->getChildrenCount() == 1 && dynamic_cast<TitleLayer*>(scene->getChildren()[0]);
    }

    enum class State { Prompt, Running, Paused, Over };

    // A new run in that state.
    void reach(State state)
    {
        // The prompt state stops before the tap that startRun adds. The other three begin from a
        // started run, and Running needs nothing more.
        if (state == State::Prompt) {
            runGame();
            return;
        }
        startRun();
        if (state == State::Paused)
            scene()->pauseGame();
        if (state == State::Over)
            scene()->gameEnd(false);
    }

    // The pause screens the running game scene holds.
    static size_t pauseScreens() { return childrenWithTag(scene(), GameScene::kTagPauseLayer).size(); }

    GameApplication m_app;
};

TEST_F(GameApplicationTest, LaunchFitsTheDesignWidthToEveryScreenAtContentScaleTwo)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The frame width is scaled to the design width and the height follows: 1080 / 320 = 3.375,
    // and 1920 / 3.375 is 568.9, expected as 569. In the same way 768 / 320 = 2.4 turns 1024 into
    // 426.7, expected as 427. A square frame takes the landscape design, and so does a NaN width,
    // for which a comparison with the height is false.
    const struct {
        Size frame;
        Size design;
        float visibleHeight;
    } cases[] = {
        {{640, 960}, {320, 480}, 480},    {{640, 1136}, {320, 480}, 568},  {{1080, 1920}, {320, 480}, 569},
        {{768, 1024}, {320, 480}, 427},   {{960, 640}, {480, 320}, 320},   {{800, 800}, {480, 320}, 480},
        {{nan, 960}, {480, 320}, nan},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << " x " << c.frame.height);
        // Both settings start out different from what the launch must leave, so the checks below
        // fail if it does not write them.
        director()->setDisplayStats(true);
        director()->setAnimationInterval(1.0 / 30);
        m_view.setFrameSize(c.frame);
        ASSERT_TRUE(m_app.applicationDidFinishLaunching());
        EXPECT_EQ(m_view.getDesignResolutionSize(), c.design);
        EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), 2.0f);
        // NaN never equals itself, so that row checks the design size and skips the visible one.
        if (!std::isnan(c.visibleHeight)) {
            EXPECT_FLOAT_EQ(director()->getVisibleSize().width, c.design.width);
            EXPECT_FLOAT_EQ(director()->getVisibleSize().height, c.visibleHeight);
        }
        EXPECT_FALSE(director()->isDisplayStats());
        EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
        director()->reset();
    }
}

TEST_F(GameApplicationTest, LaunchSetsTheSearchPathsLoadsBothAtlasesAndShowsTheTitle)
{
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // SetUp has already loaded these atlases; unless they are dropped first, the loaded check
    // below would pass without any work by the launch.
    for (const char* atlas : kPreloadAtlasFiles)
        frames->removeSpriteFramesFromFile(atlas);
    ASSERT_TRUE(m_app.applicationDidFinishLaunching());
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(),
              (std::vector<std::string>{"particle", "images", "data", "fonts", "sounds"}));
    for (const char* atlas : kPreloadAtlasFiles)
        EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded(atlas)) << atlas;
    EXPECT_TRUE(runningSceneIsTitle()) << "the first scene, without a transition";
}

TEST_F(GameApplicationTest, LaunchWithoutAViewMakesItsOwn)
{
    director()->setView(nullptr);
    ASSERT_TRUE(m_app.applicationDidFinishLaunching());
    ASSERT_NE(director()->getView(), nullptr);
    EXPECT_EQ(director()->getView()->getTitle(), "Vostrel Game");
    EXPECT_EQ(director()->getView()->getDesignResolutionSize(), Size(320, 480));
    // The title scene goes first, then the fixture's view replaces the one the launch made.
    director()->reset();
    director()->setView(&m_view);
}

TEST_F(GameApplicationTest, MissingResourcesAreLoggedInPreloadOrderAndTheTitleStillShows)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The roots are kept and put back before the first check on the launch, so a failed assertion
    // cannot leave later tests without resources.
    const std::vector<std::string> roots = files->getResourceRoots();
    std::string empty = ::testing::TempDir() + "no_resources_XXXXXX";
    // mkdtemp overwrites the six X characters in place, which is why it gets the string's own
    // writable buffer.
    ASSERT_NE(mkdtemp(empty.data()), nullptr);
    for (const char* atlas : kPreloadAtlasFiles)
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(atlas);
    files->setResourceRoots({empty});

    testing::internal::CaptureStderr();
    const bool launched = m_app.applicationDidFinishLaunching();
    const std::string log = testing::internal::GetCapturedStderr();
    files->setResourceRoots(roots);
    std::filesystem::remove_all(empty);

    EXPECT_TRUE(launched);
    EXPECT_TRUE(runningSceneIsTitle());
    // Each search starts where the previous name was found, so a name logged only before its
    // predecessor is not found. The expected order is music, effects, atlases.
    size_t at = 0;
    std::vector<const char*> preloads(std::begin(kPreloadMusicFiles), std::end(kPreloadMusicFiles));
    preloads.insert(preloads.end(), std::begin(kPreloadEffectFiles), std::end(kPreloadEffectFiles));
    preloads.insert(preloads.end(), std::begin(kPreloadAtlasFiles), std::end(kPreloadAtlasFiles));
    for (const char* file : preloads) {
        const size_t found = log.find(file, at);
        ASSERT_NE(found, std::string::npos) << file << " is logged after what precedes it in:\n" << log;
        at = found;
    }
}

// What each state of a run does when the app goes to the background and comes back.
TEST_F(GameApplicationTest, BackgroundPausesEverythingAndForegroundResumesUnlessARunIsUnderWay)
{
    // A run under way gains a pause screen and one already paused keeps its single screen; both
    // stay paused on return. Before the start and after the end there is no screen, and everything
    // resumes.
    const struct {
        State state;
        const char* name;
        size_t pauseScreensAfter;
        bool resumes;
    } cases[] = {
        {State::Prompt, "prompt", 0, true},
        {State::Running, "running", 1, false},
        {State::Paused, "paused", 1, false},
        {State::Over, "over", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reach(c.state);
        ASSERT_NE(scene(), nullptr);
        // The effect loops, so it cannot run out before its paused state is read.
        const unsigned effect = SoundManager::getInstance()->playSound("SE_Enter.mp3", true);
        ASSERT_NE(effect, 0u);
        SoundManager::getInstance()->playBackgroundMusic("BGM_InGame.mp3", true);

        m_app.applicationDidEnterBackground();
        EXPECT_TRUE(director()->isPaused());
        EXPECT_FALSE(director()->isAnimating());
        EXPECT_TRUE(audio()->isBackgroundMusicPaused());
        EXPECT_TRUE(audio()->isEffectPaused(effect));
        EXPECT_EQ(pauseScreens(), c.pauseScreensAfter);

        m_app.applicationWillEnterForeground();
        // Frames come back in all four states, while the director's pause is lifted in just two:
        // animating and paused are separate conditions.
        EXPECT_TRUE(director()->isAnimating());
        EXPECT_EQ(director()->isPaused(), !c.resumes);
        EXPECT_EQ(audio()->isBackgroundMusicPaused(), !c.resumes);
        EXPECT_EQ(audio()->isEffectPaused(effect), !c.resumes);
        EXPECT_EQ(pauseScreens(), c.pauseScreensAfter);
        director()->reset();
        // The running and paused rows end with the director still paused, which would hold up the
        // next row's frames.
        director()->resume();
    }
}

TEST_F(GameApplicationTest, BackgroundedTwiceDuringARunShowsOnePauseScreenAndResumesFromIt)
{
    startRun();
    // The second round enters the background with the pause screen already up, and must not stack
    // another on it.
    for (int i = 0; i < 2; ++i) {
        m_app.applicationDidEnterBackground();
        m_app.applicationWillEnterForeground();
    }
    ASSERT_EQ(pauseScreens(), 1u);
    const engine::Vec2 before = player()->getPosition();
    stepFrames(30);
    EXPECT_EQ(player()->getPosition(), before) << "the run stays frozen behind the pause screen";

    auto* pause = dynamic_cast<PauseLayer*>(scene()->getChildByTag(GameScene::kTagPauseLayer));
    ASSERT_NE(pause, nullptr);
    pause->restartTouched(nullptr);
    EXPECT_FALSE(director()->isPaused());
    stepFrames(30);
    EXPECT_NE(player()->getPosition(), before);
}

TEST_F(GameApplicationTest, RunOverInTheBackgroundStillMovesOnToTheResult)
{
    startRun();
    scene()->gameEnd(false);
    m_app.applicationDidEnterBackground();
    stepFrames(60); // nothing steps while the app is away
    m_app.applicationWillEnterForeground();
    // At 60 frames a second, 122 frames are just over the two seconds counted from the death.
    stepFrames(2 * 60 + 2);
    EXPECT_NE(dynamic_cast<engine::TransitionFade*>(director()->getRunningScene()), nullptr)
        << "two seconds after the death the fade to the result has begun";
}
