#pragma once

#include <cstdint>

namespace assets {

// A fixed-seed random source for textures: the same seed gives the same art on every machine.
class Dice {
public:
    explicit Dice(uint32_t seed) : m_state(seed ? seed : 1u) {}

    // Uniform in [0, 1).
    float unit()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return float(m_state >> 8) / float(1u << 24);
    }
    float between(float low, float high) { return low + (high - low) * unit(); }

private:
    uint32_t m_state;
};

} // namespace assets
