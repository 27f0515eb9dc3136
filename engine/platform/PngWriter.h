#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Rows of pixels saved as a PNG file, for screenshots: written whole or not at all (a file cut short is
// removed), deflated at the fastest level with rows unfiltered, so that a frame is saved in a few
// milliseconds rather than tens; its flat colours still pack well.
class PngWriter {
public:
    enum class Layout
    {
        Rgba,       // straight-alpha RGBA8, the alpha kept
        OpaqueRgba, // RGBA8 whose alpha is all 255: saved without it
        Xrgb,       // 32-bit 0xXXRRGGBB words in the machine's order (the renderer's frame): saved as RGB
    };

    // Rows top first, pitch bytes apart. False (and one log line) when it cannot be saved.
    static bool save(const std::string& path, const uint8_t* pixels, int width, int height, int pitch, Layout layout);
};

} // namespace engine
