/*
 * Sends touches at fixed window points to a menu of two buttons and checks selection, activation
 * and layout. Button callbacks and a listener beneath the menu write to the same log, so an entry
 * tells who got the touch: "below" means that the menu let it pass. Most tests go from a touch
 * start to its end and then compare the log; the later ones check item images, toggles and row
 * alignment directly.
 */
#include "EngineFixture.h"
#include "Watched.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/MenuItemToggle.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Stands in for a picture: a plain node that draws nothing but has the size that items take over.
Node* image(float w, float h)
{
    Node* node = Node::create();
    node->setContentSize(Size(w, h));
    return node;
}

class MenuTest : public EngineFixture {
protected:
    // Two 40 × 20 buttons at (110, 240) and (210, 240) on the 320 × 480 window, over a listener
    // that claims whatever reaches it.
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_scene = runScene();
        // Attached to the scene itself, so the menu, a child of the scene, is asked first. This
        // listener hears only what the menu does not claim and swallow.
        auto* below = EventListenerTouchOneByOne::create();
        below->onTouchBegan = [this](const Touch&) {
            m_log.push_back("below");
            return true;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(below, m_scene);

        // Positions are relative to the menu at (160, 240), so -50 puts this button's centre at x
        // = 110.
        m_left = button("left", Vec2(-50, 0));
        m_right = button("right", Vec2(50, 0));
        m_menu = Menu::create({m_left, m_right});
        m_scene->addChild(m_menu);
    }

    MenuItemSprite* button(const std::string& name, Vec2 at)
    {
        auto* item = MenuItemSprite::create(image(40, 20), image(40, 20), image(40, 20),
                                            [this, name](Ref*) { m_log.push_back(name + ".activated"); });
        item->setPosition(at);
        return item;
    }

    static EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    std::vector<std::string> m_log;
    Scene* m_scene = nullptr;
    Menu* m_menu = nullptr;
    MenuItemSprite* m_left = nullptr;
    MenuItemSprite* m_right = nullptr;
};

using Log = std::vector<std::string>;
// The left button covers x 90 to 130 and y 230 to 250, the right one x 190 to 230. The first two
// points are off centre but inside; x = 160 falls in the gap.
const Vec2 kOnLeft(100, 245), kOnRight(225, 235), kOnNothing(160, 240);

// Checks each item's x and that its box is centred on the menu's y = 0. The box takes in anchor
// and scale, which a bare y position would not. The count is asserted first, so a mismatch returns
// before the loop can index past the children.
void expectX(const std::vector<float>& expected, const Menu* menu)
{
    ASSERT_EQ(menu->getChildrenCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(menu->getChildren()[i]->getPositionX(), expected[i], 1e-4f) << "item " << i;
        EXPECT_NEAR(menu->getChildren()[i]->getBoundingBox().getMidY(), 0, 1e-4f) << "item " << i;
    }
}

} // namespace

TEST_F(MenuTest, SitsAtTheWindowCentre)
{
    EXPECT_EQ(m_menu->getPosition(), Vec2(160, 240));
    EXPECT_EQ(m_menu->getContentSize(), Size(320, 480));
    EXPECT_EQ(m_left->getContentSize(), Size(40, 20));
}

