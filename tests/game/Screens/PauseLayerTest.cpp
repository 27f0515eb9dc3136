/*
 * Puts a pause screen over a touch-counting layer, freezes the director and checks the layout, the
 * button art and what each tap leads to. openPause() adds the screen to the scene; item() and
 * centreOf() turn a pair of tags into a window point, and tap() sends a touch there. The delegate
 * notes how many host calls had been made and whether the screen was still in the scene when each
 * report came, so tests can check the order of events as well as the outcome. Every test ends by
 * resuming the director, because openPause() leaves it paused.
 */
#include "Classes/Screens/PauseLayer.h"

#include "Classes/Native/NativeInterface.h"
#include "Classes/PauseDelegate.h"
#include "Classes/Screens/MenuItemSpriteFrame.h"
#include "GameFixture.h"
#include "TouchCountingLayer.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

#include <string>
#include <vector>

using engine::Vec2;

namespace {

// Writes down each report and whether the screen was still up when it came.
class RecordingDelegate : public PauseDelegate {
public:
    void restartTouched() override { record("restart"); }
    void titleTouched() override { record("title"); }
    void moreAppsTouched() override { record("moreApps"); }

    std::vector<std::string> reports;
    // Runs in step with reports: each entry is the total of host calls at the moment of that
    // report. A host call made after the report is not in the number.
    std::vector<size_t> hostCallsBefore;
    // A borrowed pointer that openPause() aims at the newest screen. It is read only in record(),
    // while a report is coming in.
    const engine::Node* screen = nullptr;
    // Overwritten by each report, so it speaks for the latest one only.
    bool screenWasUp = false;

private:
    void record(const char* what)
    {
        reports.push_back(what);
        hostCallsBefore.push_back(NativeInterface::recordedCalls().size());
        // A node without a parent is out of the scene tree, so this turns false once the screen
        // has been removed. With no screen set it is false too.
        screenWasUp = screen && screen->getParent();
    }
};

} // namespace

// The pause screen over a frozen run, as the game scene lays it: touches still come, nothing steps.
class PauseLayerTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        loadAtlas(kMainAtlas);
        // The layout test expects this atlas to be loaded after openPause(). It has to be absent
        // beforehand, or that check would pass without the pause screen doing anything.
        frames()->removeSpriteFramesFromFile(kTitleAtlas);
        m_scene = runScene();
        m_playfield = TouchCountingLayer::create();
        m_scene->addChild(m_playfield, 1);
    }

    void TearDown() override
    {
        // Undoes the pause from openPause() whichever way the test ended, so it also covers tests
        // that stop early on an ASSERT.
        director()->resume();
        frames()->removeSpriteFramesFromFile(kTitleAtlas);
        GameFixture::TearDown();
    }

    // Returns the screen as the scene's child. The pointer is good until a closing button removes
    // the screen and the frame lets go of it.
    PauseLayer* openPause(PauseDelegate* delegate)
    {
        PauseLayer* pause = PauseLayer::create(delegate);
        // 303 is both the z-order, far above the playfield at 1, and the tag by which the tests
        // ask whether the screen is still up.
        m_scene->addChild(pause, 303, 303);
        director()->pause();
        m_delegate.screen = pause;
        return pause;
    }

    // Both halves use touch 0 at the same point, so nothing reads as a drag. No frame is stepped,
    // so whatever a test sees right afterwards happened inside the touch itself.
    static void tap(Vec2 at)
    {
        director()->getEventDispatcher()->dispatchTouchBegan(0, at);
        director()->getEventDispatcher()->dispatchTouchEnded(0, at);
    }

    // Takes the node's own box through all its parents' transforms. Buttons sit inside menus, so a
    // box relative to the parent could not be compared with window positions or used as a touch
    // point.
    static engine::Rect worldBox(const engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        return node->getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
    }
    static Vec2 centreOf(const engine::Node* node)
    {
        const engine::Rect box = worldBox(node);
        return Vec2(box.getMidX(), box.getMidY());
    }
    // The menu must exist, since its result is used at once; a missing item comes back as null.
    static engine::Node* item(const PauseLayer* pause, int menuTag, int itemTag)
    {
        return pause->getChildByTag(menuTag)->getChildByTag(itemTag);
    }

    static engine::SpriteFrameCache* frames() { return engine::SpriteFrameCache::getInstance(); }

    static constexpr const char* kMainAtlas = "main_gameimage_pnt.plist";
    static constexpr const char* kTitleAtlas = "title_gameimage.plist";

    engine::Scene* m_scene = nullptr;
    TouchCountingLayer* m_playfield = nullptr;
    RecordingDelegate m_delegate;
};

