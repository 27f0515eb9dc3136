#pragma once

#include "engine/base/Size.h"
#include "engine/platform/Renderer.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {

// Draws the scene graph through SDL's renderer. Quads are collected into runs that share a texture and
// a blend mode; each run is one SDL_RenderGeometry call. Design points map to frame pixels at
// frame width ÷ design width, y up from the bottom edge. Texture v runs down from the image's top row.
//
// SDL's software renderer turns each axis-aligned quad into a rectangle copy and everything else into
// triangles. Its copies allocate per quad when flipped, when scaled across the frame's edge and when a
// texture's tint or opacity changes from one copy to the next; its untextured triangles allocate too,
// and it draws a quad turned by a quarter as if it were not turned. So on that renderer quads are given
// in the forms it draws whole and without allocating: a flipped quad samples a mirrored copy of its
// texture region (made once), a quarter-turned one a turned copy, a scaled quad crossing the edge is
// cut there on whole texels, a texture is copied in one way only (each other way of copying a region
// uses a copy of the region of its own), untextured shapes go as triangles, and a large opaque region
// is copied rather than blended.
class SdlRenderer : public Renderer {
public:
    // Headless: the software renderer drawing into an offscreen surface of the frame size. Needs no
    // display. Null (and one log line) on failure.
    static std::unique_ptr<SdlRenderer> createOffscreen(Size framePixels);
    // Draws into a frame-sized target texture that present() scales to fit the window.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, Size framePixels);
    ~SdlRenderer() override;

    using Renderer::createTexture;
    TextureHandle createTexture(int width, int height, const PixelWriter& write) override;
    void destroyTexture(TextureHandle texture) override;
    void beginFrame(float designWidth, float designHeight) override;
    void drawQuad(TextureHandle texture, const Vertex (&corners)[4], BlendMode blend) override;
    void endFrame() override;
    bool readPixels(Image& out) override;

    // Shows the finished frame in the window; nothing offscreen. Read pixels before this.
    void present();

    // Off: frames are still laid out quad by quad, but nothing is rasterised, and the pixels stay those
    // of the last frame drawn while it was on. For headless runs that keep only a few frames.
    void setRasterizing(bool rasterizing) { m_rasterizing = rasterizing; }
    bool drawsPixels() const override { return m_rasterizing; }

    // SDL_RenderGeometry calls made for the last frame (also while not rasterising).
    int getDrawCallCount() const { return m_drawCalls; }

    // One axis of a rectangle on screen (dst, pixels) and in its texture (src, texels).
    struct Span {
        float dst0, dst1, src0, src1;
    };

private:
    struct Point {
        float x, y;
    };
    // Where an axis-aligned rectangle of one colour takes its texels from: a region of a texture, shown
    // turned by a quarter (its columns across the screen) or not, then flipped or not.
    struct Source {
        SDL_Texture* texture;
        SDL_Rect rect;
        bool acrossX, acrossY, turned;
        SDL_BlendMode blend;
        SDL_Color color;
        int width, height; // of the texture
    };
    // A texel rectangle of a texture; what is known of it is found again by it.
    using RegionKey = std::tuple<SDL_Texture*, int, int, int, int>;
    struct Region {
        int opaque = -1; // unknown until asked
        // By the way it is copied: flipped across x (1), across y (2), scaled (4), tinted (8),
        // translucent (16), added (32), turned by a quarter (64).
        std::vector<std::pair<int, SDL_Texture*>> copies;
    };

    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window, int width, int height);
    void flush();
    void append(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex (&corners)[4], bool asTriangles);
    // texels: left, top, right, bottom, counted from the region's corner as the quad shows it.
    void drawRectangle(const Source& source, Point topLeft, Point bottomRight, const float (&texels)[4]);
    static bool isScaled(const Span& x, const Span& y);
    SDL_Texture* pieceTexture(const Source& source, bool scaled, SDL_BlendMode& blend, SDL_Point& offset,
                              SDL_Point& size);
    Region& region(SDL_Texture* texture, const SDL_Rect& rect);
    bool isOpaque(SDL_Texture* texture, const SDL_Rect& rect);
    SDL_Texture* regionCopy(SDL_Texture* texture, const SDL_Rect& rect, int way);

    SDL_Renderer* m_renderer;
    SDL_Surface* m_surface;  // offscreen only: what the software renderer draws into
    SDL_Window* m_window;    // window only
    SDL_Texture* m_target = nullptr; // window only: the frame before it is scaled to the window
    SDL_Texture* m_white = nullptr;  // stands in for "no texture" where SDL would fill without one
    bool m_software = false;
    bool m_rasterizing = true;
    int m_width, m_height;
    float m_scale = 1;

    SDL_Texture* m_runTexture = nullptr;
    SDL_BlendMode m_runBlend = SDL_BLENDMODE_BLEND;
    bool m_runOpen = false; // a run has begun this frame (counted while not rasterising)
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    std::map<RegionKey, Region> m_regions;
    int m_drawCalls = 0;
};

} // namespace engine
