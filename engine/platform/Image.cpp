#include "engine/platform/Image.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

Image::Image(int width, int height) : m_width(width), m_height(height), m_pixels(size_t(width) * height * 4, 0) {}

bool Image::load(const std::string& path)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        log("cannot load image %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log("cannot convert image %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    *this = Image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(m_pixels.data() + size_t(y) * m_width * 4, static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    size_t(m_width) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

bool Image::savePng(const std::string& path) const
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(m_pixels.data()), m_width, m_height,
                                                              32, m_width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        log("cannot save image %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok)
        log("cannot save image %s: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

uint32_t Image::pixel(int x, int y) const
{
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
