#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Straight-alpha RGBA8 pixels, top row first.
class Image {
public:
    Image() = default;
    Image(int width, int height);

    // PNG files; needs no display. False (and one log line) on failure.
    bool load(const std::string& path);
    bool savePng(const std::string& path) const;

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    bool empty() const { return m_pixels.empty(); }
    uint8_t* data() { return m_pixels.data(); }
    const uint8_t* data() const { return m_pixels.data(); }
    uint32_t pixel(int x, int y) const; // 0xRRGGBBAA
    void setPixel(int x, int y, uint32_t rgba);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
};

} // namespace engine
