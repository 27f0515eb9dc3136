/*
 * Records the quads of a frame as SDL vertices, indices and runs, then draws them again on demand.
 * While recording, beginFrame opens a frame and drawQuad appends to it; nothing is painted until
 * replay. Runs hold raw texture pointers, so textures are freed only in the destructor.
 */
#include "DirectFloor.h"

#include "engine/platform/Image.h"

#include <cmath>

namespace bench {

DirectFloor::DirectFloor(int width, int height)
    : m_surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888)),
      m_renderer(SDL_CreateSoftwareRenderer(m_surface)),
      m_width(width),
      m_height(height)
{
}

DirectFloor::~DirectFloor()
{
    // Textures go first, since SDL_DestroyRenderer frees any that remain and would leave these
    // pointers dangling. The surface goes last because the renderer draws into it.
    for (SDL_Texture* texture : m_textures)
        SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(m_renderer);
    SDL_FreeSurface(m_surface);
}

engine::TextureHandle DirectFloor::createTexture(int width, int height, const PixelWriter& write)
{
    // Four bytes per pixel with no padding between rows: a 3 by 2 texture takes 24 bytes, 12 to a
    // row.
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    if (!write(pixels.data(), width * 4))
        return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture)
        return nullptr;
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    m_textures.push_back(texture);
    return texture;
}

void DirectFloor::beginFrame(float designWidth, float)
{
    // One scale taken from the width serves both axes: a 960-pixel frame over a design width of
    // 640 gives 1.5. A width of 0 or less falls back to 1.
    m_scale = designWidth > 0 ? float(m_width) / designWidth : 1;
    if (m_recording)
        m_frames.emplace_back();
}

void DirectFloor::drawQuad(engine::TextureHandle texture, const engine::Vertex (&corners)[4], engine::BlendMode blend)
{
    if (!m_recording)
        return;
    // Needs a frame opened by beginFrame, so recording must be switched on before the frame
    // begins, not partway through.
    Frame& frame = m_frames.back();
    auto* sdlTexture = static_cast<SDL_Texture*>(texture);
    // Only the latest run can grow, which keeps the drawing order. Quads with textures A, A, B, A
    // and one blend mode make three runs, starting at indices 0, 12 and 18.
    if (frame.runs.empty() || frame.runs.back().texture != sdlTexture || frame.runs.back().blend != blend)
        frame.runs.push_back({sdlTexture, blend, int(frame.indices.size()), 0});
    // The same pixels as the engine's: design points to frame pixels, y down, axis-aligned quads on
    // whole pixels.
    const bool axisAligned = (corners[0].position.y == corners[1].position.y &&
                              corners[0].position.x == corners[2].position.x) ||
                             (corners[0].position.x == corners[1].position.x &&
                              corners[0].position.y == corners[2].position.y);
    // Taken before the corners are added, so it is the position of this quad's first vertex.
    const int base = int(frame.vertices.size());
    for (const engine::Vertex& c : corners) {
        // With a height of 720 and a scale of 1.5, a design y of 100 becomes 720 - 150 = 570.
        float x = c.position.x * m_scale, y = float(m_height) - c.position.y * m_scale;
        if (axisAligned) {
            x = std::round(x);
            y = std::round(y);
        }
        frame.vertices.push_back({{x, y}, {c.color.r, c.color.g, c.color.b, c.color.a}, {c.u, c.v}});
    }
    // Two triangles sharing the edge between corners 1 and 2. For the second quad of a frame, base
    // is 4 and the indices are 4, 5, 6, 6, 5, 7.
    for (int i : {0, 1, 2, 2, 1, 3})
        frame.indices.push_back(base + i);
    frame.runs.back().indexCount += 6;
}

void DirectFloor::endFrame() {}

bool DirectFloor::readPixels(engine::Image& out)
{
    out = engine::Image(m_width, m_height);
    // Returns what the last replay painted, since drawQuad only records.
    return SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, out.data(), m_width * 4) == 0;
}

void DirectFloor::replay(size_t index)
{
    // The index must be below frameCount(); it is not checked.
    const Frame& frame = m_frames[index];
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    for (const Run& run : frame.runs) {
        const SDL_BlendMode blend = run.blend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        // SDL_RenderGeometry takes the blend mode from the texture if there is one and from the
        // renderer otherwise. It is set for each run because one texture may appear with both
        // modes.
        if (run.texture)
            SDL_SetTextureBlendMode(run.texture, blend);
        else
            SDL_SetRenderDrawBlendMode(m_renderer, blend);
        // Indices count from the start of the frame's vertices, so each run passes the whole
        // vertex array and moves only its index range.
        SDL_RenderGeometry(m_renderer, run.texture, frame.vertices.data(), int(frame.vertices.size()),
                           frame.indices.data() + run.firstIndex, run.indexCount);
    }
    // SDL may queue draw calls; flushing makes the drawing happen before replay returns.
    SDL_RenderFlush(m_renderer);
}

} // namespace bench
