/*
 * Shows the title screen in a running scene, presses its buttons and keys, and checks layout,
 * record label, badge, sound switch, sharing and the way out to a run. Each showTitle() builds a
 * new title that reads the clock, the stored values and the sound settings, so tests set those
 * first. item() finds a button by menu and item tag, and press() taps it and steps a frame.
 * Results are read back from the host calls and sounds, which pile up over a test; most checks
 * therefore look at the last entry or cut off what came before.
 */
#include "Classes/Screens/TitleLayer.h"

#include "Classes/Screens/HelpLayer.h"
#include "Classes/Screens/ShareText.h"
#include "Classes/Utils/CommonFunction.h"
#include "Classes/Utils/PrivateUserDefault.h"
#include "Screens/ScreenFixture.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Sprite.h"

class TitleLayerTest : public ScreenFixture {
protected:
    // 10 * 86400 seconds, as the stored visit time is in seconds.
    static constexpr int kTenDays = 864000;

    // A second call in the same test replaces the running title with a fresh one, which is how
    // tests see changed settings take effect.
    TitleLayer* showTitle() { return show<TitleLayer>(TitleLayer::scene()); }

    // Null when either the menu or the item is missing; press() then fails the test instead of
    // touching a wrong place.
    static engine::Node* item(const TitleLayer* title, int menuTag, int itemTag)
    {
        const engine::Node* menu = title->getChildByTag(menuTag);
        return menu ? menu->getChildByTag(itemTag) : nullptr;
    }
    static engine::MenuItemToggle* soundSwitch(const TitleLayer* title)
    {
        return dynamic_cast<engine::MenuItemToggle*>(item(title, TitleLayer::kTagIconMenu, TitleLayer::kTagSoundItem));
    }
    // Looks for the badge as a child, not at its visibility: a title without the badge has no such
    // node at all.
    static bool hasBadge(const TitleLayer* title) { return title->getChildByTag(TitleLayer::kTagNewBadge) != nullptr; }

    // A day well after the game came out.
    static time_t someDay() { return CommonFunction::getEntryReleaseDate() + 100 * 86400; }
};

