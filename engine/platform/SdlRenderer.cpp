#include "engine/platform/SdlRenderer.h"

#include "engine/base/Log.h"
#include "engine/platform/Image.h"

#include <cmath>

namespace engine {

namespace {

SDL_BlendMode toSdl(BlendMode blend)
{
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

} // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(Size framePixels)
{
    const int w = int(framePixels.width), h = int(framePixels.height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        log("cannot create a %dx%d offscreen frame: %s", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        log("cannot create the software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface, nullptr, w, h));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, Size framePixels)
{
    const int w = int(framePixels.width), h = int(framePixels.height);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        log("cannot create a renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    auto result = std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr, window, w, h));
    result->m_target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!result->m_target) {
        log("cannot create the %dx%d frame texture: %s", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(result->m_target, SDL_ScaleModeLinear);
    // The window shows the frame scaled to fit, letterboxed; SDL maps mouse positions back to frame pixels.
    SDL_RenderSetLogicalSize(renderer, w, h);
    SDL_SetRenderTarget(renderer, result->m_target);
    return result;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window, int width, int height)
    : m_renderer(renderer), m_surface(surface), m_window(window), m_width(width), m_height(height)
{
    Image white(1, 1);
    white.setPixel(0, 0, 0xffffffff);
    m_white = static_cast<SDL_Texture*>(createTexture(white));
}

SdlRenderer::~SdlRenderer()
{
    if (m_target)
        SDL_DestroyTexture(m_target);
    if (m_white)
        SDL_DestroyTexture(m_white);
    SDL_DestroyRenderer(m_renderer);
    if (m_surface)
        SDL_FreeSurface(m_surface);
}

TextureHandle SdlRenderer::createTexture(const Image& image)
{
    SDL_Texture* texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                             image.getWidth(), image.getHeight());
    if (!texture) {
        log("cannot create a %dx%d texture: %s", image.getWidth(), image.getHeight(), SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, image.data(), image.getWidth() * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Pixel art stays crisp when the window is scaled.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

void SdlRenderer::destroyTexture(TextureHandle texture)
{
    if (!texture)
        return;
    if (texture == m_runTexture)
        flush();
    SDL_DestroyTexture(static_cast<SDL_Texture*>(texture));
}

void SdlRenderer::beginFrame(float designWidth, float designHeight)
{
    (void)designHeight; // the fixed-width policy: the width alone sets the scale
    m_scale = designWidth > 0 ? float(m_width) / designWidth : 1;
    m_drawCalls = 0;
    m_vertices.clear();
    m_indices.clear();
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
}

void SdlRenderer::drawQuad(TextureHandle texture, const Vertex (&corners)[4], BlendMode blend)
{
    auto* sdlTexture = static_cast<SDL_Texture*>(texture);
    // The software renderer fills untextured rectangles with plain alpha blending whatever the draw
    // blend mode says; a white texel keeps additive colour additive.
    if (!sdlTexture && blend == BlendMode::Additive)
        sdlTexture = m_white;
    if (!m_vertices.empty() && (sdlTexture != m_runTexture || blend != m_runBlend))
        flush();
    m_runTexture = sdlTexture;
    m_runBlend = blend;

    // Axis-aligned quads land on whole pixels: the software renderer samples nearest, and a quad
    // between pixels shows a seam of the neighbouring texel.
    const bool axisAligned = (corners[0].position.y == corners[1].position.y &&
                              corners[0].position.x == corners[2].position.x) ||
                             (corners[0].position.x == corners[1].position.x &&
                              corners[0].position.y == corners[2].position.y);
    const int base = int(m_vertices.size());
    for (const Vertex& corner : corners) {
        float x = corner.position.x * m_scale;
        float y = float(m_height) - corner.position.y * m_scale;
        if (axisAligned) {
            x = std::round(x);
            y = std::round(y);
        }
        m_vertices.push_back({{x, y}, {corner.color.r, corner.color.g, corner.color.b, corner.color.a}, {corner.u, corner.v}});
    }
    // Two triangles: BL BR TL, TL BR TR.
    const int order[6] = {0, 1, 2, 2, 1, 3};
    for (int i : order)
        m_indices.push_back(base + i);
}

void SdlRenderer::endFrame()
{
    flush();
    SDL_RenderFlush(m_renderer); // the frame is drawn now, not whenever SDL's queue fills
}

void SdlRenderer::flush()
{
    if (m_vertices.empty())
        return;
    if (m_runTexture)
        SDL_SetTextureBlendMode(m_runTexture, toSdl(m_runBlend));
    else
        SDL_SetRenderDrawBlendMode(m_renderer, toSdl(m_runBlend)); // untextured geometry blends this way
    SDL_RenderGeometry(m_renderer, m_runTexture, m_vertices.data(), int(m_vertices.size()), m_indices.data(),
                       int(m_indices.size()));
    ++m_drawCalls;
    m_vertices.clear();
    m_indices.clear();
}

bool SdlRenderer::readPixels(Image& out)
{
    flush();
    Image frame(m_width, m_height);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, frame.data(), m_width * 4) != 0) {
        log("cannot read the frame's pixels: %s", SDL_GetError());
        return false;
    }
    out = std::move(frame);
    return true;
}

void SdlRenderer::present()
{
    if (!m_window)
        return;
    flush();
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_target, nullptr, nullptr);
    SDL_RenderPresent(m_renderer);
    SDL_SetRenderTarget(m_renderer, m_target);
}

} // namespace engine
