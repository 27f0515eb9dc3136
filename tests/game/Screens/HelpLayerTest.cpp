/*
 * Runs the help screen on a stage of its own, sends it touches and button presses, and steps
 * frames to see where its pages, dots and indicator end up. Pages stand side by side one screen
 * width apart, so their x positions tell which one is showing: pagesAt works out the expected row
 * and pageXs reads the real one. Positions are compared after the slide has had its frames, and
 * closing is judged by whether the layer is still on the running scene.
 */
#include "Classes/Screens/HelpLayer.h"

#include "Classes/Utils/VisibleRect.h"
#include "Screens/ScreenFixture.h"
#include "engine/scene/Sprite.h"

#include <cmath>

class HelpLayerTest : public ScreenFixture {
protected:
    // The extra frame makes sure that the slide is over when positions are read.
    static constexpr int kMoveFrames = 30 + 1;

    // A help screen on a stage of its own, as the title adds it.
    HelpLayer* showHelp(HelpLayer* help)
    {
        engine::Scene* stage = engine::Scene::create();
        // The second 29 is the tag that helpShown looks for, so the two have to stay the same.
        stage->addChild(help, 29, 29);
        director()->runWithScene(stage);
        return help;
    }
    HelpLayer* showPages(int count)
    {
        // All pages use one picture, so only their positions tell them apart.
        return showHelp(HelpLayer::createWithPages(std::vector<std::string>(size_t(count), "help_help.png")));
    }
    // Asks the scene instead of a kept pointer, which may no longer be valid once the help has
    // closed.
    static bool helpShown() { return director()->getRunningScene()->getChildByTag(29) != nullptr; }

    static std::vector<float> pageXs(const HelpLayer* help)
    {
        std::vector<float> xs;
        for (const auto& page : help->getPages())
            xs.push_back(page->getPositionX());
        return xs;
    }
    // Page i's place with page `current` on the screen.
    static std::vector<float> pagesAt(int current, int count)
    {
        std::vector<float> xs;
        for (int i = 0; i < count; ++i)
            xs.push_back(VisibleRect::center().x + float(i - current) * VisibleRect::getVisibleRect().size.width);
        return xs;
    }
    static engine::Vec2 dotAt(const HelpLayer* help, int page)
    {
        // A dot's position is relative to its menu, while the indicator is placed in the layer, so
        // the menu's position is added before the two are compared.
        return help->getNavigationMenu()->getPosition() + help->getNavigationMenu()->getChildByTag(page)->getPosition();
    }
    static engine::Node::NodeList arrows(const HelpLayer* help)
    {
        for (engine::Node* child : help->getChildren())
            if (dynamic_cast<engine::Menu*>(child) && child->getTag() == HelpLayer::kTagPage && child != help->getNavigationMenu())
                return child->getChildren();
        return {};
    }
};

TEST_F(HelpLayerTest, TheGamesHelpIsItsOnePageOverTheCloseBackground)
{
    const HelpLayer* help = showHelp(HelpLayer::create());
    ASSERT_NE(help, nullptr);
    // Just the background and the page: a single page gets no arrows, dots or indicator.
    ASSERT_EQ(help->getChildrenCount(), 2u);
    const engine::Node* back = help->getChildByTag(HelpLayer::kTagBackMenu);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getPosition(), VisibleRect::center());
    const auto* page = dynamic_cast<const engine::Sprite*>(help->getChildByTag(HelpLayer::kTagPage));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getSpriteFrameName(), "help_help.png");
    EXPECT_EQ(page->getPosition(), VisibleRect::center());
    EXPECT_EQ(help->getPageCount(), 1);
    EXPECT_EQ(help->getNavigationMenu(), nullptr);
    EXPECT_EQ(help->getPageIndicator(), nullptr);
}

TEST_F(HelpLayerTest, ATouchAnywhereClosesItOnceAfterAFifthOfASecond)
{
    showHelp(HelpLayer::create());
    // On the page, and then again in a corner while the first fade runs.
    press(director()->getRunningScene()->getChildByTag(29)->getChildByTag(HelpLayer::kTagPage));
    tap(engine::Vec2(5, 5));
    // The help is still up after 10 frames and gone after the 11th. The host call may not come
    // before that.
    stepFrames(10);
    EXPECT_TRUE(helpShown());
    EXPECT_TRUE(hostCalls().empty());
    stepFrames(1);
    EXPECT_FALSE(helpShown());
    // Leaves time for the second tap to have an effect. The log must still hold a single entry, so
    // closing twice counts once.
    stepFrames(30);
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"adfuriTitleIcon"}));
}

