#pragma once

#include "tools/src/Canvas.h"

namespace assets {

class TextPainter;

// The tower's inside, drawn by code: walls, floors, spikes, pillars and the ornaments on the walls.
// Sizes are in device pixels; the game shows them at half that many points.
class SceneryPainter {
public:
    static Canvas plankWall(int width, int height);
    static Canvas stoneWall(int width, int height);
    static Canvas floorBeam(int width, int height);
    static Canvas spikeWall(int width, int height);
    static Canvas column(int width, int height, Rgba base);
    static Canvas bracket(int width, int height);
    static Canvas pilaster(int width, int height, Rgba base);
    static Canvas lantern(int width, int height);
    static Canvas scroll(int width, int height, TextPainter& brush);
    static Canvas roundWindow(int width, int height);
    static Canvas shoji(int width, int height);
    static Canvas banner(int width, int height, TextPainter& brush);
    static Canvas stoneLantern(int width, int height);
    static Canvas gong(int width, int height);
    static Canvas latticeWindow(int width, int height);
};

} // namespace assets
