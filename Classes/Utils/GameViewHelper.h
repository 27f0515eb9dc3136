#pragma once

#include "engine/base/Vec2.h"

namespace engine {
class Label;
} // namespace engine

// Numbers the screens lay themselves out with. The scale factors are worked out on first use and kept
// for the rest of the process.
class GameViewHelper
{
public:
    GameViewHelper() = delete;

    // How far a background drawn for 320 × 480 (upright) or 480 × 320 must stretch to fill the window.
    static engine::Vec2 getBGScaleRate();
    // The height kept free for an advertising banner.
    static float getAdHeight();
    // Strictly taller than wide; a square display counts as landscape.
    static bool isOrientationPortrait();
    // Scene points per device pixel, horizontally and vertically.
    static engine::Vec2 getNativeScreenScale();
    // Gives the label a new font size, cut to whole points.
    static void changeLabelTTFFontSize(engine::Label* label, float size);

    // Forgets the kept factors, as a new launch would. For tests.
    static void reset();

private:
    // (0, 0) until worked out.
    static engine::Vec2 s_bgScaleRate;
    static engine::Vec2 s_nativeScreenScale;
};
