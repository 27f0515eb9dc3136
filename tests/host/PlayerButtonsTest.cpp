#include "../game/RunFixture.h"

#include "Classes/Screens/ClearLayer.h"
#include "Classes/Screens/PauseLayer.h"
#include "Classes/Screens/TitleLayer.h"
#include "Classes/Utils/GameClock.h"
#include "host/PlayerButtons.h"

#include <gtest/gtest.h>

#include <vector>

using engine::PlatformEvent;
using engine::PlayerButton;
using Type = PlatformEvent::Type;

// The desktop's keys and pads on the headless director: each press reaches the game as a touch on the
// button it stands for, delivered as the launcher delivers the window's events.
class PlayerButtonsTest : public RunFixture {
protected:
    // Presses and releases the button before the next frame; returns the touches it made.
    std::vector<PlatformEvent> press(PlayerButton button, int frames = 1)
    {
        std::vector<PlatformEvent> touches = deliver({{Type::ButtonDown, {}, button}, {Type::ButtonUp, {}, button}});
        stepFrames(frames);
        return touches;
    }
    std::vector<PlatformEvent> deliver(const std::vector<PlatformEvent>& events)
    {
        const std::vector<PlatformEvent> touches = m_buttons.touchesFor(events);
        for (const PlatformEvent& touch : touches) {
            if (touch.type == Type::TouchDown)
                touchDown(touch.position);
            else if (touch.type == Type::TouchUp)
                touchUp(touch.position);
        }
        return touches;
    }
    void waitFor(const std::function<bool()>& shown, int frames = 300)
    {
        for (int i = 0; i < frames && !shown(); ++i)
            stepFrames(1);
        ASSERT_TRUE(shown());
    }

    PlayerButtons m_buttons;
};

TEST_F(PlayerButtonsTest, ConfirmAndTheControlsPlayFromTheTitleToTheResultAndRetry)
{
    GameClock::startAt(kSeed);
    director()->runWithScene(TitleLayer::scene());
    stepFrames(2);
    press(PlayerButton::Confirm);
    waitFor([&] { return shownLayer<GameScene>() != nullptr && !director()->isTransitioning(); });
    EXPECT_FALSE(scene()->getIsGameStart());

    press(PlayerButton::Confirm); // the prompt's tap
    ASSERT_TRUE(scene()->getIsGameStart());

    // A jump is a tap on the jump button, as a recording keeps it.
    const std::vector<PlatformEvent> jump = press(PlayerButton::Primary, 30);
    ASSERT_EQ(jump.size(), 2u);
    EXPECT_EQ(jump[0], (PlatformEvent{Type::TouchDown, jumpButton()}));
    EXPECT_EQ(jump[1], (PlatformEvent{Type::TouchUp, jumpButton()}));
    EXPECT_EQ(press(PlayerButton::Secondary, 0).front().position, spinButton());

    // Pause opens the pause screen; pressed again it goes back to the game.
    press(PlayerButton::Pause);
    ASSERT_NE(scene()->getChildByTag(GameScene::kTagPauseLayer), nullptr);
    EXPECT_TRUE(press(PlayerButton::Secondary).empty()) << "no spin under the pause screen";
    press(PlayerButton::Pause, 30);
    EXPECT_EQ(scene()->getChildByTag(GameScene::kTagPauseLayer), nullptr);

    // Spins under the floor and drops until the fighter hangs beneath the bottom one, over the spikes.
    for (int i = 0; i < 60 && gameLayer()->getDeath() == GameLayer::Death::None; ++i)
        press(i % 2 ? PlayerButton::Primary : PlayerButton::Secondary, 40);
    ASSERT_NE(gameLayer()->getDeath(), GameLayer::Death::None);
    waitFor([&] { return shownLayer<ClearLayer>() != nullptr && !director()->isTransitioning(); }, 600);

    press(PlayerButton::Primary); // the result's main button: retry
    waitFor([&] { return shownLayer<GameScene>() != nullptr; });
}

TEST_F(PlayerButtonsTest, OneFingerServesTheButtonsAndTheMouse)
{
    startRun();
    const engine::Vec2 mouse(10, 10);
    const std::vector<PlatformEvent> touches = deliver({
        {Type::ButtonDown, {}, PlayerButton::Primary},
        {Type::TouchDown, mouse},                       // the mouse lifts the held button first
        {Type::ButtonDown, {}, PlayerButton::Secondary}, // while the mouse is down: nothing
        {Type::ButtonUp, {}, PlayerButton::Primary},     // already lifted
        {Type::TouchUp, mouse},
        {Type::ButtonUp, {}, PlayerButton::Secondary},   // never pressed
    });
    EXPECT_EQ(touches, (std::vector<PlatformEvent>{{Type::TouchDown, jumpButton()},
                                                   {Type::TouchUp, jumpButton()},
                                                   {Type::TouchDown, mouse},
                                                   {Type::TouchUp, mouse}}));
}
