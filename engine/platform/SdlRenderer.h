#pragma once

#include "engine/base/Size.h"
#include "engine/platform/Renderer.h"

#include <SDL.h>

#include <memory>
#include <vector>

namespace engine {

// Draws the scene graph through SDL's renderer. Quads are collected into runs that share a texture and
// a blend mode; each run is one SDL_RenderGeometry call. Design points map to frame pixels at
// frame width ÷ design width, y up from the bottom edge. Texture v runs down from the image's top row.
class SdlRenderer : public Renderer {
public:
    // Headless: the software renderer drawing into an offscreen surface of the frame size. Needs no
    // display. Null (and one log line) on failure.
    static std::unique_ptr<SdlRenderer> createOffscreen(Size framePixels);
    // Draws into a frame-sized target texture that present() scales to fit the window.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, Size framePixels);
    ~SdlRenderer() override;

    TextureHandle createTexture(const Image& image) override;
    void destroyTexture(TextureHandle texture) override;
    void beginFrame(float designWidth, float designHeight) override;
    void drawQuad(TextureHandle texture, const Vertex (&corners)[4], BlendMode blend) override;
    void endFrame() override;
    bool readPixels(Image& out) override;

    // Shows the finished frame in the window; nothing offscreen. Read pixels before this.
    void present();

    // SDL_RenderGeometry calls made for the last frame.
    int getDrawCallCount() const { return m_drawCalls; }

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window, int width, int height);
    void flush();

    SDL_Renderer* m_renderer;
    SDL_Surface* m_surface;  // offscreen only: what the software renderer draws into
    SDL_Window* m_window;    // window only
    SDL_Texture* m_target = nullptr; // window only: the frame before it is scaled to the window
    SDL_Texture* m_white = nullptr;  // stands in for "no texture" in additive runs
    int m_width, m_height;
    float m_scale = 1;

    SDL_Texture* m_runTexture = nullptr;
    BlendMode m_runBlend = BlendMode::Alpha;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    int m_drawCalls = 0;
};

} // namespace engine
