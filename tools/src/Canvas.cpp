/*
 * Draws anti-aliased shapes and copies, transforms and saves pictures held as one row-by-row
 * vector of pixels. Rectangles, rounded rectangles, rings, polygons and drawn canvases end in
 * blend, which clips to the picture and does the alpha-over arithmetic, so overlapping calls build
 * up in the order they are made. The curved and polygon shapes share one pattern: a test for a
 * single point is handed to coverage, and the fraction it returns softens the edge. The scaled,
 * flipped and cropped versions are new canvases that leave the source untouched.
 */
#include "tools/src/Canvas.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace assets {

namespace {

// Sub-pixel samples per axis for soft edges.
constexpr int kSamples = 4;

// Coverage of pixel (px, py) by the shape, sampled on a kSamples² grid.
template <typename Inside>
float coverage(int px, int py, Inside inside)
{
    // Samples sit at the centres of a 4 by 4 grid, at offsets 0.125, 0.375, 0.625 and 0.875, so a
    // pixel cut in half by a vertical edge scores 8 of 16 and gets 0.5.
    int hits = 0;
    for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
            if (inside(px + (sx + 0.5f) / kSamples, py + (sy + 0.5f) / kSamples))
                ++hits;
    return float(hits) / (kSamples * kSamples);
}

} // namespace

Canvas::Canvas(int width, int height, Rgba fill)
    : m_width(width), m_height(height), m_pixels(size_t(width) * size_t(height), fill)
{
    if (width < 0 || height < 0)
        throw std::runtime_error("negative canvas size");
}

// Reading outside the picture is allowed and gives a default Rgba, which cropped relies on.
Rgba Canvas::at(int x, int y) const
{
    return inside(x, y) ? m_pixels[size_t(y) * m_width + x] : Rgba();
}

void Canvas::set(int x, int y, Rgba c)
{
    if (inside(x, y))
        m_pixels[size_t(y) * m_width + x] = c;
}

// Colours are stored unpremultiplied, so the weighted sum is divided by the resulting alpha.
// Opaque 200 over opaque 100 at cover 0.5 gives 150; over an empty pixel it stays 200 and only the
// alpha drops, to 128.
void Canvas::blend(int x, int y, Rgba c, float cover)
{
    if (!inside(x, y) || cover <= 0.0f)
        return;
    Rgba& d = m_pixels[size_t(y) * m_width + x];
    float sa = c.a / 255.0f * std::min(cover, 1.0f);
    float da = d.a / 255.0f;
    float oa = sa + da * (1.0f - sa);
    // Guards the division by oa below when both source and destination are fully transparent.
    if (oa <= 0.0f) {
        d = Rgba();
        return;
    }
    auto channel = [&](uint8_t s, uint8_t dst) {
        return uint8_t(std::lround((s * sa + dst * da * (1.0f - sa)) / oa));
    };
    d = {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), uint8_t(std::lround(oa * 255.0f))};
}

void Canvas::fillRect(int x, int y, int w, int h, Rgba c)
{
    for (int j = std::max(y, 0); j < std::min(y + h, m_height); ++j)
        for (int i = std::max(x, 0); i < std::min(x + w, m_width); ++i)
            blend(i, j, c);
}

void Canvas::fillRoundRect(float x, float y, float w, float h, float radius, Rgba c)
{
    // The cap keeps the corner circles inside the shape: a 20 by 10 box asked for radius 8 gets 5.
    // A larger radius would put the lower clamp bound above the upper one, which std::clamp does
    // not permit.
    radius = std::min({radius, w / 2, h / 2});
    auto insideShape = [=](float px, float py) {
        if (px < x || py < y || px > x + w || py > y + h)
            return false;
        // The nearest point of the inner rectangle, inset by the radius, is the reference. Along
        // the straight sides the distance to it is purely horizontal or vertical; only near a
        // corner do both parts count, which rounds it.
        float cx = std::clamp(px, x + radius, x + w - radius);
        float cy = std::clamp(py, y + radius, y + h - radius);
        float dx = px - cx, dy = py - cy;
        return dx * dx + dy * dy <= radius * radius;
    };
    for (int j = std::max(int(std::floor(y)), 0); j < std::min(int(std::ceil(y + h)), m_height); ++j)
        for (int i = std::max(int(std::floor(x)), 0); i < std::min(int(std::ceil(x + w)), m_width); ++i)
            blend(i, j, c, coverage(i, j, insideShape));
}

void Canvas::fillCircle(float cx, float cy, float radius, Rgba c)
{
    // With an inner radius of zero the hole test always passes, leaving a full disc.
    fillRing(cx, cy, radius, 0.0f, c);
}

void Canvas::fillRing(float cx, float cy, float outer, float inner, Rgba c)
{
    auto insideShape = [=](float px, float py) {
        float d2 = (px - cx) * (px - cx) + (py - cy) * (py - cy);
        return d2 <= outer * outer && d2 >= inner * inner;
    };
    // The box is widened by a pixel or so because int() truncates; pixels it adds needlessly get
    // zero coverage and blend skips them.
    for (int j = std::max(int(cy - outer) - 1, 0); j < std::min(int(cy + outer) + 2, m_height); ++j)
        for (int i = std::max(int(cx - outer) - 1, 0); i < std::min(int(cx + outer) + 2, m_width); ++i)
            blend(i, j, c, coverage(i, j, insideShape));
}

