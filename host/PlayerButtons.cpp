/*
 * Turns button presses into touches at the on-screen button each stands for, and passes mouse
 * touches and other events through in order. A single touch is held at a time: touchesFor() lifts
 * it before putting a new one down, whether that comes from another button or the mouse. What is
 * held outlasts the call, so the release may come in a later batch.
 */
#include "host/PlayerButtons.h"

#include "Classes/Screens/Screen.h"
#include "engine/scene/Director.h"
#include "host/ScreenButtons.h"

using engine::PlatformEvent;
using engine::PlayerButton;
using Type = PlatformEvent::Type;

std::vector<PlatformEvent> PlayerButtons::touchesFor(const std::vector<PlatformEvent>& events)
{
    std::vector<PlatformEvent> out;
    for (const PlatformEvent& e : events) {
        switch (e.type) {
        case Type::ButtonDown:
            // The mouse has the finger: the press is dropped, and its release later finds nothing
            // held and adds nothing.
            if (m_mouseDown)
                break;
            lift(out);
            if (const std::optional<engine::Vec2> at = pointFor(e.button)) {
                m_held = e.button;
                m_heldAt = *at;
                out.push_back({Type::TouchDown, *at});
            }
            break;
        case Type::ButtonUp:
            if (m_held == e.button)
                lift(out);
            break;
        case Type::TouchDown:
            lift(out);
            m_mouseDown = true;
            out.push_back(e);
            break;
        case Type::TouchUp:
            m_mouseDown = false;
            out.push_back(e);
            break;
        default:
            out.push_back(e);
            break;
        }
    }
    return out;
}

std::optional<engine::Vec2> PlayerButtons::pointFor(PlayerButton button) const
{
    const Screen screen = screenOf(engine::Director::getInstance()->getRunningScene());
    switch (button) {
    case PlayerButton::Primary:
        if (const std::optional<engine::Vec2> jump = ScreenButtons::jump(screen))
            return jump;
        return ScreenButtons::main(screen);
    case PlayerButton::Secondary:
        return ScreenButtons::spin(screen);
    case PlayerButton::Pause:
        if (const std::optional<engine::Vec2> pause = ScreenButtons::pause(screen))
            return pause;
        // Without a pause button, a game screen gets its main button pressed; elsewhere the key
        // does nothing.
        return screen.kind == ScreenKind::Game ? ScreenButtons::main(screen) : std::nullopt;
    case PlayerButton::Confirm:
        return ScreenButtons::main(screen);
    }
    return std::nullopt;
}

void PlayerButtons::lift(std::vector<PlatformEvent>& out)
{
    if (!m_held)
        return;
    // Lifted where it was put down, even if the screen has changed since the press.
    out.push_back({Type::TouchUp, m_heldAt});
    m_held.reset();
}