TEST_F(TitleLayerTest, LaysTheScreenOutByTagsAroundTheWindow)
{
    const TitleLayer* title = showTitle();
    ASSERT_NE(title, nullptr);
    const float w = W(), h = H();

    struct Piece {
        int tag;
        const char* frame;
        engine::Vec2 anchor;
    };
    // Each piece's tag is also its z-order. The anchor {0.5, 0} is the bottom centre, so those
    // pieces are placed by their lower edge.
    for (const Piece& piece : {Piece{1, "title_back_1.png", {0.5f, 0.5f}}, Piece{4, "title_back_5.png", {0.5f, 0}},
                               Piece{6, "title_back_4.png", {0.5f, 0}}, Piece{2, "title_back_2.png", {0.5f, 0}},
                               Piece{3, "title_back_3.png", {0.5f, 0.5f}}}) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(title->getChildByTag(piece.tag));
        ASSERT_NE(sprite, nullptr) << piece.frame;
        EXPECT_EQ(sprite->getSpriteFrameName(), piece.frame);
        EXPECT_EQ(sprite->getLocalZOrder(), piece.tag);
        EXPECT_EQ(sprite->getAnchorPoint(), piece.anchor) << piece.frame;
    }
    // Piece 4 stands on the window's bottom edge, so its top is the ground line the other pieces
    // are measured from.
    const float groundTop = title->getChildByTag(4)->getBoundingBox().getMaxY();
    EXPECT_EQ(title->getChildByTag(1)->getPosition(), engine::Vec2(w / 2, h / 2));
    EXPECT_EQ(title->getChildByTag(4)->getPosition(), engine::Vec2(w / 2, 0));
    // One point below the ground line, so the pieces overlap and no gap can show between them.
    // Pieces 6 and 2 share this spot, and piece 3 is then centred on the top edge of piece 2.
    EXPECT_EQ(title->getChildByTag(6)->getPosition(), engine::Vec2(0.45f * w, groundTop - 1));
    EXPECT_EQ(title->getChildByTag(2)->getPosition(), engine::Vec2(0.45f * w, groundTop - 1));
    EXPECT_EQ(title->getChildByTag(3)->getPosition(),
              engine::Vec2(w / 2, title->getChildByTag(2)->getBoundingBox().getMaxY()));
    EXPECT_EQ(title->getChildByTag(7)->getPosition(), engine::Vec2(w / 2, 0.67f * h));

    // Two rows of two buttons, 20 apart, centred across the window.
    for (auto [menuTag, y, left, right] : {std::tuple{8, 0.3f * h, 15, 16}, std::tuple{9, 0.17f * h, 18, 19}}) {
        const engine::Node* menu = title->getChildByTag(menuTag);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getPosition(), engine::Vec2(w / 2, y));
        const engine::Rect a = item(title, menuTag, left)->getBoundingBox();
        const engine::Rect b = item(title, menuTag, right)->getBoundingBox();
        // Both boxes are relative to the menu, whose origin is the row's centre. Buttons 100 wide
        // would span -110 to -10 and 10 to 110: a gap of 20, and outer edges that add up to 0.
        EXPECT_FLOAT_EQ(b.getMinX() - a.getMaxX(), 20);
        EXPECT_FLOAT_EQ(a.getMinX() + b.getMaxX(), 0) << "the row is centred on its menu";
    }

    // The icon row: switch, tweet, share, help; its left edge 10 in, clear of the banner strip on top.
    const engine::Node* icons = title->getChildByTag(TitleLayer::kTagIconMenu);
    ASSERT_NE(icons, nullptr);
    std::vector<int> tags;
    for (const engine::Node* icon : icons->getChildren())
        tags.push_back(icon->getTag());
    // Tweet and share carry the same tag, 21, so a lookup by tag cannot tell them apart. The
    // sharing test picks them by their index in the menu.
    EXPECT_EQ(tags, (std::vector<int>{20, 21, 21, 23}));
    const float iconWidth = icons->getChildren()[1]->getContentSize().width;
    const float switchHeight = soundSwitch(title)->getContentSize().height;
    // Four icons with a gap of 10 after each, less the last gap, halved to reach the centre, plus
    // the left margin. Icons 30 wide give 10 + (160 - 10) / 2 = 85. Vertically the switch's upper
    // edge is 60 below the window's top.
    const engine::Vec2 row(10 + ((iconWidth + 10) * 4 - 10) / 2, h - switchHeight / 2 - 60);
    EXPECT_EQ(icons->getPosition(), row);

    const engine::Label* best = title->getBestLabel();
    ASSERT_NE(best, nullptr);
    // Anchored on its right edge, 10 in from the window's side, so a longer number grows to the
    // left.
    EXPECT_EQ(best->getPosition(), engine::Vec2(w - 10, row.y + 10));
    EXPECT_EQ(best->getAnchorPoint(), engine::Vec2(1, 0.5f));
    EXPECT_EQ(best->getStyle().fontSize, 17);
    EXPECT_EQ(best->getTextColor(), engine::Color4B(engine::Color3B::BLACK, 255));
}

TEST_F(TitleLayerTest, TheBestLabelShowsTheNormalRecordOnEntryOrNothing)
{
    // Created but never entered: the label still has its starting text. Only entering the scene
    // replaces it with the stored record.
    TitleLayer* fresh = TitleLayer::create();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(textOf(fresh->getBestLabel()), "best 0 階");

    // No record is stored yet, so entry blanks the label instead of leaving "best 0 階" there.
    EXPECT_EQ(textOf(showTitle()->getBestLabel()), "");

    PrivateUserDefault::setNormalBestScore(1, 12);
    // Higher than the normal record on purpose: a label showing the larger of the two would read
    // 99.
    PrivateUserDefault::setPremiumBestScore(1, 99);
    EXPECT_EQ(textOf(showTitle()->getBestLabel()), "best 12 階");
}

TEST_F(TitleLayerTest, EntryPlaysTheTitleMusicAndItsEndAsksForTheAdvertising)
{
    showTitle();
    // Compares the whole list, so an extra call or a changed order fails as well.
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"adfuriTopBanner", "adfuriBanner", "showAID", "adfuriTitleIcon"}));
    EXPECT_EQ(sounds(), (std::vector<std::string>{"music BGM_Title.mp3"}));
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
}

TEST_F(TitleLayerTest, AnEntryWithoutTheBestLabelCarriesOn)
{
    TitleLayer* title = TitleLayer::create();
    // The label has to go before runWithScene(), because entry is the step that would write to it.
    // This is why the scene is put together by hand here.
    title->removeChildByTag(TitleLayer::kTagBestLabel);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(title);
    director()->runWithScene(scene);
    EXPECT_EQ(title->getBestLabel(), nullptr);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
}

