#include "engine/platform/ImageFile.h"

#include "engine/base/Log.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

bool isPng(const std::string& path)
{
    unsigned char signature[8] = {};
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    const size_t n = std::fread(signature, 1, sizeof signature, file);
    std::fclose(file);
    return n == sizeof signature && png_sig_cmp(signature, 0, sizeof signature) == 0;
}

// Walks a PNG's chunks to its end marker without decoding anything, so that a file cut short is found
// when it is opened, not only when its pixels are first needed.
bool pngEndsWhole(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    bool whole = false;
    long at = 8;
    for (;;) {
        unsigned char header[8];
        if (std::fseek(file, at, SEEK_SET) != 0 || std::fread(header, 1, sizeof header, file) != sizeof header)
            break;
        const unsigned long length = (unsigned long)header[0] << 24 | (unsigned long)header[1] << 16 |
                                     (unsigned long)header[2] << 8 | header[3];
        if (std::memcmp(header + 4, "IEND", 4) == 0) {
            whole = true;
            break;
        }
        if (length > 0x7fffffffUL)
            break;
        at += 12 + long(length); // length, type, data, checksum
    }
    std::fclose(file);
    return whole;
}

} // namespace

ImageFile::~ImageFile()
{
    close();
}

void ImageFile::close()
{
    if (m_png) {
        auto* image = static_cast<png_image*>(m_png);
        png_image_free(image);
        delete image;
        m_png = nullptr;
    }
}

bool ImageFile::open(const std::string& path)
{
    close();
    m_path = path;
    m_width = m_height = 0;
    // The game's pictures are PNG. SDL2_image's readers of the other formats it would guess at lose
    // memory (SVG), make empty pictures (XCF) or ask for petabytes (XCF) on broken files.
    if (!isPng(path)) {
        log("cannot load image %s: it is no PNG file", path.c_str());
        return false;
    }
    if (!pngEndsWhole(path)) {
        log("cannot load image %s: the file ends before its last chunk", path.c_str());
        return false;
    }
    auto* image = new png_image();
    image->version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(image, path.c_str())) {
        log("cannot load image %s: %s", path.c_str(), image->message);
        png_image_free(image);
        delete image;
        return false;
    }
    image->format = PNG_FORMAT_RGBA;
    m_png = image;
    if (image->width > kMaxSide || image->height > kMaxSide) {
        // A broken header would have the game fill gigabytes for one picture.
        log("cannot load image %s: %u x %u pixels is no picture", path.c_str(), image->width, image->height);
        close();
        return false;
    }
    m_width = int(image->width);
    m_height = int(image->height);
    return true;
}

bool ImageFile::decodeInto(uint8_t* pixels, int pitch)
{
    if (!m_png)
        return false;
    auto* image = static_cast<png_image*>(m_png);
    const bool ok = png_image_finish_read(image, nullptr, pixels, pitch, nullptr) != 0;
    if (!ok)
        log("cannot load image %s: %s", m_path.c_str(), image->message);
    close(); // libpng's reader is done either way
    return ok;
}

} // namespace engine
