/*
 * Puts the result screen on a running stage with a chosen score and mode, then checks its layout,
 * ranking, record signs, share texts, sounds and ways out. Tests that depend on the ranking write
 * it with storeBest before calling showResult, because the rows and the badge are judged as they
 * stand once the screen is up. Children are found by tag and by their place in a menu, so both are
 * part of what is pinned here. Host calls and sounds are logs that grow through a test, so the
 * tests that leave the screen look only at what was added to the host log.
 */
#include "Classes/Screens/ClearLayer.h"

#include "Classes/Screens/ShareText.h"
#include "Classes/Screens/TitleLayer.h"
#include "Classes/Utils/VisibleRect.h"
#include "Screens/ScreenFixture.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

#include <array>

class ClearLayerTest : public ScreenFixture {
protected:
    // Does not write the score into the ranking itself. A test that wants the state a finished run
    // leaves behind has to store the scores first.
    ClearLayer* showResult(long long score, GameMode mode = GameMode::Normal)
    {
        return show<ClearLayer>(ClearLayer::sceneWithResult(mode, score));
    }
    static void storeBest(GameMode mode, std::array<long long, 3> ranks)
    {
        // Ranks count from 1 and the array from 0. All three ranks are overwritten each time, so a
        // 0 clears what an earlier case in the same test left there.
        for (int rank = 1; rank <= 3; ++rank)
            GameScene::setBestPoint(mode, rank, ranks[size_t(rank - 1)]);
    }

    // The badge is a child with or without a record and only its visibility changes, while the
    // shower is a child only when there is a record. The tests therefore ask isVisible of the one
    // and compare the other with null.
    static engine::Node* badge(const ClearLayer* result) { return result->getChildByTag(ClearLayer::kTagNewRecord); }
    static engine::Node* shower(const ClearLayer* result) { return result->getChildByTag(ClearLayer::kTagParticle); }
    static engine::Node* retryButton(const ClearLayer* result)
    {
        return result->getChildByTag(ClearLayer::kTagRetryMenu)->getChildren().at(0);
    }
    // Found by its place, first in a menu it shares with the more apps item. An item added in
    // front of it would make the tests press the wrong button.
    static engine::Node* titleButton(const ClearLayer* result)
    {
        return result->getChildByTag(ClearLayer::kTagTitleMenu)->getChildren().at(0);
    }
    // The score label and the rank label of a row, rank 1 to 3.
    static std::vector<engine::Node*> row(const ClearLayer* result, int rank)
    {
        // Both labels of a row share one tag, so rank 3 looks for kTagRankingRow1 + 2 and gets two
        // nodes. Callers rely on the order: index 0 is the score, index 1 the rank number.
        return childrenWithTag(result, ClearLayer::kTagRankingRow1 + rank - 1);
    }
};

