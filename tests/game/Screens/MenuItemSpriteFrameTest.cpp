/*
 * Presses a sprite button through its menu with dispatched touches and checks its colour, its
 * scale and its callback through press, leave, return and release. The scale moves over several
 * frames while the colour changes at once, so tests step frames before reading a scale. The button
 * has to remember how it looked at rest, and most of the cases try to disturb that memory. The
 * remaining tests cover the factories and the states without a picture.
 */
#include "Classes/Screens/MenuItemSpriteFrame.h"

#include "GameFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using engine::Color3B;
using engine::Vec2;

// A button on the stage, pressed and released by real touches through its menu.
class MenuItemSpriteFrameTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The factories look their pictures up by frame name, so the atlas has to be loaded before
        // a test creates an item.
        loadAtlas(kAtlas);
    }

    // The item alone in a menu, placed at kAt in window points.
    MenuItemSpriteFrame* stage(MenuItemSpriteFrame* item)
    {
        item->setPosition(kAt);
        engine::Menu* menu = engine::Menu::create({item});
        // With the menu at the origin, the item's position is also the window point where touches
        // hit it.
        menu->setPosition(Vec2::ZERO);
        runScene()->addChild(menu);
        return item;
    }

    MenuItemSpriteFrame* greyButton(float ratio = 1.0f)
    {
        // Both states use the same picture, so a press shows only through the tint and the scale.
        auto* item = MenuItemSpriteFrame::create(kFrame, kFrame, [this](engine::Ref*) { ++m_activations; });
        item->setSelectedColor(kGrey);
        item->setSelectedScaleRatio(ratio);
        return stage(item);
    }

    // All three use touch id 0, so down, moveTo and up act as one finger. A test that presses
    // should also release.
    static void down(Vec2 at = kAt) { director()->getEventDispatcher()->dispatchTouchBegan(0, at); }
    static void moveTo(Vec2 at) { director()->getEventDispatcher()->dispatchTouchMoved(0, at); }
    static void up(Vec2 at = kAt) { director()->getEventDispatcher()->dispatchTouchEnded(0, at); }

    static constexpr const char* kAtlas = "main_gameimage_pnt.plist";
    static constexpr const char* kFrame = "main_frame_pause.png";
    static constexpr Color3B kGrey{166, 166, 166};
    static constexpr Vec2 kAt{160, 240};
    static constexpr Vec2 kAway{10, 10};
    // 0.1 s at 60 frames a second.
    static constexpr int kPressFrames = 6;

    int m_activations = 0;
};

TEST_F(MenuItemSpriteFrameTest, PressTintsAndScalesReleaseOverTheItemSnapsBackBeforeTheCallback)
{
    MenuItemSpriteFrame* item = greyButton(1.5f);
    // A scale and colour other than the defaults show that the press builds on the item's own
    // look: 0.8 * 1.5 gives 1.2, and the release must return to 0.8, not to 1.
    item->setScale(0.8f);
    item->setColor(Color3B(200, 100, 50));

    down();
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(item->getColor(), kGrey);
    stepFrames(kPressFrames);
    EXPECT_FLOAT_EQ(item->getScaleX(), 0.8f * 1.5f);
    EXPECT_FLOAT_EQ(item->getScaleY(), 0.8f * 1.5f);

    Vec2 scaleSeenByCallback;
    Color3B colorSeenByCallback;
    // Replaces the counting callback. The look is copied during the call, because checking after
    // up() could not tell whether it was restored before or after the callback.
    item->setCallback([&](engine::Ref* sender) {
        EXPECT_EQ(sender, item);
        scaleSeenByCallback = Vec2(item->getScaleX(), item->getScaleY());
        colorSeenByCallback = item->getColor();
    });
    up();
    EXPECT_FALSE(item->isSelected());
    // No frame is stepped after the release, so the scale must have jumped back and not been
    // eased.
    EXPECT_EQ(scaleSeenByCallback, Vec2(0.8f, 0.8f));
    EXPECT_EQ(colorSeenByCallback, Color3B(200, 100, 50));
    // A press animation still running would pull the scale away again on the next frame.
    EXPECT_EQ(item->getActionByTag(MenuItemSpriteFrame::kPressActionTag), nullptr);
}

TEST_F(MenuItemSpriteFrameTest, FingerLeavingTheItemEasesItBackWithoutActivating)
{
    MenuItemSpriteFrame* item = greyButton(2.0f);
    down();
    stepFrames(kPressFrames);
    moveTo(kAway);
    // The tint goes at once, before any frame has been stepped, while the scale takes its time.
    EXPECT_EQ(item->getColor(), Color3B::WHITE);
    // Halfway through the release the scale must be strictly between 1.0 and 2.0, which shows that
    // it is eased and does not jump.
    stepFrames(kPressFrames / 2);
    EXPECT_GT(item->getScaleX(), 1.0f);
    EXPECT_LT(item->getScaleX(), 2.0f);
    stepFrames(kPressFrames / 2);
    EXPECT_FLOAT_EQ(item->getScaleX(), 1.0f);
    up(kAway);
    EXPECT_EQ(m_activations, 0);
}

