#pragma once

#include "engine/platform/Renderer.h"

#include <SDL.h>

#include <vector>

namespace bench {

// The floor a frame of the engine is measured against: the same frame's quads (same textures, texture
// coordinates, flips, tints and blend modes) written straight into SDL_RenderGeometry, one call per run
// of quads that share a texture and a blend mode, on SDL's software renderer at the frame's size.
// As the director's renderer it records frames; replay() then draws a recorded frame with nothing but
// the SDL calls. Textures live as long as the floor, so every recorded frame can be drawn again.
class DirectFloor : public engine::Renderer {
public:
    DirectFloor(int width, int height);
    ~DirectFloor() override;

    using engine::Renderer::createTexture;
    engine::TextureHandle createTexture(int width, int height, const PixelWriter& write) override;
    void destroyTexture(engine::TextureHandle) override {}
    void beginFrame(float designWidth, float designHeight) override;
    void drawQuad(engine::TextureHandle texture, const engine::Vertex (&corners)[4], engine::BlendMode blend) override;
    void endFrame() override;
    bool readPixels(engine::Image& out) override;

    void setRecording(bool recording) { m_recording = recording; }
    size_t frameCount() const { return m_frames.size(); }
    size_t quadCount(size_t frame) const { return m_frames[frame].vertices.size() / 4; }
    void clearFrames() { m_frames.clear(); }
    void replay(size_t frame);

private:
    struct Run {
        SDL_Texture* texture;
        engine::BlendMode blend;
        int firstIndex, indexCount;
    };
    struct Frame {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        std::vector<Run> runs;
    };

    SDL_Surface* m_surface;
    SDL_Renderer* m_renderer;
    std::vector<SDL_Texture*> m_textures;
    std::vector<Frame> m_frames;
    int m_width, m_height;
    float m_scale = 1;
    bool m_recording = false;
};

} // namespace bench
