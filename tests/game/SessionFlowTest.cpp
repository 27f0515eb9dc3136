#include "Classes/Screens/ClearLayer.h"
#include "Classes/Screens/TitleLayer.h"
#include "Screens/ScreenFixture.h"

#include <algorithm>

// A whole session as a player goes through it: the title, a run, its result, another run, its result and
// back to the title, screen by screen through their own buttons and fades.
class SessionFlowTest : public ScreenFixture {
protected:
    // Steps until the fade into the result screen is over; a run that will not end fails the test.
    ClearLayer* waitForResult()
    {
        for (int frame = 0; frame < 20 * 60; ++frame) {
            if (screen<ClearLayer>() && !director()->isTransitioning())
                return screen<ClearLayer>();
            stepFrames(1);
        }
        return nullptr;
    }
    void fade() { stepFrames(kFadeFrames); }

    static int reportedScores(const std::vector<std::string>& calls)
    {
        return int(std::count(calls.begin(), calls.end(), "rankingReportScore"));
    }
};

TEST_F(SessionFlowTest, TitleRunResultRetryResultAndBackToTheTitle)
{
    GameClock::startAt(kSeed);
    director()->runWithScene(TitleLayer::scene());
    TitleLayer* title = screen<TitleLayer>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(textOf(title->getBestLabel()), "");

    press(title->getChildByTag(TitleLayer::kTagMainMenu)->getChildByTag(TitleLayer::kTagStartItem));
    fade();
    ASSERT_NE(screen<GameScene>(), nullptr);
    EXPECT_EQ(scene()->getGameMode(), GameMode::Normal);

    // The first run: started and straight off the lowest floor into the spikes.
    tap(kNeutralPoint);
    stepFrames(1);
    ASSERT_TRUE(scene()->getIsGameStart());
    pressSpin();
    ClearLayer* result = waitForResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getScorePoint(), 0);
    EXPECT_FALSE(result->getChildByTag(ClearLayer::kTagNewRecord)->isVisible());
    EXPECT_EQ(textOf(result->getChildByTag(ClearLayer::kTagRankingRow1)), "");
    EXPECT_EQ(reportedScores(hostCalls()), 1);

    press(result->getChildByTag(ClearLayer::kTagRetryMenu)->getChildren().at(0));
    fade();
    ASSERT_NE(screen<GameScene>(), nullptr);
    EXPECT_EQ(scene()->getScore(), 0);

    // The second run: up one floor, a drop back down, and the spikes.
    tap(kNeutralPoint);
    stepFrames(1);
    pressJump();
    stepFrames(40);
    ASSERT_EQ(scene()->getScore(), 1);
    pressSpin();
    stepFrames(20);
    pressJump();
    stepFrames(40);
    pressSpin();
    result = waitForResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getScorePoint(), 1);
    EXPECT_TRUE(result->getChildByTag(ClearLayer::kTagNewRecord)->isVisible());
    EXPECT_NE(result->getChildByTag(ClearLayer::kTagParticle), nullptr);
    EXPECT_EQ(textOf(result->getChildByTag(ClearLayer::kTagRankingRow1)), "1 階");
    EXPECT_EQ(GameScene::getBestPoint(GameMode::Normal, 1), 1);
    EXPECT_EQ(reportedScores(hostCalls()), 2);

    press(result->getChildByTag(ClearLayer::kTagTitleMenu)->getChildren().at(0));
    fade();
    title = screen<TitleLayer>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(textOf(title->getBestLabel()), "best 1 階");
    EXPECT_EQ(GameScene::sharedGameScene(), nullptr);

    // Each screen played its music as it came in.
    std::vector<std::string> music;
    for (const std::string& sound : sounds())
        if (sound.rfind("music ", 0) == 0)
            music.push_back(sound);
    EXPECT_EQ(music, (std::vector<std::string>{"music BGM_Title.mp3", "music BGM_InGame.mp3", "music BGM_Result.mp3",
                                               "music BGM_InGame.mp3", "music BGM_Result.mp3", "music BGM_Title.mp3"}));
}