TEST_F(MenuItemSpriteFrameTest, SecondPressDuringTheReleaseKeepsTheLookFromBeforeTheFirst)
{
    MenuItemSpriteFrame* item = greyButton(2.0f);
    item->setColor(Color3B(10, 20, 30));
    down();
    stepFrames(kPressFrames);
    moveTo(kAway); // the release animation starts from 2.0 back to 1.0
    // Stops with the scale between its two ends. If the next press took that for the rest scale,
    // say 1.6, it would aim at 3.2 and the release would settle at 1.6.
    stepFrames(2);
    ASSERT_GT(item->getScaleX(), 1.0f);

    moveTo(kAt); // pressed again halfway back
    EXPECT_EQ(item->getColor(), kGrey);
    stepFrames(kPressFrames);
    EXPECT_FLOAT_EQ(item->getScaleX(), 2.0f) << "the press aims at the first rest scale, not the halfway one";

    moveTo(kAway);
    stepFrames(kPressFrames);
    EXPECT_FLOAT_EQ(item->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(item->getScaleY(), 1.0f);
    // The rest colour has to survive in the same way: the second press must not store a tint as
    // the item's own colour.
    EXPECT_EQ(item->getColor(), Color3B(10, 20, 30));
    up(kAway);
}

TEST_F(MenuItemSpriteFrameTest, DefaultRatioOnlyTints)
{
    MenuItemSpriteFrame* item = greyButton();
    down();
    stepFrames(kPressFrames);
    EXPECT_EQ(item->getColor(), kGrey);
    // A ratio of 1.0 makes the pressed scale equal to the rest scale, so only the colour can
    // change.
    EXPECT_FLOAT_EQ(item->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(item->getScaleY(), 1.0f);
    up();
    EXPECT_EQ(m_activations, 1);
    EXPECT_EQ(item->getColor(), Color3B::WHITE);
}

TEST_F(MenuItemSpriteFrameTest, DisabledItemNeitherChangesNorCallsBack)
{
    // The menu passes over a disabled item; its hooks, called anyway, must not react either.
    MenuItemSpriteFrame* item = greyButton(2.0f);
    item->setScale(0.5f);
    item->setColor(Color3B(200, 0, 0));
    // Disabled after its scale and colour are set, so those values are what has to stay.
    item->setEnabled(false);
    down();
    up();
    for (void (MenuItemSpriteFrame::*hook)() : {&MenuItemSpriteFrame::selected, &MenuItemSpriteFrame::unselected,
                                                 &MenuItemSpriteFrame::activate}) {
        (item->*hook)();
        // An animation started by the hook would show only after some frames, so they are stepped
        // before the scale is read.
        stepFrames(kPressFrames);
        EXPECT_EQ(item->getColor(), Color3B(200, 0, 0));
        EXPECT_FLOAT_EQ(item->getScaleX(), 0.5f);
        EXPECT_FLOAT_EQ(item->getScaleY(), 0.5f);
    }
    EXPECT_EQ(m_activations, 0);
}

TEST_F(MenuItemSpriteFrameTest, FactoriesShowTheNamedFramesAndCallTheirCallback)
{
    // A receiver for the target-and-selector forms.
    struct Receiver : engine::Ref {
        void touched(engine::Ref* sender) { senders.push_back(sender); }
        std::vector<engine::Ref*> senders;
    } receiver;
    // Casts from a member of Receiver to a member of its base class. Calling through it is valid
    // only because the target passed along really is a Receiver.
    const auto selector = static_cast<MenuItemSpriteFrame::Selector>(&Receiver::touched);
    const char* other = "main_frame_score.png";
    int called = 0;
    const auto count = [&called](engine::Ref*) { ++called; };

    // The items are created once, before the loop, and share one counter and one receiver. Both
    // are reset for each case so that calls do not carry over.
    const struct {
        const char* form;
        MenuItemSpriteFrame* item;
        bool hasDisabled;
        int calls;
        size_t selectorCalls;
    } cases[] = {
        {"names only", MenuItemSpriteFrame::create(kFrame, other, other), true, 0, 0},
        {"names and function", MenuItemSpriteFrame::create(kFrame, other, other, count), true, 1, 0},
        {"two names and function", MenuItemSpriteFrame::create(kFrame, other, count), false, 1, 0},
        {"two names and selector", MenuItemSpriteFrame::create(kFrame, other, &receiver, selector), false, 0, 1},
        {"names and selector", MenuItemSpriteFrame::create(kFrame, other, other, &receiver, selector), true, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        called = 0;
        receiver.senders.clear();
        ASSERT_NE(c.item, nullptr);
        auto* normal = dynamic_cast<engine::Sprite*>(c.item->getNormalImage());
        auto* selected = dynamic_cast<engine::Sprite*>(c.item->getSelectedImage());
        ASSERT_NE(normal, nullptr);
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(normal->getSpriteFrameName(), kFrame);
        EXPECT_EQ(selected->getSpriteFrameName(), other);
        EXPECT_EQ(c.item->getDisabledImage() != nullptr, c.hasDisabled);
        // The item takes its size from the normal picture, not from the selected one.
        EXPECT_EQ(c.item->getContentSize(), normal->getContentSize());
        c.item->activate();
        EXPECT_EQ(called, c.calls);
        ASSERT_EQ(receiver.senders.size(), c.selectorCalls);
        // Index 0 exists only for the selector forms.
        if (c.selectorCalls) {
            EXPECT_EQ(receiver.senders[0], c.item);
        }
    }
}

TEST_F(MenuItemSpriteFrameTest, NullNamesLeaveStatesWithoutAnImage)
{
    // As the title's sound switch builds its two images.
    MenuItemSpriteFrame* item = MenuItemSpriteFrame::create(kFrame, nullptr, nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->getNormalImage(), nullptr);
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    // Pressing it still works: the normal image stays up and the white default shows no change.
    stage(item);
    down();
    // With no selected picture to switch to, hiding the normal one would leave the button blank
    // while it is held.
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_EQ(item->getColor(), Color3B::WHITE);
    up();
}
