#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

class Image;

enum class BlendMode { Alpha, Additive };

// One corner of a quad: position in design points, texture coordinate in 0..1, tint with opacity.
struct Vertex {
    Vec2 position;
    float u = 0, v = 0;
    Color4B color;
};

using TextureHandle = void*;

// What the scene graph draws into. Quads arrive in draw order; corners are bottom-left, bottom-right,
// top-left, top-right of the (possibly rotated, flipped) quad. A null texture draws a solid colour.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Writes a new texture's pixels where they live: straight-alpha RGBA8 rows, top row first, pitch
    // bytes apart, in writerBytes of memory. False when it cannot; the texture is then not made.
    using PixelWriter = std::function<bool(uint8_t* pixels, int pitch)>;
    // The rows and a byte more for each: a picture's rows are inflated in place, each behind a byte of
    // its own, then moved up into their places (ImageFile).
    static size_t writerBytes(int height, int pitch) { return (size_t(pitch) + 1) * size_t(height); }

    // Null when the texture cannot be made or written.
    virtual TextureHandle createTexture(int width, int height, const PixelWriter& write) = 0;
    TextureHandle createTexture(const Image& image);
    virtual void destroyTexture(TextureHandle texture) = 0;

    // designSize: the visible area in points that the frame maps onto.
    virtual void beginFrame(float designWidth, float designHeight) = 0;
    virtual void drawQuad(TextureHandle texture, const Vertex (&corners)[4], BlendMode blend) = 0;
    virtual void endFrame() = 0;

    // The last finished frame's pixels; false where the renderer keeps none.
    virtual bool readPixels(Image& out) = 0;

    // False while frames are laid out without being rasterised: textures need no pixels then.
    virtual bool drawsPixels() const { return true; }
};

} // namespace engine
