/*
 * Plain colour values that can be built and compared at compile time: 8-bit RGB and RGBA, and a
 * float RGBA that converts to the 8-bit form.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t ar, uint8_t ag, uint8_t ab) : r(ar), g(ag), b(ab) {}
    constexpr bool operator==(Color3B o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(Color3B o) const { return !(*this == o); }

    // Only declared here, because a class is incomplete inside its own body and cannot hold
    // constexpr objects of itself. The inline definitions below let every includer share one copy.
    static const Color3B WHITE, BLACK, GRAY;
};

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t ar, uint8_t ag, uint8_t ab, uint8_t aa) : r(ar), g(ag), b(ab), a(aa) {}
    constexpr Color4B(Color3B c, uint8_t aa) : r(c.r), g(c.g), b(c.b), a(aa) {}
    constexpr bool operator==(Color4B o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(Color4B o) const { return !(*this == o); }
};

// Linear colour with channels in 0..1, used by particles.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color4F() = default;
    constexpr Color4F(float ar, float ag, float ab, float aa) : r(ar), g(ag), b(ab), a(aa) {}
    constexpr Color4B toColor4B() const
    {
        // The cast truncates, so adding 0.5 rounds to nearest: 0.5 gives 128, and 1 gives 255.5,
        // which becomes 255. Clamping first keeps the result within a byte.
        return {uint8_t(clamp(r) * 255 + 0.5f), uint8_t(clamp(g) * 255 + 0.5f), uint8_t(clamp(b) * 255 + 0.5f),
                uint8_t(clamp(a) * 255 + 0.5f)};
    }

private:
    // Not-a-number (a particle value that overflowed) reads as 0 rather than converting undefined.
    static constexpr float clamp(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }
};

} // namespace engine
