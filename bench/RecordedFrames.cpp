/*
 * Stands in for a renderer and stores what it is given. Textures are converted at creation and
 * kept whether or not recording is on; quads are kept only while it is on, in the frame that
 * beginFrame() opened. Recording therefore has to be switched on before beginFrame(), or
 * drawQuad() has no frame of its own to append to.
 */
#include "RecordedFrames.h"

#include <cmath>

namespace bench {

engine::TextureHandle RecordedFrames::createTexture(int width, int height, const PixelWriter& write)
{
    // The byte count is rounded up to whole 32-bit words, so 10 bytes take 3.
    Texture texture{width, height, std::vector<uint32_t>((writerBytes(height, width * 4) + 3) / 4)};
    if (!write(reinterpret_cast<uint8_t*>(texture.pixels.data()), width * 4))
        return nullptr;
    texture.pixels.resize(size_t(width) * size_t(height));
    for (uint32_t& pixel : texture.pixels) {
        const auto* p = reinterpret_cast<const uint8_t*>(&pixel);
        const uint32_t a = p[3];
        auto times = [a](uint32_t c) { return (c * a + 127) / 255; };
        // p points into the pixel being replaced, which works because the right side is read in
        // full before the store.
        pixel = a << 24 | times(p[0]) << 16 | times(p[1]) << 8 | times(p[2]);
    }
    m_textures.push_back(std::move(texture));
    // Handles count from 1: null is no texture.
    return reinterpret_cast<engine::TextureHandle>(m_textures.size());
}

void RecordedFrames::beginFrame(float designWidth, float)
{
    // Width alone sets the scale: 640 pixels over a design of 320 gives 2.
    m_scale = designWidth > 0 ? float(m_width) / designWidth : 1;
    if (m_recording)
        m_frames.emplace_back();
}

void RecordedFrames::drawQuad(engine::TextureHandle texture, const engine::Vertex (&corners)[4], engine::BlendMode blend)
{
    if (!m_recording)
        return;
    // A null handle becomes -1, the mark of a solid colour.
    const int index = int(reinterpret_cast<intptr_t>(texture)) - 1;
    Quad quad{index, {}, {}, {}, {}, false, corners[0].color, blend};
    // The second case is a quad turned by a quarter: its edges still follow the axes.
    quad.upright = (corners[0].position.y == corners[1].position.y && corners[0].position.x == corners[2].position.x) ||
                   (corners[0].position.x == corners[1].position.x && corners[0].position.y == corners[2].position.y);
    const float tw = index >= 0 ? float(m_textures[size_t(index)].width) : 1;
    const float th = index >= 0 ? float(m_textures[size_t(index)].height) : 1;
    for (int i = 0; i < 4; ++i) {
        quad.x[i] = corners[i].position.x * m_scale;
        quad.y[i] = float(m_height) - corners[i].position.y * m_scale;
        if (quad.upright) {
            quad.x[i] = std::round(quad.x[i]);
            quad.y[i] = std::round(quad.y[i]);
        }
        // A solid quad gets the corners of a unit square, so it can be mapped like a texture of
        // one texel.
        quad.u[i] = index >= 0 ? corners[i].u * tw : float(i & 1);
        quad.v[i] = index >= 0 ? corners[i].v * th : (i < 2 ? 1.0f : 0.0f);
    }
    m_frames.back().push_back(quad);
}

} // namespace bench
