#pragma once

#include "engine/base/Vec2.h"

namespace engine {

// The buttons of a desktop player's keyboard or game pad, for the game to give meaning to.
enum class PlayerButton { Primary, Secondary, Pause, Confirm };

// One thing the device reports between frames. Touches carry their position in design points; the
// mouse is the one finger on the desktop.
struct PlatformEvent {
    enum class Type { TouchDown, TouchMove, TouchUp, BackKey, ButtonDown, ButtonUp, Background, Foreground, Quit };

    Type type = Type::TouchDown;
    Vec2 position;
    PlayerButton button = PlayerButton::Primary; // of a button's press or release

    bool operator==(const PlatformEvent& o) const
    {
        return type == o.type && position == o.position && button == o.button;
    }
};

} // namespace engine