TEST_F(MenuTest, SelectsFollowsTheFingerAndActivatesWhereItComesUp)
{
    dispatcher()->dispatchTouchBegan(0, kOnLeft);
    EXPECT_TRUE(m_left->isSelected());
    EXPECT_TRUE(m_left->getSelectedImage()->isVisible());
    EXPECT_FALSE(m_left->getNormalImage()->isVisible());

    dispatcher()->dispatchTouchMoved(0, kOnRight);
    EXPECT_FALSE(m_left->isSelected());
    EXPECT_TRUE(m_left->getNormalImage()->isVisible());
    EXPECT_TRUE(m_right->isSelected());

    dispatcher()->dispatchTouchMoved(0, kOnNothing);
    EXPECT_FALSE(m_right->isSelected());
    // The last move was over empty space, so the menu has to look at where the touch ends and not
    // at what was selected before.
    dispatcher()->dispatchTouchEnded(0, kOnRight);
    EXPECT_FALSE(m_right->isSelected());
    EXPECT_EQ(m_log, (Log{"right.activated"})); // claimed and swallowed: nothing below heard it

    m_log.clear();
    dispatcher()->dispatchTouchBegan(1, kOnLeft);
    // Coming up beside the buttons activates nothing, though the touch began on one.
    dispatcher()->dispatchTouchEnded(1, kOnNothing);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(MenuTest, ACancelledTouchActivatesNothing)
{
    dispatcher()->dispatchTouchBegan(0, kOnLeft);
    dispatcher()->dispatchTouchCancelled(0, kOnLeft);
    EXPECT_FALSE(m_left->isSelected());
    EXPECT_TRUE(m_log.empty());
}

TEST_F(MenuTest, ClaimsOnlyTouchesOnEnabledVisibleItemsOfAnEnabledVisibleMenu)
{
    // Each case changes one thing, then touches. "below" must appear exactly once, for the start,
    // since that listener has no handler for the end.
    struct Case {
        const char* name;
        std::function<void()> change;
        Vec2 at;
    };
    const Case cases[] = {
        {"no item there", [] {}, kOnNothing},
        {"item disabled", [this] { m_left->setEnabled(false); }, kOnLeft},
        {"item hidden", [this] { m_left->setVisible(false); }, kOnLeft},
        {"menu disabled", [this] { m_menu->setEnabled(false); }, kOnLeft},
        {"menu's parent hidden", [this] { m_scene->setVisible(false); }, kOnLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        m_log.clear();
        dispatcher()->dispatchTouchBegan(0, c.at);
        dispatcher()->dispatchTouchEnded(0, c.at);
        EXPECT_EQ(m_log, (Log{"below"}));
        EXPECT_FALSE(m_left->isSelected());
        // Undoes whatever the case changed, so the next one starts with everything enabled and
        // visible.
        for (MenuItem* item : {m_left, m_right}) {
            item->setEnabled(true);
            item->setVisible(true);
        }
        m_menu->setEnabled(true);
        m_scene->setVisible(true);
    }
}

TEST_F(MenuTest, AMenuDisabledMidTouchActivatesNothing)
{
    dispatcher()->dispatchTouchBegan(0, kOnLeft);
    m_menu->setEnabled(false);
    dispatcher()->dispatchTouchEnded(0, kOnLeft);
    // Disabling the menu has to clear the selection too, or the button would stay drawn as
    // pressed.
    EXPECT_FALSE(m_left->isSelected());
    EXPECT_TRUE(m_log.empty());
}

TEST_F(MenuTest, ADialogMayCloseItselfFromItsOwnButton)
{
    // A dialog layer holding the menu, closed by the left button: the layer, the menu and the item
    // outlive the call-back, and go at the end of the frame.
    bool dialogGone = false;
    auto* dialog = Watched<Layer>::create(&dialogGone);
    m_scene->addChild(dialog);
    // Holds the menu while it has no parent; leaving the scene drops the scene's reference before
    // the dialog takes its own.
    m_menu->retain();
    m_menu->removeFromParent();
    dialog->addChild(m_menu);
    m_menu->release();
    stepFrames(1); // only the tree holds them now
    bool aliveAfterClosing = false;
    // The callback removes the tree that it is being called from. It records whether that tree is
    // still whole afterwards: the sender in the menu, the menu in the dialog.
    m_left->setCallback([&](Ref* sender) {
        dialog->removeFromParent();
        aliveAfterClosing = !dialogGone && sender == m_left && m_left->getParent() == m_menu &&
                            m_menu->getParent() == dialog && dialog->getChildrenCount() == 1;
    });
    dispatcher()->dispatchTouchBegan(0, kOnLeft);
    dispatcher()->dispatchTouchEnded(0, kOnLeft);
    EXPECT_TRUE(aliveAfterClosing);
    EXPECT_FALSE(dialogGone);
    // The end of the frame releases the dialog and what it holds, so m_menu and m_left are not
    // used from here on.
    stepFrames(1);
    EXPECT_TRUE(dialogGone);

    // The menu's listener went with it, so the touch on the old button position now reaches the
    // one below.
    dispatcher()->dispatchTouchBegan(1, kOnLeft);
    EXPECT_EQ(m_log, (Log{"below"}));
}

TEST_F(MenuTest, SpriteItemsShowTheImageForTheirState)
{
    Node* normal = image(30, 10);
    Node* disabled = image(10, 10);
    MenuItemSprite* item = MenuItemSprite::create(normal, nullptr, disabled);
    EXPECT_EQ(item->getContentSize(), Size(30, 10));
    item->selected(); // no selected image: the normal one stays
    EXPECT_TRUE(normal->isVisible());
    item->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());
    item->activate(); // disabled: no callback, no crash without one either
    item->setEnabled(true);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(disabled->isVisible());

    Node* bigger = image(50, 25);
    // Swapping the image detaches the old node, makes the new one a child and resizes the item to
    // fit it.
    item->setNormalImage(bigger);
    EXPECT_EQ(normal->getParent(), nullptr);
    EXPECT_EQ(bigger->getParent(), item);
    EXPECT_EQ(item->getContentSize(), Size(50, 25));
}

TEST_F(MenuTest, ColourAndOpacityReachTheImages)
{
    m_menu->setOpacity(128);
    m_menu->setColor(Color3B(166, 166, 166));
    m_left->setColor(Color3B(255, 0, 255));
    const Node* picture = m_left->getNormalImage();
    EXPECT_EQ(picture->getDisplayedOpacity(), 128);
    // Colours multiply down the tree, channel by channel: 166 × 255 / 255 = 166 for red and blue,
    // 166 × 0 = 0 for green. The item keeps its default opacity, so the menu's 128 arrives
    // unchanged.
    EXPECT_EQ(picture->getDisplayedColor(), Color3B(166, 0, 166));
}

TEST_F(MenuTest, ToggleAdvancesThenCallsBack)
{
    MenuItemSprite* on = MenuItemSprite::create(image(30, 30));
    MenuItemSprite* off = MenuItemSprite::create(image(20, 24));
    std::vector<size_t> seen;
    MenuItemToggle* toggle = MenuItemToggle::create({on, off}, [&](Ref* sender) {
        // The index is read inside the callback, which proves that the toggle has already advanced
        // by then.
        seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex());
    });
    toggle->setPosition(0, -100);
    m_menu->addChild(toggle);
    EXPECT_EQ(toggle->getContentSize(), Size(30, 30));
    EXPECT_EQ(on->getParent(), toggle);

    // The toggle sits 100 below the menu's centre: (160, 240 - 100).
    const Vec2 onToggle(160, 140);
    for (int i = 0; i < 3; ++i) {
        dispatcher()->dispatchTouchBegan(0, onToggle);
        EXPECT_TRUE(toggle->getSelectedItem()->isSelected());
        dispatcher()->dispatchTouchEnded(0, onToggle);
    }
    // Three taps starting from index 0 give 1, 0, 1, wrapping round after the second item.
    EXPECT_EQ(seen, (std::vector<size_t>{1, 0, 1}));
    EXPECT_EQ(toggle->getSelectedItem(), off);
    EXPECT_FALSE(off->isSelected());
    EXPECT_EQ(off->getParent(), toggle);
    // Only the selected item is a child of the toggle. Size and position follow it: 20 × 24 puts
    // its centre at (10, 12).
    EXPECT_EQ(on->getParent(), nullptr);
    EXPECT_EQ(toggle->getContentSize(), Size(20, 24));
    EXPECT_EQ(off->getPosition(), Vec2(10, 12));

    toggle->setSelectedIndex(5); // out of range: ignored
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    toggle->setEnabled(false);
    // The item that is not shown has to be disabled as well, although it is not in the tree at
    // this point.
    EXPECT_FALSE(on->isEnabled());
    toggle->activate();
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
}