TEST_F(PauseLayerTest, DimsTheWindowAndLaysTheButtonsAtThirtyPercentOfItsHeight)
{
    PauseLayer* pause = openPause(&m_delegate);
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(frames()->isSpriteFramesWithFileLoaded(kTitleAtlas));
    EXPECT_EQ(pause->getDelegate(), &m_delegate);
    // The window is 320 by 480, so the row is centred at x 160 and y 0.3 * 480 = 144.
    const Vec2 row(160, 0.3f * 480);

    auto* dimmer = dynamic_cast<engine::LayerColor*>(pause->getChildByTag(PauseLayer::kTagDimmer));
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dimmer->getLocalZOrder(), 1);
    EXPECT_EQ(dimmer->getColor(), engine::Color3B::BLACK);
    EXPECT_EQ(dimmer->getOpacity(), 128);
    EXPECT_EQ(worldBox(dimmer), engine::Rect(0, 0, 320, 480));

    auto* image = dynamic_cast<engine::Sprite*>(pause->getChildByTag(PauseLayer::kTagPauseImage));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getLocalZOrder(), 2);
    EXPECT_EQ(image->getSpriteFrameName(), "main_pause.png");
    // openPause() steps no frames, so this is the state at opening: the image is in place but
    // fully transparent.
    EXPECT_EQ(image->getOpacity(), 0);
    EXPECT_EQ(image->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(image->getPosition(), row);

    engine::Menu* menu = pause->getMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getLocalZOrder(), 6);
    EXPECT_EQ(menu->getPosition(), row);
    ASSERT_EQ(menu->getChildrenCount(), 2u);
    const engine::Node* backGame = menu->getChildren()[0];
    const engine::Node* backTitle = menu->getChildren()[1];
    EXPECT_EQ(backGame->getTag(), PauseLayer::kTagBackGame);
    EXPECT_EQ(backTitle->getTag(), PauseLayer::kTagBackTitle);
    const engine::Rect left = worldBox(backGame);
    const engine::Rect right = worldBox(backTitle);
    // Two empty boxes could still meet the spacing checks below, so a real width is required
    // first.
    EXPECT_GT(left.size.width, 0);
    EXPECT_FLOAT_EQ(right.getMinX() - left.getMaxX(), 15);
    // Measures the outer edges of the pair, so buttons of unequal width still count as centred.
    // Widths 100 and 120 with the gap of 15 span 42.5 to 277.5, whose middle is 160.
    EXPECT_FLOAT_EQ((left.getMinX() + right.getMaxX()) / 2, row.x);
    EXPECT_FLOAT_EQ(left.getMidY(), row.y);
    EXPECT_FLOAT_EQ(right.getMidY(), row.y);

    const engine::Node* moreAppsMenu = pause->getChildByTag(PauseLayer::kTagMoreAppsMenu);
    ASSERT_NE(dynamic_cast<const engine::Menu*>(moreAppsMenu), nullptr);
    EXPECT_EQ(moreAppsMenu->getLocalZOrder(), 7);
    auto* moreApps = dynamic_cast<MenuItemSpriteFrame*>(moreAppsMenu->getChildByTag(PauseLayer::kTagMoreApps));
    ASSERT_NE(moreApps, nullptr);
    const float h = moreApps->getBoundingBox().size.height;
    EXPECT_GT(h, 0);
    // The second menu hangs below the row by its own button's height plus 9. A button 40 high
    // would put it at 144 - 49 = 95.
    EXPECT_EQ(moreAppsMenu->getPosition(), row - Vec2(0, h + 9));
    EXPECT_EQ(moreApps->getSelectedColor(), engine::Color3B::GRAY);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(moreApps->getNormalImage())->getSpriteFrameName(), "title_btn_vostrel.png");
}