TEST_F(TitleLayerTest, TheNewBadgeShowsUntilTheMakersWallWasVisitedWithinTenDays)
{
    const time_t now = someDay();
    const int release = CommonFunction::getEntryReleaseDate();
    struct Case {
        const char* what;
        time_t now;
        int lastView;
        bool badge;
    };
    // The badge shows from an age of exactly 864000 seconds; at 863999 it is still hidden. In the
    // last two cases the visit lies 3600 seconds ahead of the clock, so the age is the same -3600.
    // Only the visit's place before the release brings the badge back in the last one.
    for (const Case& c : {
             Case{"never visited", now, 0, true},
             Case{"visited ten days ago", now, int(now) - kTenDays, true},
             Case{"a second short of ten days", now, int(now) - kTenDays + 1, false},
             Case{"visited just now", now, int(now), false},
             Case{"clock set back behind the visit", now, int(now) + 3600, false},
             Case{"clock set back, but the visit was before the release", release - 7200, release - 3600, true},
         }) {
        // Clock and visit must both be set before showTitle(), as the badge is decided while the
        // title comes up.
        GameClock::startAt(c.now);
        PrivateUserDefault::setLastViewDateMoreApps(c.lastView);
        EXPECT_EQ(hasBadge(showTitle()), c.badge) << c.what;
    }
}

TEST_F(TitleLayerTest, TheBadgeSitsOnTheMakersButtonsTopRightCorner)
{
    GameClock::startAt(someDay());
    const TitleLayer* title = showTitle();
    const engine::Node* badge = title->getChildByTag(TitleLayer::kTagNewBadge);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getLocalZOrder(), 24);
    const engine::Node* menu = title->getChildByTag(TitleLayer::kTagMoreAppsMenu);
    const engine::Rect button = item(title, 9, 19)->getBoundingBox();
    // The button's box is relative to its menu, so the menu's position is added to reach the
    // title's coordinates. With a right edge at 120 and a badge 40 wide, the badge lands at 110
    // from the menu.
    EXPECT_EQ(badge->getPosition(), menu->getPosition() + engine::Vec2(button.getMaxX() - 0.25f * badge->getContentSize().width,
                                                                       button.getMaxY()));
}

TEST_F(TitleLayerTest, VisitingTheMakersWallDropsTheBadgeUntilTenDaysLater)
{
    GameClock::startAt(someDay());
    TitleLayer* title = showTitle();
    // Without a badge to begin with, its absence after the press would prove nothing.
    ASSERT_TRUE(hasBadge(title));

    press(item(title, TitleLayer::kTagMoreAppsMenu, TitleLayer::kTagVostrelItem));
    // The badge goes from the title already on show, not just from the next one.
    EXPECT_FALSE(hasBadge(title));
    EXPECT_EQ(hostCalls().back(), "adfuriWall");
    EXPECT_EQ(sounds().back(), "effect SE_Enter.mp3");
    // Read back from the store because the clock may have moved on a little since startAt(). The
    // ten-day limits below need the exact second that was saved.
    const int visited = PrivateUserDefault::getLastViewDateMoreApps();
    EXPECT_NEAR(visited, double(someDay()), 1);

    // The visit time has to outlast this; if it were lost, the title would count as never visited
    // and show the badge again.
    relaunch();
    GameClock::startAt(visited + kTenDays - 1);
    EXPECT_FALSE(hasBadge(showTitle()));
    GameClock::startAt(visited + kTenDays);
    EXPECT_TRUE(hasBadge(showTitle()));
}

TEST_F(TitleLayerTest, TheSoundSwitchIsOnOnlyWithEffectsAndMusicBothOn)
{
    struct Case {
        bool effects, music;
        size_t index;
    };
    // Index 0 is on and 1 is off. All four combinations are tried, and a single setting turned off
    // is enough for 1.
    for (const Case& c : {Case{true, true, 0}, Case{true, false, 1}, Case{false, true, 1}, Case{false, false, 1}}) {
        SoundManager::getInstance()->setSoundEnable(c.effects);
        SoundManager::getInstance()->setBackgroundMusicEnable(c.music);
        EXPECT_EQ(soundSwitch(showTitle())->getSelectedIndex(), c.index) << c.effects << c.music;
    }
}