TEST_F(ClearLayerTest, LaysTheScreenOutAroundTheDetailPanel)
{
    const ClearLayer* result = showResult(7);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getTag(), 1);
    EXPECT_EQ(result->getLocalZOrder(), 1);

    const engine::Vec2 c = VisibleRect::center();
    const engine::Node* detailBack = result->getChildByTag(ClearLayer::kTagDetailBack);
    ASSERT_NE(detailBack, nullptr);
    EXPECT_EQ(detailBack->getPosition(), c + engine::Vec2(0, 20));
    // Most of the positions below are measured from this box, so they follow the panel if its
    // picture changes size.
    const engine::Rect detail = detailBack->getBoundingBox();

    // The score block is centred, its top 100 under the panel's top, the unit right after the number.
    const engine::Node* block = result->getChildByTag(ClearLayer::kTagScoreBlock);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(textOf(block->getChildByTag(10)), "7");
    EXPECT_EQ(textOf(block->getChildByTag(11)), " 階");
    EXPECT_EQ(result->getScoreLabel(), block->getChildByTag(10));
    EXPECT_EQ(result->getScorePtLabel(), block->getChildByTag(11));
    EXPECT_FLOAT_EQ(block->getPosition().y, detail.getMaxY() - 100);
    // Adding half the width to x must give the centre, so the block's x is its left edge: a block
    // 100 wide has to start 50 left of c.x.
    EXPECT_FLOAT_EQ(block->getPosition().x + block->getContentSize().width / 2, c.x);
    // The unit starts at the number's width, so a longer score pushes it to the right instead of
    // running into it.
    EXPECT_FLOAT_EQ(block->getChildByTag(11)->getPosition().x, block->getChildByTag(10)->getContentSize().width);

    const engine::Node* record = badge(result);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getScale(), 0.9f);
    // Measured from the panel's top right corner with the content size, not the bounding box. A
    // badge 100 wide and 50 high sits 100 to the left and 15 down.
    EXPECT_EQ(record->getPosition(), engine::Vec2(detail.getMaxX() - record->getContentSize().width,
                                                  detail.getMaxY() - 0.3f * record->getContentSize().height));

    // Tweet top left and share top right inside the panel, 10 in from its edges.
    const std::vector<engine::Node*> shares = childrenWithTag(result, ClearLayer::kTagShareMenu);
    ASSERT_EQ(shares.size(), 2u);
    // The menu's position stands for the button's centre, so half the button is added to the gap
    // of 10: a button 40 wide has its centre 30 from the panel's edge.
    const engine::Rect tweet = shares[0]->getChildren().at(0)->getBoundingBox();
    EXPECT_EQ(shares[0]->getPosition(), engine::Vec2(detail.getMinX() + 10 + tweet.size.width / 2,
                                                     detail.getMaxY() - 10 - tweet.size.height / 2));
    const engine::Rect share = shares[1]->getChildren().at(0)->getBoundingBox();
    EXPECT_EQ(shares[1]->getPosition(), engine::Vec2(detail.getMaxX() - 10 - share.size.width / 2,
                                                     detail.getMaxY() - 10 - share.size.height / 2));

    const engine::Node* smallBack = result->getChildByTag(ClearLayer::kTagSmallBack);
    ASSERT_NE(smallBack, nullptr);
    EXPECT_EQ(smallBack->getPosition(), engine::Vec2(W() / 2, detail.getMinY() + 40));
    const engine::Rect small = smallBack->getBoundingBox();
    const engine::Node* rankingTitle = result->getChildByTag(ClearLayer::kTagRankingTitle);
    EXPECT_EQ(textOf(rankingTitle), "Top 3 Scores");
    EXPECT_EQ(rankingTitle->getPosition(), engine::Vec2(small.getMidX(), small.getMaxY() - 18));
    // Rank 2 lies 10 + step above the background's lower edge and its neighbours 20.5 above and
    // below. For a background 103 high, step is 30 and ranks 1 to 3 sit at 60.5, 40 and 19.5.
    const float step = (small.size.height - 43) / 2;
    for (int rank = 1; rank <= 3; ++rank) {
        const std::vector<engine::Node*> labels = row(result, rank);
        ASSERT_EQ(labels.size(), 2u);
        const float y = small.getMinY() + 10 + step - 20.5f * float(rank - 2);
        EXPECT_EQ(labels[0]->getPosition(), engine::Vec2(small.getMaxX() - 30, y)) << rank;
        // The x anchor of 1 fixes the right end of the score, so longer numbers grow to the left
        // and the units stay in one column. The rank number is fixed at its left end.
        EXPECT_EQ(labels[0]->getAnchorPoint(), engine::Vec2(1, 0.5f));
        EXPECT_EQ(labels[1]->getPosition(), engine::Vec2(small.getMinX() + 10, y)) << rank;
        EXPECT_EQ(labels[1]->getAnchorPoint(), engine::Vec2(0, 0.5f));
    }

    // Retry just under the panel, title and more apps side by side under that.
    const engine::Node* titleMenu = result->getChildByTag(ClearLayer::kTagTitleMenu);
    ASSERT_EQ(titleMenu->getChildrenCount(), 2u);
    const engine::Node* moreApps = titleMenu->getChildByTag(ClearLayer::kTagMoreAppsItem);
    ASSERT_EQ(moreApps, titleMenu->getChildren()[1]);
    // Both boxes are in the coordinates of the same menu, so they can be subtracted directly.
    EXPECT_FLOAT_EQ(moreApps->getBoundingBox().getMinX() - titleButton(result)->getBoundingBox().getMaxX(), 10);
    EXPECT_EQ(result->getChildByTag(ClearLayer::kTagRetryMenu)->getPosition(),
              engine::Vec2(c.x, detail.getMinY() + 5 + moreApps->getContentSize().height / 2));
    EXPECT_EQ(titleMenu->getPosition(), engine::Vec2(c.x, detail.getMinY() - 5 - titleButton(result)->getContentSize().height / 2));
}

