#pragma once

#include "engine/platform/Renderer.h"

#include <vector>

namespace engine {

// Draws nothing: keeps the last frame's quads so tests and benchmarks can read the draw order back.
class RecordingRenderer : public Renderer {
public:
    struct Quad {
        TextureHandle texture;
        Vertex corners[4];
        BlendMode blend;
    };

    using Renderer::createTexture;
    // Writes the pixels aside and lets them go, so a picture that cannot be decoded still fails here.
    TextureHandle createTexture(int width, int height, const PixelWriter& write) override;
    void destroyTexture(TextureHandle texture) override;
    void beginFrame(float designWidth, float designHeight) override;
    void drawQuad(TextureHandle texture, const Vertex (&corners)[4], BlendMode blend) override;
    void endFrame() override {}
    bool readPixels(Image&) override { return false; }

    const std::vector<Quad>& getQuads() const { return m_quads; }
    int getLiveTextureCount() const { return m_liveTextures; }

private:
    std::vector<Quad> m_quads;
    int m_liveTextures = 0;
};

} // namespace engine
