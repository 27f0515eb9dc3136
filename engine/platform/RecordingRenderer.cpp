/*
 * Counts live textures and collects quads in memory; beginFrame empties the list that drawQuad
 * fills, so a frame stays readable until the next begins.
 */
#include "engine/platform/RecordingRenderer.h"

#include "engine/platform/Image.h"

#include <cstdint>
#include <vector>

namespace engine {

namespace {
// Handles only need to be distinct and non-null.
uintptr_t s_nextHandle = 0;
}

TextureHandle RecordingRenderer::createTexture(int width, int height, const PixelWriter& write)
{
    // Sized with the writer's spare byte per row: 2 × 3 pixels take 27 bytes, not 24.
    std::vector<uint8_t> pixels(writerBytes(height, width * 4));
    if (!write(pixels.data(), width * 4))
        return nullptr;
    ++m_liveTextures;
    // Incremented first, so the first handle is 1, not null.
    return reinterpret_cast<TextureHandle>(++s_nextHandle);
}

void RecordingRenderer::destroyTexture(TextureHandle texture)
{
    if (texture)
        --m_liveTextures;
}

void RecordingRenderer::beginFrame(float, float)
{
    m_quads.clear();
}

void RecordingRenderer::drawQuad(TextureHandle texture, const Vertex (&corners)[4], BlendMode blend)
{
    m_quads.push_back({texture, {corners[0], corners[1], corners[2], corners[3]}, blend});
}

} // namespace engine
