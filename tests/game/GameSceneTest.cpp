/*
 * Takes a game scene through its life: the prompt, the run, the pause, the end, and the move to
 * the result or the title. Frames are stepped by hand and touches are delivered between them, so a
 * check placed right after a touch sees what the touch itself did, before any update. The scene is
 * reached through its shared pointer, which a newly made scene takes over. Best scores live in the
 * settings store, so the table tests write the ranks they depend on before they play.
 */
#include "Classes/GameScene.h"

#include "Classes/Game/InputLayer.h"
#include "Classes/Native/NativeInterface.h"
#include "Classes/Screens/ClearLayer.h"
#include "Classes/Screens/PauseLayer.h"
#include "Classes/Screens/TitleLayer.h"
#include "Classes/Utils/PrivateUserDefault.h"
#include "RunFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"

#include <array>

using engine::Vec2;

class GameSceneTest : public RunFixture {
protected:
    // Ranks count from 1, best first, so the whole table can be compared in one step.
    static std::array<long long, 3> bestTable(GameMode mode)
    {
        return {GameScene::getBestPoint(mode, 1), GameScene::getBestPoint(mode, 2), GameScene::getBestPoint(mode, 3)};
    }
    static engine::Node* pauseButton() { return scene()->getPauseMenu()->getChildren().at(0); }
};

TEST_F(GameSceneTest, FreshSceneFramesTheRunAndPutsUpThePromptOnItsFirstFrame)
{
    GameClock::startAt(kSeed);
    // The scene is put on directly because runGame would also step the frame that brings up the
    // prompt, and the state before that frame is checked here.
    director()->runWithScene(GameScene::sceneWithGameMode(GameMode::Normal));
    GameScene* game = scene();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getGameMode(), GameMode::Normal);
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_FALSE(game->getIsGameStart());
    EXPECT_FALSE(game->getIsGameOver());
    EXPECT_EQ(soundsStarted("BGM_InGame.mp3"), 1u);

    // One number serves as both tag and z-order, so finding a child by tag also settles where it
    // is drawn among its siblings.
    for (int tag : {1, 6, 7, 10}) {
        SCOPED_TRACE(tag);
        ASSERT_NE(game->getChildByTag(tag), nullptr);
        EXPECT_EQ(game->getChildByTag(tag)->getLocalZOrder(), tag);
    }
    EXPECT_EQ(game->getGameLayer(), game->getChildByTag(1));
    EXPECT_EQ(game->getInputLayer(), game->getGameLayer()->getInputLayer());

    const engine::Node* box = game->getChildByTag(6);
    // With the anchor at the top right, the position is that corner: 10 in from the right edge and
    // 5 down from the top.
    EXPECT_EQ(box->getAnchorPoint(), Vec2(1, 1));
    EXPECT_EQ(box->getPosition(), Vec2(W() - 10, H() - 5));
    engine::Label* label = game->getScoreLabel();
    EXPECT_EQ(label->getString(), "0 階");
    // Anchored at the middle of its right edge, the label grows leftwards as the score gains
    // digits.
    EXPECT_EQ(label->getAnchorPoint(), Vec2(1, 0.5f));
    EXPECT_EQ(label->getPosition(), Vec2(W() - 20, box->getBoundingBox().getMidY()));
    engine::Menu* menu = game->getPauseMenu();
    EXPECT_EQ(menu->getPosition(), Vec2(30, box->getBoundingBox().getMidY()));
    EXPECT_FALSE(menu->isEnabled());

    // No prompt until the first frame.
    for (int tag : {11, 200, 302})
        EXPECT_EQ(game->getChildByTag(tag), nullptr);
    stepFrames(1);
    for (int tag : {11, 200, 302}) {
        SCOPED_TRACE(tag);
        ASSERT_NE(game->getChildByTag(tag), nullptr);
        EXPECT_EQ(game->getChildByTag(tag)->getLocalZOrder(), tag);
    }
    const engine::Node* dimmer = game->getChildByTag(11);
    EXPECT_EQ(dimmer->getOpacity(), 128);
    EXPECT_EQ(dimmer->getContentSize(), engine::Size(W(), H()));
    const engine::Node* help = game->getChildByTag(302);
    EXPECT_EQ(help->getPosition(), Vec2(W() / 2, H() / 2));
    EXPECT_FLOAT_EQ(help->getScale(), 1.0f);
    const engine::Node* prompt = game->getChildByTag(200);
    // The prompt's bottom centre rests on the top edge of the help picture, so its place depends
    // on the help's height and scale.
    EXPECT_EQ(prompt->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(prompt->getPosition(), Vec2(W() / 2, help->getBoundingBox().getMaxY()));
}

