#pragma once

#include "tools/src/Canvas.h"

namespace assets {

// Full-screen backgrounds and the layered title scenery. Sizes in device pixels.
class BackdropPainter {
public:
    static Canvas duskSky(int width, int height);
    static Canvas ground(int width, int height);
    static Canvas pagoda(int width, int height);
    static Canvas pagodaTop(int width, int height);
    static Canvas bamboo(int width, int height);
    static Canvas sunburst(int width, int height);
    static Canvas panel(int width, int height, Rgba fill, Rgba border);
    static Canvas shade(int width, int height);
};

} // namespace assets