TEST_F(MenuTest, AlignsItemsInACentredRow)
{
    Menu* menu = Menu::create();
    MenuItemSprite* wide = MenuItemSprite::create(image(60, 10));
    MenuItemSprite* scaled = MenuItemSprite::create(image(20, 40));
    scaled->setScale(2); // counts as 40 wide
    MenuItemSprite* corner = MenuItemSprite::create(image(20, 20));
    corner->setAnchorPoint(Vec2::ZERO);
    for (MenuItem* item : std::initializer_list<MenuItem*>{wide, scaled, corner}) {
        // Arbitrary start values, which the alignment must overwrite in both directions.
        item->setPosition(33, 77);
        menu->addChild(item);
    }

    menu->alignItemsHorizontallyWithPadding(10); // 60 + 10 + 40 + 10 + 20 = 140 wide
    // The row runs from -70 to 70: wide fills -70 to -10 with its centre at -40, scaled 0 to 40
    // with its centre at 20, and corner starts at 50, where its left-hand anchor lies.
    expectX({-40, 20, 50}, menu);
    menu->alignItemsHorizontally(); // 5 between: 130 wide
    expectX({-35, 20, 45}, menu);
    // Corner is anchored at its bottom and 20 high, so it has to sit at -10 to be centred on 0.
    EXPECT_EQ(corner->getPositionY(), -10);
}
