#pragma once

#include "engine/platform/Renderer.h"

#include <cstdint>
#include <vector>

namespace bench {

// The director's quads, frame by frame, as the floors replay them: in frame pixels (y down, upright
// quads on whole pixels, as the engine places them) with texel coordinates, one colour and a blend
// mode. Textures are kept premultiplied ARGB, as long as the recording, so every frame can be drawn again.
class RecordedFrames : public engine::Renderer {
public:
    struct Texture {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;
    };
    struct Quad {
        int texture; // -1: a solid colour
        float x[4], y[4], u[4], v[4]; // corners bottom-left, bottom-right, top-left, top-right
        bool upright;
        engine::Color4B color;
        engine::BlendMode blend;
    };
    using Frame = std::vector<Quad>;

    RecordedFrames(int width, int height) : m_width(width), m_height(height) {}

    using engine::Renderer::createTexture;
    engine::TextureHandle createTexture(int width, int height, const PixelWriter& write) override;
    void destroyTexture(engine::TextureHandle) override {}
    void beginFrame(float designWidth, float designHeight) override;
    void drawQuad(engine::TextureHandle texture, const engine::Vertex (&corners)[4], engine::BlendMode blend) override;
    void endFrame() override {}
    bool readPixels(engine::Image&) override { return false; }

    void setRecording(bool recording) { m_recording = recording; }
    void clearFrames() { m_frames.clear(); }
    const std::vector<Frame>& frames() const { return m_frames; }
    const std::vector<Texture>& textures() const { return m_textures; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    std::vector<Texture> m_textures;
    std::vector<Frame> m_frames;
    int m_width, m_height;
    float m_scale = 1;
    bool m_recording = false;
};

} // namespace bench
