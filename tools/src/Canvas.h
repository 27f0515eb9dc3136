#pragma once

#include "tools/src/Rgba.h"

#include <string>
#include <vector>

namespace assets {

// An RGBA picture in device pixels, origin top-left, y down (as in the PNG files).
// Shapes are drawn with soft edges so code-drawn art scales and blends cleanly.
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Rgba fill = {});

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width == 0 || m_height == 0; }

    Rgba at(int x, int y) const;
    void set(int x, int y, Rgba c);
    // Alpha-over of c onto the pixel, c's alpha scaled by coverage 0..1.
    void blend(int x, int y, Rgba c, float coverage = 1.0f);

    void fillRect(int x, int y, int w, int h, Rgba c);
    void fillRoundRect(float x, float y, float w, float h, float radius, Rgba c);
    void fillCircle(float cx, float cy, float radius, Rgba c);
    void fillRing(float cx, float cy, float outer, float inner, Rgba c);
    // Convex or concave polygon, even-odd rule, points in pixels.
    void fillPolygon(const std::vector<float>& xy, Rgba c);
    void verticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom);

    // Draws src with its top-left corner at (x, y), alpha-over.
    void draw(const Canvas& src, int x, int y, float opacity = 1.0f);
    // Multiplies every pixel's colour by tint (alpha kept).
    void tint(Rgba tint);

    Canvas scaled(int factor) const;
    Canvas flippedX() const;
    Canvas cropped(int x, int y, int w, int h) const;

    // Throws std::runtime_error on failure.
    void savePng(const std::string& path) const;

    const std::vector<Rgba>& pixels() const { return m_pixels; }

private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    int m_width = 0;
    int m_height = 0;
    std::vector<Rgba> m_pixels;
};

} // namespace assets
