#include "engine/platform/ImageFile.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_image.h>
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
    if (m_other) {
        SDL_FreeSurface(m_other);
        m_other = nullptr;
    }
}

bool ImageFile::open(const std::string& path)
{
    close();
    m_path = path;
    m_width = m_height = 0;
    if (isPng(path)) {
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
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        log("cannot load image %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    m_other = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!m_other) {
        log("cannot convert image %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    m_width = m_other->w;
    m_height = m_other->h;
    if (m_width <= 0 || m_height <= 0 || m_width > int(kMaxSide) || m_height > int(kMaxSide)) {
        // SDL2_image gives some broken files (XCF) an empty picture.
        log("cannot load image %s: %d x %d pixels is no picture", path.c_str(), m_width, m_height);
        close();
        m_width = m_height = 0;
        return false;
    }
    return true;
}

bool ImageFile::decodeInto(uint8_t* pixels, int pitch)
{
    if (m_png) {
        auto* image = static_cast<png_image*>(m_png);
        const bool ok = png_image_finish_read(image, nullptr, pixels, pitch, nullptr) != 0;
        if (!ok)
            log("cannot load image %s: %s", m_path.c_str(), image->message);
        close(); // libpng's reader is done either way
        return ok;
    }
    if (!m_other)
        return false;
    for (int y = 0; y < m_other->h; ++y)
        std::memcpy(pixels + size_t(y) * size_t(pitch),
                    static_cast<const uint8_t*>(m_other->pixels) + size_t(y) * size_t(m_other->pitch),
                    size_t(m_other->w) * 4);
    close();
    return true;
}

} // namespace engine
