/*
 * Fits a frame into a window, then maps points between the two; toFrame and toWindow undo each
 * other up to float rounding.
 */
#include "engine/platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::fit(Size frame, Size window)
{
    Letterbox box;
    box.frame = frame;
    if (frame.width <= 0 || frame.height <= 0 || window.width <= 0 || window.height <= 0)
        return box;
    // The smaller ratio fits both sides: a 100 x 200 frame in a 300 x 400 window scales by 2 to
    // 200 x 400, placed at x = 50, y = 0.
    const float scale = std::min(window.width / frame.width, window.height / frame.height);
    // A very thin frame could round to 0, which toFrame could not divide by.
    box.width = std::clamp(int(std::lround(frame.width * scale)), 1, int(window.width));
    box.height = std::clamp(int(std::lround(frame.height * scale)), 1, int(window.height));
    box.x = (int(window.width) - box.width) / 2;
    box.y = (int(window.height) - box.height) / 2;
    return box;
}

Vec2 Letterbox::toFrame(Vec2 p) const
{
    // The box is empty when fit was given an empty frame or window.
    if (width <= 0 || height <= 0)
        return p;
    return Vec2((p.x - float(x)) * frame.width / float(width), (p.y - float(y)) * frame.height / float(height));
}

Vec2 Letterbox::toWindow(Vec2 p) const
{
    if (frame.width <= 0 || frame.height <= 0)
        return p;
    return Vec2(float(x) + p.x * float(width) / frame.width, float(y) + p.y * float(height) / frame.height);
}

} // namespace engine
