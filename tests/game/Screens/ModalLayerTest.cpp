/*
 * Places a modal dialog with one button over a layer that counts touches, then taps to see which
 * of the two gets them. While the dialog is in the scene the layer underneath must hear nothing,
 * and once it has left, by closing or by removal, touches must get through again. The two counters
 * together show where each tap went.
 */
#include "Classes/Screens/ModalLayer.h"

#include "GameFixture.h"
#include "TouchCountingLayer.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"

using engine::Vec2;

namespace {

// A dialog as the screens build one: a modal layer with a button of its own.
class Dialog : public ModalLayer {
public:
    // The counter is not owned and is written on each press, so it must outlive the dialog. The
    // fixture keeps it as a member.
    static Dialog* create(int* presses)
    {
        auto* dialog = new Dialog();
        return engine::autoreleased(dialog, dialog->initWithCounter(presses));
    }

    static constexpr Vec2 kButton{160, 240};

private:
    bool initWithCounter(int* presses)
    {
        // The base class has to be set up before the button is added, and if that fails the dialog
        // fails with it.
        if (!ModalLayer::init())
            return false;
        engine::MenuItem* button = engine::MenuItem::create([presses](engine::Ref*) { ++*presses; });
        button->setContentSize(engine::Size(40, 40));
        button->setPosition(kButton);
        engine::Menu* menu = engine::Menu::create({button});
        // With the menu at the origin, kButton is also the point to tap.
        menu->setPosition(Vec2::ZERO);
        addChild(menu, 1);
        return true;
    }
};

} // namespace

class ModalLayerTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        engine::Scene* scene = runScene();
        m_underneath = TouchCountingLayer::create();
        scene->addChild(m_underneath, 0);
        m_dialog = Dialog::create(&m_presses);
        // The higher order puts the dialog in front of the counting layer, so it gets the first
        // chance at a touch.
        scene->addChild(m_dialog, 10);
    }

    static void tap(Vec2 at)
    {
        director()->getEventDispatcher()->dispatchTouchBegan(0, at);
        director()->getEventDispatcher()->dispatchTouchEnded(0, at);
    }

    TouchCountingLayer* m_underneath = nullptr;
    Dialog* m_dialog = nullptr;
    int m_presses = 0;
};

TEST_F(ModalLayerTest, SwallowsEveryTouchButLetsItsOwnButtonsHearThemFirst)
{
    // All three points are well away from the button. The last is level with it but 140 to the
    // left.
    for (Vec2 at : {Vec2(0, 0), Vec2(300, 460), Vec2(20, 240)})
        tap(at);
    EXPECT_EQ(m_underneath->touches, 0);
    EXPECT_EQ(m_presses, 0);

    tap(Dialog::kButton);
    EXPECT_EQ(m_presses, 1);
    EXPECT_EQ(m_underneath->touches, 0);
}

TEST_F(ModalLayerTest, ClosedDialogLetsTouchesThroughAgain)
{
    m_dialog->menuCloseCallBack(nullptr);
    EXPECT_EQ(m_dialog->getParent(), nullptr) << "closed means out of the scene graph";
    // The dialog is not used after this frame, since closing has taken it out of the scene that
    // held it.
    stepFrames(1);
    // Taps where the button used to be: the touch must reach the layer underneath, and the old
    // button must not count it.
    tap(Dialog::kButton);
    EXPECT_EQ(m_underneath->touches, 1);
    EXPECT_EQ(m_presses, 0);
}

TEST_F(ModalLayerTest, ListensAgainEachTimeItReentersTheScene)
{
    // Keeps the dialog alive while no scene holds it. The matching release comes after it has been
    // added again.
    m_dialog->retain();
    m_dialog->removeFromParent();
    tap(Dialog::kButton);
    EXPECT_EQ(m_underneath->touches, 1);

    director()->getRunningScene()->addChild(m_dialog, 10);
    m_dialog->release();
    tap(Vec2(20, 20));
    // Still 1 from the tap made while the dialog was away, so it swallows touches again after
    // coming back.
    EXPECT_EQ(m_underneath->touches, 1);
}

TEST_F(ModalLayerTest, ClosingFromItsOwnButtonIsSafe)
{
    // The callback runs inside the dialog's own menu's touch handler.
    engine::Menu* menu = nullptr;
    for (engine::Node* child : m_dialog->getChildren())
        menu = dynamic_cast<engine::Menu*>(child);
    ASSERT_NE(menu, nullptr);
    auto* button = dynamic_cast<engine::MenuItem*>(menu->getChildren().at(0));
    // Replaces the counting callback, so this press closes the dialog and leaves m_presses alone.
    button->setCallback([this](engine::Ref* sender) { m_dialog->menuCloseCallBack(sender); });
    tap(Dialog::kButton);
    stepFrames(1);
    // Only the counting layer is left, so the next tap at the same point must reach it.
    EXPECT_EQ(director()->getRunningScene()->getChildrenCount(), 1u);
    tap(Dialog::kButton);
    EXPECT_EQ(m_underneath->touches, 1);
}