TEST_F(ClearLayerTest, TheRankingShowsTheStoredScoresOfTheRunsMode)
{
    struct Case {
        std::array<long long, 3> ranks;
        std::array<const char*, 3> shown;
    };
    // A stored 0 means that the rank is empty and shows no text, not "0 階".
    for (const Case& c : {Case{{30, 0, 0}, {"30 階", "", ""}}, Case{{30, 20, 0}, {"30 階", "20 階", ""}},
                          Case{{30, 20, 10}, {"30 階", "20 階", "10 階"}}}) {
        storeBest(GameMode::Normal, c.ranks);
        // The other mode gets scores that appear in no expected row, so reading the wrong table
        // would show 99 and fail.
        storeBest(GameMode::Premium, {99, 98, 97});
        const ClearLayer* result = showResult(5);
        for (int rank = 1; rank <= 3; ++rank) {
            EXPECT_EQ(textOf(row(result, rank)[0]), c.shown[size_t(rank - 1)]) << c.ranks[0] << " rank " << rank;
            // The rank number is shown even when the row has no score.
            EXPECT_EQ(textOf(row(result, rank)[1]), std::to_string(rank));
        }
    }
    // The other way round: the normal table still holds 30, 20, 10 from the last case, so a 7 can
    // only come from the premium one.
    storeBest(GameMode::Premium, {7, 0, 0});
    EXPECT_EQ(textOf(row(showResult(7, GameMode::Premium), 1)[0]), "7 階");
}

TEST_F(ClearLayerTest, TheRecordBadgeAndShowerComeWithAScoreAtTheTopOfTheTable)
{
    struct Case {
        const char* what;
        std::array<long long, 3> ranks; // as the run left them
        long long score;
        bool record;
    };
    // The run may have written its score in already, so equalling the top has to count: 40 against
    // {40, 30, 20} is a record, and a strict comparison would miss it. A score of 25 in second
    // place is none. Neither is 0 against an empty table, although the two are equal.
    for (const Case& c : {Case{"a new record, already written in", {40, 30, 20}, 40, true},
                          Case{"equals the record", {25, 10, 0}, 25, true},
                          Case{"below the record", {30, 25, 0}, 25, false},
                          Case{"nothing climbed, nothing stored", {0, 0, 0}, 0, false}}) {
        storeBest(GameMode::Normal, c.ranks);
        const ClearLayer* result = showResult(c.score);
        ASSERT_NE(badge(result), nullptr);
        EXPECT_EQ(badge(result)->isVisible(), c.record) << c.what;
        EXPECT_EQ(shower(result) != nullptr, c.record) << c.what;
    }
    // The last case left the table at zeros, so 40 is above the stored best without being in the
    // table, and that is a record too.
    const engine::Node* particles = shower(showResult(40));
    ASSERT_NE(dynamic_cast<const engine::ParticleSystem*>(particles), nullptr);
    EXPECT_EQ(particles->getPosition(), VisibleRect::top() + engine::Vec2(0, 150));
    EXPECT_EQ(particles->getLocalZOrder(), 30);
}

TEST_F(ClearLayerTest, AnEntryWithoutTheBadgeOrTheRowsCarriesOn)
{
    storeBest(GameMode::Normal, {9, 8, 7});
    // Only created here, not shown, so that children can be taken out before the screen enters.
    // The score equals the stored best, so a shower would otherwise be due.
    ClearLayer* result = ClearLayer::createWithResult(GameMode::Normal, 9);
    for (int tag : {18, 19, 20, 21})
        while (result->getChildByTag(tag))
            result->removeChildByTag(tag);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(result);
    director()->runWithScene(scene);
    // Without the badge there is no shower either, but entry still has to get as far as starting
    // the music.
    EXPECT_EQ(shower(result), nullptr);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
}

TEST_F(ClearLayerTest, EntryAsksForTheAdvertisingThenPlaysTheResultMusic)
{
    showResult(3);
    // The whole log is compared, so the order counts and one call too many fails as well.
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"adfuriTopBanner", "adfuriInter", "adfuriResultIcon"}));
    EXPECT_EQ(sounds(), (std::vector<std::string>{"music BGM_Result.mp3"}));
}