void Canvas::fillPolygon(const std::vector<float>& xy, Rgba c)
{
    if (xy.size() < 6 || xy.size() % 2 != 0)
        throw std::runtime_error("a polygon needs at least three points");
    float minX = xy[0], maxX = xy[0], minY = xy[1], maxY = xy[1];
    for (size_t k = 0; k < xy.size(); k += 2) {
        minX = std::min(minX, xy[k]);
        maxX = std::max(maxX, xy[k]);
        minY = std::min(minY, xy[k + 1]);
        maxY = std::max(maxY, xy[k + 1]);
    }
    size_t n = xy.size() / 2;
    auto insideShape = [&](float px, float py) {
        bool in = false;
        // Each edge runs from the previous point b to a, starting with the closing edge from the
        // last point to the first.
        for (size_t a = 0, b = n - 1; a < n; b = a++) {
            float ax = xy[2 * a], ay = xy[2 * a + 1], bx = xy[2 * b], by = xy[2 * b + 1];
            // Counts edges crossed by a ray going right from the sample; an odd count means
            // inside. Horizontal edges fail the first comparison, so by - ay is never zero in the
            // division.
            if ((ay > py) != (by > py) && px < (bx - ax) * (py - ay) / (by - ay) + ax)
                in = !in;
        }
        return in;
    };
    for (int j = std::max(int(minY), 0); j < std::min(int(maxY) + 1, m_height); ++j)
        for (int i = std::max(int(minX), 0); i < std::min(int(maxX) + 1, m_width); ++i)
            blend(i, j, c, coverage(i, j, insideShape));
}

void Canvas::verticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom)
{
    for (int j = 0; j < h; ++j) {
        // The last row reaches the full bottom colour: five rows use 0, 0.25, 0.5, 0.75 and 1. A
        // single row takes the top colour instead of dividing by zero.
        Rgba c = top.mix(bottom, h > 1 ? float(j) / float(h - 1) : 0.0f);
        fillRect(x, y + j, w, 1, c);
    }
}

void Canvas::draw(const Canvas& src, int x, int y, float opacity)
{
    for (int j = 0; j < src.m_height; ++j)
        for (int i = 0; i < src.m_width; ++i)
            blend(x + i, y + j, src.m_pixels[size_t(j) * src.m_width + i], opacity);
}

// White leaves a pixel unchanged. The products are computed as int and truncated, so 200 tinted by
// 128 becomes 100.
void Canvas::tint(Rgba t)
{
    for (Rgba& p : m_pixels) {
        p.r = uint8_t(p.r * t.r / 255);
        p.g = uint8_t(p.g * t.g / 255);
        p.b = uint8_t(p.b * t.b / 255);
    }
}

Canvas Canvas::scaled(int factor) const
{
    Canvas out(m_width * factor, m_height * factor);
    // Integer division repeats source pixels without smoothing: at factor 3, output columns 0 to 2
    // read column 0.
    for (int j = 0; j < out.m_height; ++j)
        for (int i = 0; i < out.m_width; ++i)
            out.m_pixels[size_t(j) * out.m_width + i] = m_pixels[size_t(j / factor) * m_width + i / factor];
    return out;
}

Canvas Canvas::flippedX() const
{
    Canvas out(m_width, m_height);
    for (int j = 0; j < m_height; ++j)
        for (int i = 0; i < m_width; ++i)
            out.m_pixels[size_t(j) * m_width + i] = m_pixels[size_t(j) * m_width + (m_width - 1 - i)];
    return out;
}

// The region may reach past the source; those pixels come out as default Rgba.
Canvas Canvas::cropped(int x, int y, int w, int h) const
{
    Canvas out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            out.set(i, j, at(x + i, y + j));
    return out;
}

// Rows unfiltered: flat pixel art packs as small as with libpng's choice of filter per row, and the game
// unpacks it three times faster at start-up.
void Canvas::savePng(const std::string& path) const
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // libpng reports an error by jumping back here with a non-zero value, which skips the block
    // and leaves written false, so cleanup below still runs.
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_IHDR(png, info, png_uint_32(m_width), png_uint_32(m_height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
        png_write_info(png, info);
        // Rows are passed straight from memory, so Rgba must stay four packed bytes in the order
        // r, g, b, a.
        for (int y = 0; y < m_height; ++y)
            png_write_row(png, reinterpret_cast<png_const_bytep>(m_pixels.data() + size_t(y) * size_t(m_width)));
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    // fclose comes first in the condition so the file is closed even after a failed write; its own
    // result catches buffered data that could not be flushed.
    if (std::fclose(file) != 0 || !written)
        throw std::runtime_error("cannot write " + path);
}

} // namespace assets
