/*
 * Paints single animation frames from overlapping translucent shapes, with a soft dot as a
 * separate still picture. The animated effects turn step and count into a progress t that ends at
 * exactly 1, then derive positions, sizes and alpha from it. No state passes between frames:
 * random offsets come from a Dice reseeded identically in each call, so a puff or spark keeps its
 * place in the sequence.
 */
#include "tools/src/EffectPainter.h"

#include "tools/src/Dice.h"

#include <cmath>

namespace assets {

namespace {

constexpr float kPi = 3.14159265f;

} // namespace

Canvas EffectPainter::smoke(int size, int step, int count)
{
    Canvas c(size, size);
    // With four frames t is 0.25, 0.5, 0.75 and 1, so even the first frame has already moved.
    float t = (step + 1.0f) / count;
    float centre = size / 2.0f;
    Dice dice(7);
    const int puffs = 7;
    for (int k = 0; k < puffs; ++k) {
        float angle = 2 * kPi * k / puffs + dice.unit() * 0.5f;
        // Puffs drift outward while shrinking and fading: from t 0.25 to 1 the reach grows from
        // 0.325 to 0.7 of the half-size and alpha falls from 189 to about 69.
        float reach = centre * (0.2f + 0.5f * t);
        float r = centre * (0.3f + 0.15f * dice.unit()) * (1.0f - 0.45f * t);
        uint8_t alpha = uint8_t(230 * (1.0f - 0.7f * t));
        float x = centre + std::cos(angle) * reach, y = centre + std::sin(angle) * reach;
        c.fillCircle(x, y, r, Rgba(200, 200, 210, alpha));
        c.fillCircle(x - r * 0.25f, y - r * 0.25f, r * 0.55f, Rgba(245, 245, 250, alpha));
    }
    return c;
}

Canvas EffectPainter::hitFlash(int size, int step, int count)
{
    Canvas c(size, size);
    float t = (step + 1.0f) / count;
    float centre = size / 2.0f;
    const int rays = 8;
    for (int k = 0; k < rays; ++k) {
        float a = 2 * kPi * k / rays + t * 0.4f;
        float outer = centre * (0.55f + 0.45f * t), inner = centre * 0.15f;
        float spread = 0.18f;
        // A thin triangle with its base near the centre and its tip at the outer radius. The disc
        // drawn afterwards is always wider than the base radius, so it covers where the rays
        // begin.
        c.fillPolygon({centre + std::cos(a - spread) * inner, centre + std::sin(a - spread) * inner,
                       centre + std::cos(a) * outer, centre + std::sin(a) * outer,
                       centre + std::cos(a + spread) * inner, centre + std::sin(a + spread) * inner},
                      Rgba(255, 240, 120, uint8_t(255 * (1.0f - 0.5f * t))));
    }
    c.fillCircle(centre, centre, centre * (0.45f - 0.2f * t), Rgba(255, 255, 255, uint8_t(255 * (1.0f - 0.4f * t))));
    c.fillRing(centre, centre, centre * (0.3f + 0.65f * t), centre * (0.22f + 0.62f * t), Rgba(255, 120, 60, 220));
    return c;
}

Canvas EffectPainter::explosion(int size, int step, int count)
{
    Canvas c(size, size);
    float t = (step + 1.0f) / count;
    float centre = size / 2.0f;
    // The sine makes growth fast at first and slow near the end.
    float grow = std::sin(t * kPi * 0.5f);
    // Full strength up to t 0.6, then a straight fall to zero. Of eight frames, the fifth has
    // about 0.94 and the last is fully transparent.
    float fade = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
    Dice dice(31);
    for (int k = 0; k < 9; ++k) {
        float a = 2 * kPi * k / 9 + dice.unit();
        // The order of dice calls is part of the look: adding or removing one shifts the later
        // blobs and the sparks.
        float d = centre * 0.35f * grow * dice.between(0.5f, 1.0f);
        float r = centre * (0.25f + 0.3f * grow) * dice.between(0.7f, 1.0f);
        Rgba hot = Rgba::hex(0xffd34d).mix(Rgba::hex(0x8a2a1a), t);
        c.fillCircle(centre + std::cos(a) * d, centre + std::sin(a) * d, r, hot.withAlpha(uint8_t(230 * fade)));
    }
    c.fillCircle(centre, centre, centre * 0.35f * (1.0f - t), Rgba(255, 255, 230, uint8_t(255 * fade)));
    for (int k = 0; k < 12; ++k) {
        float a = 2 * kPi * k / 12 + dice.unit() * 0.3f;
        float d = centre * (0.3f + 0.65f * grow);
        c.fillCircle(centre + std::cos(a) * d, centre + std::sin(a) * d, size / 40.0f + 1,
                     Rgba(255, 240, 160, uint8_t(255 * fade)));
    }
    return c;
}

Canvas EffectPainter::softDot(int size)
{
    Canvas c(size, size);
    float centre = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre) / centre;
            // Pixels at or beyond the radius are cut off first, since a negative base would make
            // pow return NaN. Halfway out, 0.75 to the power 1.5 gives alpha 166.
            float a = d >= 1.0f ? 0.0f : std::pow(1.0f - d * d, 1.5f);
            c.set(x, y, Rgba(255, 255, 255, uint8_t(std::lround(255 * a))));
        }
    return c;
}

} // namespace assets
