#pragma once

#include "engine/base/Vec2.h"

namespace engine {

// One thing the device reports between frames. Touches carry their position in design points; the
// mouse is the one finger on the desktop.
struct PlatformEvent {
    enum class Type { TouchDown, TouchMove, TouchUp, BackKey, Background, Foreground, Quit };

    Type type = Type::TouchDown;
    Vec2 position;

    bool operator==(const PlatformEvent& o) const { return type == o.type && position == o.position; }
};

} // namespace engine