TEST_F(ClearLayerTest, ShareTextsCarryTheWholeScoreThenTheGamePageAsItStands)
{
    // This is 8589934597, which does not fit in 32 bits. The label shows its low 32 bits, which
    // are 5, while the share texts must carry the full number.
    const long long score = (1LL << 33) + 5;
    // The page holds percent signs that a formatting pass would take for conversions. They must
    // come out unchanged, so the page can only be joined on after the score has been formatted.
    const std::string page = "https://example.com/result?s=%lld%25";
    store()->setStringForKey(ShareText::kGamePageKey, page);
    const ClearLayer* result = showResult(score);
    EXPECT_EQ(textOf(result->getScoreLabel()), "5");

    const std::string text = "天下武功唯快不破！！「ミルザード」8589934597階突破アルヨ♪　" + page;
    press(childrenWithTag(result, ClearLayer::kTagShareMenu)[0]->getChildren().at(0));
    EXPECT_EQ(lastText("tweet"), text);
    press(childrenWithTag(result, ClearLayer::kTagShareMenu)[1]->getChildren().at(0));
    EXPECT_EQ(lastText("facebook"), text);
    press(result->getChildByTag(ClearLayer::kTagTitleMenu)->getChildByTag(ClearLayer::kTagMoreAppsItem));
    EXPECT_EQ(hostCalls().back(), "gameFeatWall");
    // One effect for each of the three presses, after the music from entry.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"music BGM_Result.mp3", "effect SE_Enter.mp3", "effect SE_Enter.mp3",
                                                  "effect SE_Enter.mp3"}));
}

TEST_F(ClearLayerTest, RetryAlwaysStartsANormalRun)
{
    for (GameMode mode : {GameMode::Normal, GameMode::Premium}) {
        const ClearLayer* result = showResult(3, mode);
        // Entry has already logged host calls, so their number is kept to cut them off below. The
        // sound log is cleared instead.
        const size_t entryCalls = hostCalls().size();
        audio()->clearStarted();
        press(retryButton(result));
        // A named copy, so that begin and end below belong to the same vector.
        const std::vector<std::string> calls = hostCalls();
        EXPECT_EQ(std::vector<std::string>(calls.begin() + long(entryCalls), calls.end()),
                  (std::vector<std::string>{"removeAdfuriResultIcon", "adfuriTopBannerHidden"}));
        // The run enters as the fade starts, with its own music.
        EXPECT_EQ(sounds(), (std::vector<std::string>{"effect SE_Enter.mp3", "music BGM_InGame.mp3"}));
        ASSERT_NE(scene(), nullptr);
        // Holds for both modes of the loop: a premium result also leads to a normal run.
        EXPECT_EQ(scene()->getGameMode(), GameMode::Normal);
        EXPECT_TRUE(director()->isTransitioning());
        // The atlas check below needs the result screen gone, so the fade is run through first.
        stepFrames(kFadeFrames - 1);
        EXPECT_NE(screen<GameScene>(), nullptr);
        // The result screen took its atlas with it.
        EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ending_back.png"), nullptr);
    }
}

TEST_F(ClearLayerTest, TitleFadesBackToTheTitleScreen)
{
    const ClearLayer* result = showResult(3);
    const size_t entryCalls = hostCalls().size();
    press(titleButton(result));
    const std::vector<std::string> calls = hostCalls();
    EXPECT_EQ(std::vector<std::string>(calls.begin() + long(entryCalls), calls.end()),
              (std::vector<std::string>{"removeAdfuriResultIcon", "adfuriTopBannerHidden"}));
    // No frame has been stepped since the press, so the title's music starts together with the
    // fade, not after it.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"music BGM_Result.mp3", "effect SE_Enter.mp3", "music BGM_Title.mp3"}));
    // Brackets the end of the fade: still running after kFadeFrames - 3 frames and over two frames
    // later, at kFadeFrames - 1.
    stepFrames(kFadeFrames - 3);
    EXPECT_TRUE(director()->isTransitioning());
    stepFrames(2);
    EXPECT_FALSE(director()->isTransitioning());
    EXPECT_NE(screen<TitleLayer>(), nullptr);
}

TEST_F(ClearLayerTest, TheBackKeyEndsTheGameOnAndroidOnly)
{
    showResult(3);
    pressBack();
    EXPECT_TRUE(director()->isEndRequested());

    // Clears the end request from the first half, which would otherwise still be set when the
    // second half checks for it.
    director()->reset();
    setPlatform(engine::Platform::IPhone);
    showResult(3);
    pressBack();
    EXPECT_FALSE(director()->isEndRequested());
}

TEST_F(ClearLayerTest, LandscapeBuildsNothing)
{
    // Wider than high, and set before the screen is created because the layout is decided while it
    // is being built.
    m_view.setFrameSize(engine::Size(960, 640));
    ASSERT_FALSE(GameViewHelper::isOrientationPortrait());
    const ClearLayer* result = showResult(12);
    ASSERT_NE(result, nullptr);
    // The layer itself still exists and can be entered. It just has no children, so its label
    // getters must give null.
    EXPECT_EQ(result->getChildrenCount(), 0u);
    EXPECT_EQ(result->getScoreLabel(), nullptr);
    EXPECT_FALSE(result->getIsPortrait());
}
