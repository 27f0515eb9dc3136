#pragma once

#include "tools/src/Canvas.h"

namespace assets {

// Frames of the short effects, drawn by code so each frame grows smoothly from the one before.
// step runs from 0 to count − 1; sizes are in device pixels.
class EffectPainter {
public:
    // The puff the fighter leaves when it spins round its floor.
    static Canvas smoke(int size, int step, int count);
    // The white flash of a fighter caught by an enemy.
    static Canvas hitFlash(int size, int step, int count);
    // A burst of fire and sparks.
    static Canvas explosion(int size, int step, int count);
    // A soft round dot, white so the particle colours tint it.
    static Canvas softDot(int size);
};

} // namespace assets
