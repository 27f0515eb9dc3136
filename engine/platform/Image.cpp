/*
 * Holds a picture as four bytes a pixel and moves it between memory and PNG files. Loading decodes
 * into a temporary image that replaces this one only on success, so a failed load leaves the old
 * pixels in place.
 */
#include "engine/platform/Image.h"

#include "engine/platform/ImageFile.h"
#include "engine/platform/PngWriter.h"
#include "engine/platform/Renderer.h"

#include <string>

namespace engine {

Image::Image(int width, int height) : m_width(width), m_height(height), m_pixels(size_t(width) * height * 4, 0) {}

bool Image::load(const std::string& path)
{
    ImageFile file;
    if (!file.open(path))
        return false;
    Image decoded(file.getWidth(), file.getHeight());
    const size_t size = decoded.m_pixels.size();
    // Decoding may need scratch room past the last row, so the buffer grows for it and is cut back
    // to the pixels afterwards.
    decoded.m_pixels.resize(Renderer::writerBytes(decoded.m_height, decoded.m_width * 4));
    if (!file.decodeInto(decoded.data(), decoded.getWidth() * 4))
        return false;
    decoded.m_pixels.resize(size);
    *this = std::move(decoded);
    return true;
}

bool Image::savePng(const std::string& path) const
{
    // The first alpha byte below 255 ends the scan and keeps the alpha channel in the file.
    bool opaque = true;
    for (size_t i = 3; i < m_pixels.size() && opaque; i += 4)
        opaque = m_pixels[i] == 255;
    return PngWriter::save(path, m_pixels.data(), m_width, m_height, m_width * 4,
                           opaque ? PngWriter::Layout::OpaqueRgba : PngWriter::Layout::Rgba);
}

uint32_t Image::pixel(int x, int y) const
{
    // x and y must lie inside the image. At width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4
    // = 92.
    const uint8_t* p = m_pixels.data() + (size_t(y) * m_width + x) * 4;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void Image::setPixel(int x, int y, uint32_t rgba)
{
    uint8_t* p = m_pixels.data() + (size_t(y) * m_width + x) * 4;
    p[0] = uint8_t(rgba >> 24);
    p[1] = uint8_t(rgba >> 16);
    p[2] = uint8_t(rgba >> 8);
    p[3] = uint8_t(rgba);
}

} // namespace engine
