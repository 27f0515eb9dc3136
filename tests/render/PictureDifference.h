#pragma once

#include "engine/platform/Image.h"

#include <string>

// A picture drawn now against its reviewed copy in git, with the tolerance every picture test states:
// at most one pixel in kPixelsPerOff may differ at all. The game draws the same bytes in every build
// (debug, release, asan) on the same libraries, so anything more is drift: a sprite missing or moved,
// other text, another colour, a fade one step off.
class PictureDifference {
public:
    static constexpr int kPixelsPerOff = 10000;

    PictureDifference(const engine::Image& actual, const engine::Image& expected);

    bool withinTolerance() const;
    // "120 of 153600 pixels differ (15 may), the worst by 200 in a channel"
    std::string describe() const;

private:
    bool m_sizesDiffer = false;
    int m_pixels = 0;
    int m_off = 0;
    int m_worst = 0;
};
