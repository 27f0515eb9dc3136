#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

// Where a frame shows in a window of another size: scaled by one factor to the largest size of its shape
// that fits, centred on whole pixels, the rest of the window left to bars. Points are in the window's
// and the frame's own pixels, y down, as devices report them.
struct Letterbox {
    Size frame;
    // The frame's place in the window.
    int x = 0, y = 0, width = 0, height = 0;

    static Letterbox fit(Size frame, Size window);

    Vec2 toFrame(Vec2 windowPoint) const;
    Vec2 toWindow(Vec2 framePoint) const;

    bool operator==(const Letterbox& o) const
    {
        return frame == o.frame && x == o.x && y == o.y && width == o.width && height == o.height;
    }
    bool operator!=(const Letterbox& o) const { return !(*this == o); }
};

} // namespace engine