TEST_F(GameSceneTest, PromptBlinksInASecondsCycleOfFourAndIsSmallerOnATablet)
{
    runGame();
    const engine::Node* prompt = scene()->getChildByTag(200);
    // The samples fit four phases: 90 frames opaque, 30 fading out, 60 hidden, 30 fading in. That
    // makes 210 frames, so frame 330 is frame 120 of the second round and the prompt is hidden
    // again. Frames 105 and 195 lie halfway through a fade, near 128.
    const struct {
        int frame; // since the prompt went up
        int opacity;
    } cycle[] = {{30, 255}, {90, 255}, {105, 128}, {120, 0}, {180, 0}, {195, 128}, {210, 255}, {330, 0}};
    int stepped = 0;
    for (const auto& at : cycle) {
        // Frame numbers count from the prompt's appearance, so only the difference from the last
        // sample is stepped.
        stepFrames(at.frame - stepped);
        stepped = at.frame;
        EXPECT_NEAR(prompt->getOpacity(), at.opacity, 3) << "frame " << at.frame;
    }

    director()->reset();
    // The platform affects what is built afterwards, so it is set before the new scene is made.
    setPlatform(engine::Platform::IPad);
    runGame();
    EXPECT_FLOAT_EQ(scene()->getChildByTag(302)->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(scene()->getChildByTag(200)->getScale(), 0.9f);
}

TEST_F(GameSceneTest, TheFirstTouchToComeUpStartsTheRun)
{
    runGame();
    GameScene* game = scene();
    touchDown(kNeutralPoint);
    // Holding the finger down for a whole frame must not start the run; the release does.
    stepFrames(1);
    EXPECT_FALSE(game->getIsGameStart());
    EXPECT_NE(game->getChildByTag(200), nullptr);

    touchUp(kNeutralPoint);
    // No frame is stepped after the release: the prompt is gone and the controls are live as soon
    // as the touch has been handled.
    EXPECT_TRUE(game->getIsGameStart());
    for (int tag : {11, 200, 302})
        EXPECT_EQ(game->getChildByTag(tag), nullptr) << tag;
    EXPECT_TRUE(game->getPauseMenu()->isEnabled());
    EXPECT_TRUE(player()->getCanJumping());
    const float x = player()->getPositionX();
    stepFrames(10);
    EXPECT_NE(player()->getPositionX(), x) << "the fighter runs";
}

TEST_F(GameSceneTest, ScoreRisesOnlyUpwardsAndAddsOnlyOnceStarted)
{
    runGame();
    GameScene* game = scene();
    // Adding is ignored before the start, while updateScore below works even then.
    game->addScore(5);
    EXPECT_EQ(game->getScore(), 0);

    game->updateScore(12);
    EXPECT_EQ(game->getScore(), 12);
    EXPECT_EQ(game->getScoreLabel()->getString(), "12 階");
    // An equal score, a lower one and a negative one all leave both the number and the label
    // alone.
    for (long long lower : {12LL, 3LL, -1LL}) {
        game->updateScore(lower);
        EXPECT_EQ(game->getScore(), 12);
        EXPECT_EQ(game->getScoreLabel()->getString(), "12 階");
    }

    tap(kNeutralPoint);
    // No frame has passed since the tap, so the fighter's own climb cannot have changed the score:
    // 12 + 3 = 15.
    game->addScore(3);
    EXPECT_EQ(game->getScore(), 15);
    EXPECT_EQ(game->getScoreLabel()->getString(), "15 階");
}

TEST_F(GameSceneTest, EndOfRunReportsAndInsertsTheScoreTwoSecondsLaterThenShowsTheResult)
{
    // A score goes in below those it equals and pushes the lower ones down. With 10, 8, 6 a score
    // of 11 gives 11, 10, 8 and the 6 drops out; 7 replaces the 6; another 6 would come fourth, so
    // the table stays as it was.
    const struct {
        std::array<long long, 3> before;
        long long score;
        std::array<long long, 3> after;
    } cases[] = {
        {{0, 0, 0}, 4, {4, 0, 0}},
        {{10, 8, 6}, 11, {11, 10, 8}},
        {{10, 8, 6}, 10, {10, 10, 8}}, // equal to rank 1 is not rank 1
        {{10, 8, 6}, 7, {10, 8, 7}},
        {{10, 8, 6}, 6, {10, 8, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        for (int rank = 1; rank <= 3; ++rank)
            GameScene::setBestPoint(GameMode::Normal, rank, c.before[size_t(rank - 1)]);
        startRun();
        // The recorded calls pile up from row to row, so the report is found by the growth in
        // their number.
        const size_t callsBefore = NativeInterface::recordedCalls().size();
        scene()->updateScore(c.score);
        scene()->gameEnd(false);
        scene()->gameEnd(false); // a second end changes nothing
        EXPECT_TRUE(scene()->getIsGameOver());
        EXPECT_FALSE(scene()->getPauseMenu()->isEnabled());

        // 119 frames stop just short of two seconds, with nothing reported or stored; two more
        // pass the mark, and the report, the table and the fade all follow.
        stepFrames(119);
        EXPECT_EQ(NativeInterface::recordedCalls().size(), callsBefore);
        EXPECT_EQ(bestTable(GameMode::Normal), c.before);
        stepFrames(2);
        ASSERT_EQ(NativeInterface::recordedCalls().size(), callsBefore + 1);
        const HostCall& report = NativeInterface::recordedCalls().back();
        EXPECT_EQ(report.method, "rankingReportScore");
        EXPECT_TRUE(report.args == (std::vector<HostCall::Argument>{int(c.score), 1}));
        EXPECT_EQ(bestTable(GameMode::Normal), c.after);
        EXPECT_FALSE(scene()->getInputLayer()->isTouchEnabled());
        EXPECT_NE(dynamic_cast<engine::TransitionFade*>(director()->getRunningScene()), nullptr);
        stepFrames(20);
        // The lookup takes the incoming scene while a fade is running, so it does not matter
        // whether the fade has finished by now.
        const ClearLayer* result = shownLayer<ClearLayer>();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getScorePoint(), c.score);
        director()->reset();
    }
}

TEST_F(GameSceneTest, ScoreThatRanksNowhereLeavesTheSettingsFileUnwritten)
{
    startRun();
    // The score is still 0, which ties with all three empty ranks and so earns no place.
    scene()->gameEnd(false);
    stepFrames(121);
    EXPECT_EQ(bestTable(GameMode::Normal), (std::array<long long, 3>{0, 0, 0}));
    // A file that cannot be opened also reads as an empty string, so this holds whether or not the
    // file exists.
    EXPECT_EQ(settingsText(), "");
}

TEST_F(GameSceneTest, BestTablesByModeAndResourceNames)
{
    GameScene::setBestPoint(GameMode::Premium, 2, 9);
    EXPECT_EQ(GameScene::getBestPoint(GameMode::Premium, 2), 9);
    EXPECT_EQ(PrivateUserDefault::getPremiumBestScore(2), 9);
    EXPECT_EQ(GameScene::getBestPoint(GameMode::Normal, 2), 0);
    // A value outside the named modes: writing is dropped, reading gives 0, and the resource name
    // falls back to the plain one.
    const auto unknown = static_cast<GameMode>(7);
    GameScene::setBestPoint(unknown, 1, 5);
    EXPECT_EQ(GameScene::getBestPoint(unknown, 1), 0);
    EXPECT_EQ(bestTable(GameMode::Normal), (std::array<long long, 3>{0, 0, 0}));

    EXPECT_EQ(GameScene::getResourceName(GameMode::Premium, "x"), "x_sp.png");
    EXPECT_EQ(GameScene::getResourceName(GameMode::Normal, "x"), "x.png");
    EXPECT_EQ(GameScene::getResourceName(unknown, "x"), "x.png");
    EXPECT_EQ(GameScene::getResourceName(GameMode::Premium, nullptr), "");
}

TEST_F(GameSceneTest, PauseButtonTintsWhilePressedAndOpensThePauseScreenOnce)
{
    startRun();
    GameScene* game = scene();
    // Touches are delivered in world coordinates, so the button's own centre is converted from its
    // local space.
    const Vec2 button = pauseButton()->convertToWorldSpace(Vec2(pauseButton()->getContentSize().width / 2,
                                                                pauseButton()->getContentSize().height / 2));
    touchDown(button);
    // The tint is read between press and release, because the release opens the pause screen.
    EXPECT_EQ(pauseButton()->getColor(), engine::Color3B::GRAY);
    touchUp(button);

    ASSERT_NE(dynamic_cast<PauseLayer*>(game->getChildByTag(303)), nullptr);
    EXPECT_EQ(game->getChildByTag(303)->getLocalZOrder(), 303);
    EXPECT_EQ(soundsStarted("SE_Enter.mp3"), 1u);
    EXPECT_TRUE(director()->isPaused());
    EXPECT_FALSE(game->getPauseMenu()->isEnabled());
    EXPECT_FALSE(game->getInputLayer()->isTouchEnabled());

    // Everything on the playfield stands still; going to the background again adds no second screen.
    const Vec2 at = player()->getPosition();
    stepFrames(30);
    EXPECT_EQ(player()->getPosition(), at);
    game->pauseGame();
    EXPECT_EQ(childrenWithTag(game, 303).size(), 1u);

    game->restartTouched();
    EXPECT_FALSE(director()->isPaused());
    EXPECT_TRUE(game->getPauseMenu()->isEnabled());
    EXPECT_TRUE(game->getInputLayer()->isTouchEnabled());
    stepFrames(2);
    EXPECT_NE(player()->getPosition(), at);
}

// The pause screen takes the touches away from the playfield (pauseGame serves the pause button and
// the background alike): a control held then must not stay pressed once the run goes on.
TEST_F(GameSceneTest, APauseLetsGoOfTheControlsHeld)
{
    startRun();
    touchDown(jumpButton());
    // These two checks prove that the control really is held, without which the release by the
    // pause would show nothing.
    ASSERT_EQ(buttons().at(0)->getColor(), engine::Color3B::GRAY);
    ASSERT_NE(scene()->getInputLayer()->getTouchStatus(), InputLayer::TOUCH_STATUS_NONE);
    scene()->pauseGame();
    EXPECT_EQ(buttons().at(0)->getColor(), engine::Color3B::WHITE);
    touchUp(jumpButton()); // the finger comes up under the pause screen: the playfield does not hear it
    auto* pause = dynamic_cast<PauseLayer*>(scene()->getChildByTag(GameScene::kTagPauseLayer));
    ASSERT_NE(pause, nullptr);
    const engine::Node* back = pause->getMenu()->getChildByTag(PauseLayer::kTagBackGame);
    // The position is given in the parent's space, so the parent does the conversion.
    tap(back->getParent()->convertToWorldSpace(back->getPosition()));
    ASSERT_FALSE(director()->isPaused());
    EXPECT_EQ(scene()->getInputLayer()->getTouchStatus(), InputLayer::TOUCH_STATUS_NONE);
    stepFrames(30);
    touchDown(spinButton());
    EXPECT_NE(scene()->getInputLayer()->getTouchStatus(), InputLayer::TOUCH_STATUS_NONE) << "touches work again";
    touchUp(spinButton());
}

TEST_F(GameSceneTest, TitleFromThePauseScreenEndsTheRunAndFadesToTheTitle)
{
    startRun();
    // A second of running produces footsteps; with none to count, the later comparison would pass
    // for nothing.
    stepFrames(60);
    scene()->pauseGame();
    const size_t steps = soundsStarted("SE_Foot_L.mp3") + soundsStarted("SE_Foot_R.mp3");
    ASSERT_GT(steps, 0u);
    scene()->titleTouched();
    EXPECT_TRUE(scene()->getIsGameOver());
    // The director's pause has to be lifted for the fade to advance, so the playfield must be held
    // still by other means.
    EXPECT_FALSE(director()->isPaused());
    // The playfield stands still under the fade: no footsteps over the title's music.
    const Vec2 at = player()->getPosition();
    stepFrames(20);
    EXPECT_EQ(player()->getPosition(), at);
    stepFrames(40);
    EXPECT_EQ(soundsStarted("SE_Foot_L.mp3") + soundsStarted("SE_Foot_R.mp3"), steps);
    // After 60 frames in all the title is shown and the old scene has been released, which clears
    // the shared pointer.
    EXPECT_NE(shownLayer<TitleLayer>(), nullptr);
    EXPECT_EQ(GameScene::sharedGameScene(), nullptr);
}

TEST_F(GameSceneTest, ReleasedSceneClearsTheSharedPointerOnlyWhileItIsTheCurrentOne)
{
    runGame();
    // Making the second scene moves the shared pointer to it while the first is still on stage.
    // The first is released later, and clearing the pointer then would lose the scene in play.
    engine::Scene* next = GameScene::sceneWithGameMode(GameMode::Normal);
    GameScene* second = GameScene::sharedGameScene();
    director()->replaceScene(next);
    stepFrames(2); // the first scene is gone
    EXPECT_EQ(GameScene::sharedGameScene(), second);
    // Now the scene released is the current one, so the pointer must become null.
    director()->reset();
    EXPECT_EQ(GameScene::sharedGameScene(), nullptr);
}
