#pragma once

#include "engine/platform/PlatformEvent.h"

#include <optional>
#include <vector>

// The desktop's keys and game pads play as a finger would: a button held is a touch held on the
// screen's button it stands for, so the game's rules and a recording see only touches. Primary is
// jump during a run and the screen's main button otherwise; secondary is spin; pause is the pause
// button, and back to the game on the pause screen; confirm is the screen's main button. One finger
// serves the buttons and the mouse: a new press lifts the one held.
class PlayerButtons {
public:
    // The events with each button's press and release replaced by the touches it makes.
    std::vector<engine::PlatformEvent> touchesFor(const std::vector<engine::PlatformEvent>& events);

private:
    std::optional<engine::Vec2> pointFor(engine::PlayerButton button) const;
    void lift(std::vector<engine::PlatformEvent>& out);

    std::optional<engine::PlayerButton> m_held;
    engine::Vec2 m_heldAt;
    bool m_mouseDown = false;
};
