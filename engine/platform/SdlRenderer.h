#pragma once

#include "engine/base/Size.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/WindowSurface.h"

#include <SDL.h>
#include <pixman.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace engine {

// Draws the scene graph into a frame of its own with pixman, and shows it in a window's surface.
// Design points map to frame pixels at frame width ÷ design width, y up from the bottom edge; texture v
// runs down from the image's top row; textures are sampled nearest, so pixel art stays crisp.
//
// The frame is XRGB8888, the format of a desktop window's surface, so a window shows it without a
// conversion. Textures are kept premultiplied. Every quad could be composited through a transform from
// the screen to its texels; the renderer does that only for quads it cannot draw faster:
// - an upright quad shown texel for texel is copied straight from its texture (pixman's plainest
//   blend, or no blend at all where its region is opaque);
// - an upright quad shown flipped, turned by a quarter or scaled is drawn texel for texel from a copy of
//   its region made that way once it has shown the same way for some frames running (a scale that
//   animates makes none), kept while it is drawn (a copy not drawn for a while is dropped);
// - under an opaque first quad (a background) the frame is not cleared, only around it.
// - a small transformed quad tinted and blended (a particle) is sampled once, into a scratch image.
class SdlRenderer : public Renderer {
public:
    // Headless: the frame stays in memory. Null (and one log line) on failure.
    static std::unique_ptr<SdlRenderer> createOffscreen(Size framePixels);
    // present() shows the frame in the window's surface, scaled to fit and letterboxed. Null (and one log
    // line) when the window has no surface.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, Size framePixels);
    ~SdlRenderer() override;

    using Renderer::createTexture;
    TextureHandle createTexture(int width, int height, const PixelWriter& write) override;
    void destroyTexture(TextureHandle texture) override;
    void beginFrame(float designWidth, float designHeight) override;
    void drawQuad(TextureHandle texture, const Vertex (&corners)[4], BlendMode blend) override;
    void endFrame() override;
    bool readPixels(Image& out) override;
    // The last finished frame as a PNG file, straight from the frame's own pixels. False (and one log
    // line) when it cannot be saved.
    bool saveFrame(const std::string& path) const;

    // Shows the finished frame in the window; nothing offscreen.
    void present();

    // Off: frames are still laid out quad by quad, but nothing is rasterised, and the pixels stay those
    // of the last frame drawn while it was on. For headless runs that keep only a few frames.
    void setRasterizing(bool rasterizing) { m_rasterizing = rasterizing; }
    bool drawsPixels() const override { return m_rasterizing; }

    // Runs of quads that share a texture and a blend mode in the last frame (also while not rasterising).
    int getDrawCallCount() const { return m_drawCalls; }

private:
    struct Texture;
    struct Point {
        float x, y;
    };
    // What an upright quad shows: its texture, the texels at its top-left and bottom-right corners on
    // screen (flipped where they run backwards), whether its texture's columns run across the screen,
    // and its size in pixels.
    using CopyKey = std::tuple<Texture*, float, float, float, float, bool, int, int>;
    struct Copy {
        pixman_image_t* image = nullptr;
        std::vector<uint32_t> pixels;
        bool opaque = false;
        unsigned lastDrawn = 0;
    };
    // An integer texel rectangle of a texture.
    using RegionKey = std::tuple<Texture*, int, int, int, int>;
    struct Region {
        int opaque = -1;                 // unknown until asked
        pixman_image_t* view = nullptr;  // the region alone, for transformed draws; made when first needed
    };

    SdlRenderer(int width, int height);
    void drawUpright(Texture* texture, const SDL_Rect& dst, const Point (&texel)[2], bool turned, Color4B color,
                     BlendMode blend);
    void drawTransformed(Texture* texture, const Point (&screen)[4], const Point (&texel)[4], Color4B color,
                         BlendMode blend);
    void fill(const SDL_Rect& dst, Color4B color, BlendMode blend);
    // Blends source (1:1 from at, through its transform if it has one) over dst in the quad's colour.
    void paint(pixman_image_t* source, SDL_Point at, const SDL_Rect& dst, bool opaque, Color4B color, BlendMode blend);
    void composite(pixman_op_t op, pixman_image_t* source, pixman_image_t* mask, SDL_Point at, const SDL_Rect& dst);
    void clearUnlessCovered(pixman_op_t op, const SDL_Rect& dst);
    pixman_image_t* alphaMask(uint8_t alpha);
    pixman_image_t* colourMask(Color4B color);
    Region& region(Texture* texture, const SDL_Rect& rect);
    bool isOpaque(Texture* texture, const SDL_Rect& rect);
    // Null until the quad has shown the same way for some frames running.
    Copy* copyOf(const CopyKey& key);
    void dropStaleCopies();

    int m_width, m_height;
    std::vector<uint32_t> m_pixels;
    pixman_image_t* m_frame;
    // 1 × 1 images repeated over what they cover: a solid source, an opacity and a tint with opacity.
    uint32_t m_solidPixel = 0, m_alphaPixel = 0, m_colourPixel = 0;
    pixman_image_t* m_solid;
    pixman_image_t* m_alpha;
    pixman_image_t* m_colour;
    Texture* m_white = nullptr; // an untextured quad that is not upright samples this texel
    std::vector<uint32_t> m_scratchPixels;
    pixman_image_t* m_scratch; // a transformed quad tinted before it is blended
    std::unique_ptr<WindowSurface> m_window; // window only

    bool m_rasterizing = true;
    bool m_cleared = false;
    float m_scale = 1;
    unsigned m_frameNumber = 0;
    TextureHandle m_runTexture = nullptr;
    BlendMode m_runBlend = BlendMode::Alpha;
    int m_drawCalls = 0;
    std::map<RegionKey, Region> m_regions;
    std::map<CopyKey, Copy> m_copies;
    // Upright quads drawn through a transform for want of a copy, this frame and the last, with the
    // frames running they have shown that way.
    struct Uncopied {
        CopyKey key;
        int frames;
    };
    std::vector<Uncopied> m_uncopied, m_uncopiedBefore;
};

} // namespace engine