TEST_F(HelpLayerTest, SeveralPagesGetArrowsOnThePageEdgesAndDotsUnderIt)
{
    const HelpLayer* help = showPages(3);
    EXPECT_EQ(pageXs(help), pagesAt(0, 3));
    const engine::Rect page = help->getPages()[0]->getBoundingBox();

    const engine::Node::NodeList pair = arrows(help);
    ASSERT_EQ(pair.size(), 2u);
    const engine::Vec2 c = VisibleRect::center();
    // The arrows are placed relative to the screen's centre, so c.x is added before comparing them
    // with the page's edges.
    EXPECT_FLOAT_EQ(c.x + pair[0]->getPositionX(), page.getMinX());
    EXPECT_FLOAT_EQ(c.x + pair[1]->getPositionX(), page.getMaxX());

    const engine::Menu* dots = help->getNavigationMenu();
    ASSERT_NE(dots, nullptr);
    ASSERT_EQ(dots->getChildrenCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(dots->getChildByTag(i), nullptr);
        EXPECT_EQ(dots->getChildByTag(i)->getColor(), engine::Color3B::GRAY);
    }
    const float dotHeight = dots->getChildByTag(0)->getBoundingBox().size.height;
    // Half a dot below the page's lower edge, so the dots touch the page from underneath: a dot 20
    // high has its centre 10 below it.
    EXPECT_EQ(dots->getPosition(), engine::Vec2(page.getMidX(), page.getMinY() - dotHeight / 2));
    EXPECT_EQ(help->getPageIndicator()->getPosition(), dotAt(help, 0));
    EXPECT_EQ(help->getPageIndicator()->getColor(), engine::Color3B::WHITE);
}

TEST_F(HelpLayerTest, ArrowsAndDotsMoveBetweenPagesAndNoFurther)
{
    HelpLayer* help = showPages(3);
    // The slide's frames are stepped even though nothing should move, so that a wrong move would
    // show.
    press(arrows(help)[0]); // left on the first page
    stepFrames(kMoveFrames);
    EXPECT_EQ(help->getCurrentPage(), 0);
    EXPECT_EQ(pageXs(help), pagesAt(0, 3));

    press(arrows(help)[1]);
    stepFrames(kMoveFrames);
    EXPECT_EQ(help->getCurrentPage(), 1);
    EXPECT_EQ(pageXs(help), pagesAt(1, 3));
    EXPECT_EQ(help->getPageIndicator()->getPosition(), dotAt(help, 1));

    // A dot's tag is the number of the page it leads to.
    press(help->getNavigationMenu()->getChildByTag(2));
    stepFrames(kMoveFrames);
    EXPECT_EQ(help->getCurrentPage(), 2);
    EXPECT_EQ(pageXs(help), pagesAt(2, 3));
    EXPECT_EQ(help->getPageIndicator()->getPosition(), dotAt(help, 2));

    press(arrows(help)[1]); // right on the last page
    stepFrames(kMoveFrames);
    EXPECT_EQ(help->getCurrentPage(), 2);
    EXPECT_EQ(pageXs(help), pagesAt(2, 3));
    EXPECT_TRUE(helpShown()) << "the arrows take the touch, not the close background";
}

TEST_F(HelpLayerTest, QuickPageChangesAddUpToWholePages)
{
    HelpLayer* help = showPages(4);
    // Called directly with no sender, so that the next change can come 10 frames into a slide
    // without going through a touch.
    help->moveRight(nullptr);
    stepFrames(10);
    help->moveRight(nullptr);
    stepFrames(5);
    // Both steps to the right count although their slides were cut short, so this goes from page 2
    // to page 3.
    help->moveHelpTo(3);
    stepFrames(2 * kMoveFrames);
    EXPECT_EQ(help->getCurrentPage(), 3);
    const std::vector<float> expected = pagesAt(3, 4);
    // Slides that were interrupted add up rounding errors, so a small tolerance replaces the exact
    // comparison used in the other tests.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(pageXs(help)[i], expected[i], 1e-3) << i;
    EXPECT_EQ(help->getPageIndicator()->getPosition(), dotAt(help, 3));
}