TEST_F(PauseLayerTest, MainButtonsAreTheImageFilesWithAGreyPressedCopy)
{
    PauseLayer* pause = openPause(&m_delegate);
    const struct {
        int tag;
        const char* file;
    } cases[] = {{PauseLayer::kTagBackGame, "main_btn_backgame_new.png"},
                 {PauseLayer::kTagBackTitle, "main_btn_backtitle_new.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto* button = dynamic_cast<engine::MenuItemSprite*>(item(pause, PauseLayer::kTagMenu, c.tag));
        ASSERT_NE(button, nullptr);
        auto* normal = dynamic_cast<engine::Sprite*>(button->getNormalImage());
        auto* pressed = dynamic_cast<engine::Sprite*>(button->getSelectedImage());
        ASSERT_NE(normal, nullptr);
        ASSERT_NE(pressed, nullptr);
        const engine::Texture* texture = engine::TextureCache::getInstance()->addImage(c.file);
        ASSERT_NE(texture, nullptr);
        // Comparing pointers works because the cache hands out one texture per file. Both states
        // share it, so the pressed look comes from the grey tint alone.
        EXPECT_EQ(normal->getTexture(), texture);
        EXPECT_EQ(pressed->getTexture(), texture);
        EXPECT_EQ(normal->getColor(), engine::Color3B::WHITE);
        EXPECT_EQ(pressed->getColor(), engine::Color3B::GRAY);
    }
}

TEST_F(PauseLayerTest, ClosingButtonsReportThenCloseTheScreenFromTheirOwnTouch)
{
    const struct {
        int tag;
        const char* report;
    } cases[] = {{PauseLayer::kTagBackGame, "restart"}, {PauseLayer::kTagBackTitle, "title"}};
    // Both cases run in one scene, so the second also shows that a pause screen can be opened
    // again after one was closed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        m_delegate.reports.clear();
        PauseLayer* pause = openPause(&m_delegate);
        tap(centreOf(item(pause, PauseLayer::kTagMenu, c.tag)));
        EXPECT_EQ(m_delegate.reports, std::vector<std::string>{c.report});
        EXPECT_TRUE(m_delegate.screenWasUp) << "the delegate hears of it before the screen goes";
        // Checked before any frame is stepped: the screen leaves the scene during the touch.
        EXPECT_EQ(m_scene->getChildByTag(303), nullptr);
        director()->resume();
        stepFrames(1); // the screen is released with the frame
        // The tap that closed the screen must not fall through to the playfield below.
        EXPECT_EQ(m_playfield->touches, 0);
        // The same point is swallowed while the screen is up, as
        // TouchesAwayFromTheButtonsGoNowhere shows.
        tap(Vec2(160, 240));
        EXPECT_EQ(m_playfield->touches, 1) << "the playfield hears touches again";
        m_playfield->touches = 0;
    }
}

TEST_F(PauseLayerTest, MoreAppsReportsOpensTheWallAndStaysUp)
{
    PauseLayer* pause = openPause(&m_delegate);
    // The recorded calls are a running total, so the test compares against this mark instead of
    // expecting one call overall.
    const size_t callsBefore = NativeInterface::recordedCalls().size();
    tap(centreOf(item(pause, PauseLayer::kTagMoreAppsMenu, PauseLayer::kTagMoreApps)));
    EXPECT_EQ(m_delegate.reports, std::vector<std::string>{"moreApps"});
    ASSERT_EQ(NativeInterface::recordedCalls().size(), callsBefore + 1);
    EXPECT_EQ(m_delegate.hostCallsBefore.at(0), callsBefore) << "the delegate first, then the wall";
    EXPECT_EQ(NativeInterface::recordedCalls().back().method, "adfuriWall");
    EXPECT_EQ(m_scene->getChildByTag(303), pause);
}

TEST_F(PauseLayerTest, TouchesAwayFromTheButtonsGoNowhere)
{
    PauseLayer* pause = openPause(&m_delegate);
    // Two opposite corners, a point high above the button row at y 144, and the window's centre.
    for (Vec2 at : {Vec2(5, 5), Vec2(160, 400), Vec2(315, 475), Vec2(160, 240)})
        tap(at);
    EXPECT_EQ(m_playfield->touches, 0);
    EXPECT_TRUE(m_delegate.reports.empty());
    EXPECT_EQ(m_scene->getChildByTag(303), pause);
}

TEST_F(PauseLayerTest, WithoutADelegateTheButtonsStillCloseOrOpenTheWall)
{
    PauseLayer* pause = openPause(nullptr);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getDelegate(), nullptr);
    // This button goes first because it leaves the screen up. After the back button there would be
    // nothing left to tap.
    tap(centreOf(item(pause, PauseLayer::kTagMoreAppsMenu, PauseLayer::kTagMoreApps)));
    EXPECT_EQ(NativeInterface::recordedCalls().back().method, "adfuriWall");
    EXPECT_EQ(m_scene->getChildByTag(303), pause);
    tap(centreOf(item(pause, PauseLayer::kTagMenu, PauseLayer::kTagBackGame)));
    EXPECT_EQ(m_scene->getChildByTag(303), nullptr);
}