TEST_F(TitleLayerTest, TheSoundSwitchTurnsEffectsAndMusicOnAndOffTogether)
{
    // Music off alone makes the switch start at off, so the first press has to turn things on.
    SoundManager::getInstance()->setBackgroundMusicEnable(false);
    TitleLayer* title = showTitle();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());

    press(soundSwitch(title));
    EXPECT_EQ(soundSwitch(title)->getSelectedIndex(), 0u);
    EXPECT_TRUE(SoundManager::getInstance()->isSoundEnable());
    EXPECT_TRUE(SoundManager::getInstance()->isBackgroundMusicEnable());
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    // The title music is the newest sound, so turning the switch on starts it again right away.
    EXPECT_EQ(sounds().back(), "music BGM_Title.mp3");

    press(soundSwitch(title));
    EXPECT_EQ(soundSwitch(title)->getSelectedIndex(), 1u);
    EXPECT_FALSE(SoundManager::getInstance()->isSoundEnable());
    EXPECT_FALSE(SoundManager::getInstance()->isBackgroundMusicEnable());
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(TitleLayerTest, ShareTextsCarryTheBestThenTheGamePageAsItStands)
{
    PrivateUserDefault::setNormalBestScore(1, 42);
    // Ends in a full-width space, which keeps the address apart from the sentence.
    const std::string sentence = "アチョーー！！42階アルね！「ミルザード」まだまだ登るアルヨ★　";
    TitleLayer* title = showTitle();

    // By index, since the tweet and share icons have the same tag.
    press(title->getChildByTag(TitleLayer::kTagIconMenu)->getChildren()[1]);
    EXPECT_EQ(lastText("tweet"), sentence + ShareText::kDefaultGamePage);

    // Percent signs are normal in an address and must not be read as conversions.
    const std::string page = "https://example.com/climb?from=title%20share&x=%s%d%n";
    // Stored while the title is already showing: the next press must pick it up, so the address is
    // read at the press and not kept from entry.
    store()->setStringForKey(ShareText::kGamePageKey, page);
    press(title->getChildByTag(TitleLayer::kTagIconMenu)->getChildren()[1]);
    EXPECT_EQ(lastText("tweet"), sentence + page);
    press(title->getChildByTag(TitleLayer::kTagIconMenu)->getChildren()[2]);
    EXPECT_EQ(lastText("facebook"), sentence + page);
    EXPECT_EQ(sounds().back(), "effect SE_Enter.mp3");
}

TEST_F(TitleLayerTest, ButtonsAskTheHostForTheLeaderboardAndTheOfferWall)
{
    TitleLayer* title = showTitle();
    press(item(title, TitleLayer::kTagMainMenu, TitleLayer::kTagRankingItem));
    EXPECT_EQ(hostCalls().back(), "rankingLeaderBoard");
    EXPECT_EQ(NativeInterface::recordedCalls().back().args, (std::vector<HostCall::Argument>{1}));
    press(item(title, TitleLayer::kTagMoreAppsMenu, TitleLayer::kTagMoreAppsItem));
    EXPECT_EQ(hostCalls().back(), "gameFeatWall");
    EXPECT_EQ(sounds(), (std::vector<std::string>{"music BGM_Title.mp3", "effect SE_Enter.mp3", "effect SE_Enter.mp3"}));
}

TEST_F(TitleLayerTest, StartFadesToANormalRunWithTheAdvertisingOff)
{
    TitleLayer* title = showTitle();
    // Marks where the calls made on entry end, so that only those caused by the start button are
    // compared.
    const size_t entryCalls = hostCalls().size();
    press(item(title, TitleLayer::kTagMainMenu, TitleLayer::kTagStartItem));
    const std::vector<std::string> calls = hostCalls();
    EXPECT_EQ(std::vector<std::string>(calls.begin() + long(entryCalls), calls.end()),
              (std::vector<std::string>{"removeAdfuriTitleIcon", "adfuriTopBannerHidden"}));
    // The run enters as the fade starts, with its own music.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"music BGM_Title.mp3", "effect SE_Enter.mp3", "music BGM_InGame.mp3"}));

    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(scene()->getGameMode(), GameMode::Normal);
    // press() has already stepped one frame, so this makes 1 + 46 = 47 of the 49 and the fade is
    // still running. The two frames below bring it to 49, when the run has taken over.
    stepFrames(kFadeFrames - 3);
    EXPECT_TRUE(director()->isTransitioning());
    stepFrames(2);
    EXPECT_FALSE(director()->isTransitioning());
    EXPECT_NE(screen<GameScene>(), nullptr);
    // The title took its atlas with it.
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("title_btn_start.png"), nullptr);
}

