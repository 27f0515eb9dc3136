/*
 * A small colour value with 8 bits per channel, used by copy. Shading goes through mix, so lighter
 * and darker share its clamping and rounding.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace assets {

// One pixel, straight (not premultiplied) alpha.
struct Rgba {
    // The default is fully transparent black, whereas the three-argument constructor gives an
    // opaque colour.
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Rgba() = default;
    constexpr Rgba(uint8_t ar, uint8_t ag, uint8_t ab, uint8_t aa = 255) : r(ar), g(ag), b(ab), a(aa) {}

    // 0xRRGGBB, opaque.
    static constexpr Rgba hex(uint32_t rgb) { return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255}; }

    constexpr Rgba withAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }

    // t = 0 gives this colour, t = 1 gives other.
    Rgba mix(Rgba other, float t) const
    {
        t = std::clamp(t, 0.0f, 1.0f);
        // The difference is computed as int, so it may be negative, and 0.5 rounds to nearest:
        // from 10 to 20 at t = 0.25 gives 13.
        auto lerp = [t](uint8_t x, uint8_t y) { return uint8_t(x + (y - x) * t + 0.5f); };
        return {lerp(r, other.r), lerp(g, other.g), lerp(b, other.b), lerp(a, other.a)};
    }

    // The target takes this colour's alpha, so shading leaves transparency unchanged.
    Rgba lighter(float t) const { return mix(Rgba(255, 255, 255, a), t); }
    Rgba darker(float t) const { return mix(Rgba(0, 0, 0, a), t); }

    constexpr bool operator==(Rgba o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(Rgba o) const { return !(*this == o); }
};

} // namespace assets