TEST_F(TitleLayerTest, HelpOpensOverTheTitleAndGivesTheIconBackWhenClosed)
{
    TitleLayer* title = showTitle();
    press(item(title, TitleLayer::kTagIconMenu, TitleLayer::kTagHelpItem));
    const engine::Node* help = title->getChildByTag(TitleLayer::kTagHelp);
    ASSERT_NE(dynamic_cast<const HelpLayer*>(help), nullptr);
    // Above the new badge, which is at 24, so the help screen covers it too.
    EXPECT_EQ(help->getLocalZOrder(), 29);
    EXPECT_EQ(hostCalls().back(), "removeAdfuriTitleIcon");
    EXPECT_EQ(sounds().back(), "effect SE_Enter.mp3");

    // The start button lies under the help screen: touching there closes the help, it starts nothing.
    press(item(title, TitleLayer::kTagMainMenu, TitleLayer::kTagStartItem));
    // Gives the help screen time to close; it is expected to be gone 13 frames after the touch,
    // counting the one in press().
    stepFrames(12);
    EXPECT_EQ(title->getChildByTag(TitleLayer::kTagHelp), nullptr);
    EXPECT_EQ(hostCalls().back(), "adfuriTitleIcon");
    // Still the same title object, so closing the help did not build a new one.
    EXPECT_EQ(screen<TitleLayer>(), title);
    EXPECT_FALSE(director()->isTransitioning());
}

TEST_F(TitleLayerTest, TheBackKeyEndsTheGameOnAndroidOnly)
{
    showTitle();
    pressBack();
    EXPECT_TRUE(director()->isEndRequested());

    // Clears the end request from the first half, which would otherwise still be set when the
    // second half checks it.
    director()->reset();
    setPlatform(engine::Platform::IPhone);
    showTitle();
    pressBack();
    EXPECT_FALSE(director()->isEndRequested());
}

TEST_F(TitleLayerTest, TheTitleAtlasLivesAsLongAsTheScreen)
{
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    {
        // This reference alone must keep the title alive once the pool has let go, so leaving the
        // block destroys it at a known point.
        engine::RefPtr<TitleLayer> title(TitleLayer::create());
        EXPECT_NE(frames->getSpriteFrameByName("title_back_1.png"), nullptr);
        // Without this the pool would still hold the title after the block, and its atlas would
        // still be loaded at the last check.
        director()->mainLoop(0); // the pool lets go of its reference
    }
    EXPECT_EQ(frames->getSpriteFrameByName("title_back_1.png"), nullptr);
}

TEST_F(TitleLayerTest, LandscapeBuildsNothing)
{
    // Wider than tall, and set before showTitle() because the title looks at the orientation while
    // it is being built.
    m_view.setFrameSize(engine::Size(960, 640));
    ASSERT_FALSE(GameViewHelper::isOrientationPortrait());
    TitleLayer* title = showTitle();
    // The layer itself still exists in landscape; it just has no children, so lookups on it must
    // cope with null.
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getChildrenCount(), 0u);
    EXPECT_EQ(textOf(title->getBestLabel()), "<no label>");
    EXPECT_FALSE(hasBadge(title));
}

TEST_F(TitleLayerTest, MenusCanBeSwitchedOffAndHiddenIconsShownAgain)
{
    TitleLayer* title = showTitle();
    title->setTitleMenusEnabled(false);
    // The same kind of press on the help icon works further down, so it is the disabled menus that
    // stop these two.
    press(item(title, TitleLayer::kTagMainMenu, TitleLayer::kTagStartItem));
    press(item(title, TitleLayer::kTagIconMenu, TitleLayer::kTagHelpItem));
    EXPECT_FALSE(director()->isTransitioning());
    EXPECT_EQ(title->getChildByTag(TitleLayer::kTagHelp), nullptr);

    title->setTitleMenusEnabled(true);
    press(item(title, TitleLayer::kTagIconMenu, TitleLayer::kTagHelpItem));
    EXPECT_NE(title->getChildByTag(TitleLayer::kTagHelp), nullptr);

    engine::Node* help = item(title, TitleLayer::kTagIconMenu, TitleLayer::kTagHelpItem);
    help->setVisible(false);
    // Hiding must leave an icon that is already hidden as it is; a plain toggle would bring it
    // back here.
    title->allUpperIconMenuVisible(false);
    EXPECT_FALSE(help->isVisible());
    title->allUpperIconMenuVisible(true);
    EXPECT_TRUE(help->isVisible());
}
