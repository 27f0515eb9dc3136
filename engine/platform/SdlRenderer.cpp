#include "engine/platform/SdlRenderer.h"

#include "engine/base/Log.h"
#include "engine/platform/Image.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Regions at least this many texels large are copied instead of blended where they are opaque: below
// it a copy of the region costs more memory than its blend costs time.
constexpr float kOpaqueCopyArea = 256 * 256;

SDL_BlendMode toSdl(BlendMode blend)
{
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// The texture coordinate of a texel edge. SDL's software renderer finds a rectangle's texels by
// truncating u × size: an edge given a quarter texel inside survives the float round trip (the far edge
// is 1 exactly, as SDL takes no coordinate past it). Edges between texels are left as they are.
float texelCoordinate(float texel, int size)
{
    const float whole = std::round(texel);
    if (std::abs(texel - whole) >= 0.01f)
        return std::clamp(texel / float(size), 0.0f, 1.0f);
    return whole >= float(size) ? 1.0f : (std::max(whole, 0.0f) + 0.25f) / float(size);
}

// One axis of a rectangle scaled across the frame's edge, cut into what SDL copies without a scratch
// surface: the whole texels inside the frame, and at each cut edge the sliver of the texel it cuts,
// that texel alone stretched over the sliver. dst and src run the same way.
using Span = SdlRenderer::Span;

int cutAtEdges(float dst0, float dst1, float src0, float src1, float limit, Span (&out)[3])
{
    if (dst0 >= 0 && dst1 <= limit) {
        out[0] = {dst0, dst1, src0, src1};
        return 1;
    }
    const float perTexel = (dst1 - dst0) / (src1 - src0);
    const float shown0 = std::max(dst0, 0.0f), shown1 = std::min(dst1, limit);
    auto texelAt = [&](float dst) { return src0 + (dst - dst0) / perTexel; };
    auto dstAt = [&](float texel) { return std::round(dst0 + (texel - src0) * perTexel); };
    const float first = std::ceil(texelAt(shown0) - 1e-3f), last = std::floor(texelAt(shown1) + 1e-3f);
    if (first > last) { // the frame shows part of one texel only
        const float texel = std::floor(texelAt((shown0 + shown1) / 2));
        out[0] = {shown0, shown1, texel, texel + 1};
        return 1;
    }
    int n = 0;
    if (dstAt(first) > shown0)
        out[n++] = {shown0, dstAt(first), first - 1, first};
    if (last > first)
        out[n++] = {dstAt(first), dstAt(last), first, last};
    if (dstAt(last) < shown1)
        out[n++] = {dstAt(last), shown1, last, last + 1};
    return n;
}

bool sameColor(const SDL_Color& a, const SDL_Color& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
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
    SDL_RendererInfo info{};
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    Image white(1, 1);
    white.setPixel(0, 0, 0xffffffff);
    m_white = static_cast<SDL_Texture*>(createTexture(white));
}

SdlRenderer::~SdlRenderer()
{
    for (auto& entry : m_regions)
        for (const auto& made : entry.second.copies)
            SDL_DestroyTexture(made.second);
    if (m_target)
        SDL_DestroyTexture(m_target);
    if (m_white)
        SDL_DestroyTexture(m_white);
    SDL_DestroyRenderer(m_renderer);
    if (m_surface)
        SDL_FreeSurface(m_surface);
}

TextureHandle SdlRenderer::createTexture(int width, int height, const PixelWriter& write)
{
    // The software renderer's streaming textures are written where they live (a picture is decoded
    // straight into its texture) and read back for region copies and opacity; elsewhere the pixels
    // are written beside the texture and uploaded.
    const int access = m_software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, access, width, height);
    if (!texture) {
        log("cannot create a %dx%d texture: %s", width, height, SDL_GetError());
        return nullptr;
    }
    bool written = false;
    if (m_software) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
            written = write(static_cast<uint8_t*>(pixels), pitch);
            SDL_UnlockTexture(texture);
        }
    } else {
        std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
        written = write(pixels.data(), width * 4) && SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4) == 0;
    }
    if (!written) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Pixel art stays crisp when the window is scaled.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

void SdlRenderer::destroyTexture(TextureHandle texture)
{
    if (!texture)
        return;
    auto* sdlTexture = static_cast<SDL_Texture*>(texture);
    flush(); // the pending run may use the texture or one of its mirrors
    auto it = m_regions.lower_bound(RegionKey(sdlTexture, INT_MIN, INT_MIN, INT_MIN, INT_MIN));
    while (it != m_regions.end() && std::get<0>(it->first) == sdlTexture) {
        for (const auto& made : it->second.copies)
            SDL_DestroyTexture(made.second);
        it = m_regions.erase(it);
    }
    SDL_DestroyTexture(sdlTexture);
}

void SdlRenderer::beginFrame(float designWidth, float designHeight)
{
    (void)designHeight; // the fixed-width policy: the width alone sets the scale
    m_scale = designWidth > 0 ? float(m_width) / designWidth : 1;
    m_drawCalls = 0;
    m_runOpen = false;
    m_vertices.clear();
    m_indices.clear();
    if (!m_rasterizing)
        return;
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
    const SDL_BlendMode sdlBlend = toSdl(blend);
    if (!m_rasterizing) {
        // Laid out only: the runs are counted, and the handle, perhaps a stand-in, only marks its run.
        if (!m_runOpen || sdlTexture != m_runTexture || sdlBlend != m_runBlend)
            ++m_drawCalls;
        m_runOpen = true;
        m_runTexture = sdlTexture;
        m_runBlend = sdlBlend;
        return;
    }

    // Axis-aligned quads land on whole pixels: the software renderer samples nearest, and a quad
    // between pixels shows a seam of the neighbouring texel.
    const bool axisAligned = (corners[0].position.y == corners[1].position.y &&
                              corners[0].position.x == corners[2].position.x) ||
                             (corners[0].position.x == corners[1].position.x &&
                              corners[0].position.y == corners[2].position.y);
    SDL_Vertex v[4];
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        const Vertex& c = corners[i];
        float x = c.position.x * m_scale;
        float y = float(m_height) - c.position.y * m_scale;
        if (axisAligned) {
            x = std::round(x);
            y = std::round(y);
        }
        v[i] = {{x, y}, {c.color.r, c.color.g, c.color.b, c.color.a}, {c.u, c.v}};
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    if (maxX <= 0 || maxY <= 0 || minX >= float(m_width) || minY >= float(m_height) || minX == maxX || minY == maxY)
        return; // nothing of it shows
    if (corners[0].color.a == 0 && corners[1].color.a == 0 && corners[2].color.a == 0 && corners[3].color.a == 0)
        return; // wholly transparent, in either blend mode
    if (!m_software) {
        append(sdlTexture, sdlBlend, v, false);
        return;
    }

    const bool uniform =
        sameColor(v[0].color, v[1].color) && sameColor(v[0].color, v[2].color) && sameColor(v[0].color, v[3].color);
    if (!sdlTexture) {
        if (axisAligned && uniform) {
            append(nullptr, sdlBlend, v, false);
            return;
        }
        // SDL fills untextured triangles through a scratch surface made for each one.
        sdlTexture = m_white;
        for (SDL_Vertex& corner : v)
            corner.tex_coord = {0.5f, 0.5f};
    }
    if (!axisAligned || !uniform) {
        append(sdlTexture, sdlBlend, v, false); // SDL's triangles draw these whole
        return;
    }

    // The rectangle as SDL sees it: its top-left and bottom-right corners on screen.
    int topLeft = 0, topRight = 0, bottomLeft = 0, bottomRight = 0;
    for (int i = 0; i < 4; ++i) {
        const bool left = v[i].position.x == minX, top = v[i].position.y == minY;
        (top ? (left ? topLeft : topRight) : (left ? bottomLeft : bottomRight)) = i;
    }
    const SDL_FPoint uvTL = v[topLeft].tex_coord, uvTR = v[topRight].tex_coord;
    const SDL_FPoint uvBL = v[bottomLeft].tex_coord, uvBR = v[bottomRight].tex_coord;
    const bool straight = uvTL.x == uvBL.x && uvTR.x == uvBR.x && uvTL.y == uvTR.y && uvBL.y == uvBR.y;
    // Turned by a quarter: the texture's u runs down the screen and its v across. SDL would copy it
    // unturned, and its triangles magnify badly; it is drawn from a turned copy of its region.
    const bool turned = !straight && uvTL.y == uvBL.y && uvTR.y == uvBR.y && uvTL.x == uvTR.x && uvBL.x == uvBR.x;
    if (!straight && !turned) {
        append(sdlTexture, sdlBlend, v, true);
        return;
    }

    int tw = 0, th = 0;
    SDL_QueryTexture(sdlTexture, nullptr, nullptr, &tw, &th);
    // Texels at the screen's left and right edges, then at its top and bottom edges.
    const float acrossScreen[2] = {turned ? uvTL.y * float(th) : uvTL.x * float(tw),
                                   turned ? uvTR.y * float(th) : uvTR.x * float(tw)};
    const float downScreen[2] = {turned ? uvTL.x * float(tw) : uvTL.y * float(th),
                                 turned ? uvBL.x * float(tw) : uvBL.y * float(th)};
    const bool acrossX = acrossScreen[0] > acrossScreen[1], acrossY = downScreen[0] > downScreen[1];
    const float* u = turned ? downScreen : acrossScreen;
    const float* w = turned ? acrossScreen : downScreen;
    const SDL_Rect rect = {int(std::lround(std::min(u[0], u[1]))), int(std::lround(std::min(w[0], w[1]))),
                           int(std::lround(std::abs(u[1] - u[0]))), int(std::lround(std::abs(w[1] - w[0])))};
    if (rect.w <= 0 || rect.h <= 0) {
        append(sdlTexture, sdlBlend, v, false);
        return;
    }
    // Texels from here on count from the region's top-left corner as the quad shows it.
    const float originX = float(turned ? rect.y : rect.x), sizeX = float(turned ? rect.h : rect.w);
    const float originY = float(turned ? rect.x : rect.y), sizeY = float(turned ? rect.w : rect.h);
    const float shown[4] = {acrossX ? originX + sizeX - acrossScreen[0] : acrossScreen[0] - originX,
                            acrossY ? originY + sizeY - downScreen[0] : downScreen[0] - originY,
                            acrossX ? originX + sizeX - acrossScreen[1] : acrossScreen[1] - originX,
                            acrossY ? originY + sizeY - downScreen[1] : downScreen[1] - originY};
    const Source source = {sdlTexture, rect, acrossX, acrossY, turned, sdlBlend, v[0].color, tw, th};
    drawRectangle(source, {minX, minY}, {maxX, maxY}, shown);
}

void SdlRenderer::drawRectangle(const Source& source, Point topLeft, Point bottomRight, const float (&texels)[4])
{
    Span xs[3], ys[3];
    int nx = 1, ny = 1;
    xs[0] = {topLeft.x, bottomRight.x, texels[0], texels[2]};
    ys[0] = {topLeft.y, bottomRight.y, texels[1], texels[3]};
    // SDL scales a rectangle crossing the frame's edge through a scratch surface made for each copy.
    if (isScaled(xs[0], ys[0])) {
        nx = cutAtEdges(topLeft.x, bottomRight.x, texels[0], texels[2], float(m_width), xs);
        ny = cutAtEdges(topLeft.y, bottomRight.y, texels[1], texels[3], float(m_height), ys);
    }
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const Span& x = xs[i];
            const Span& y = ys[j];
            if (x.dst1 <= x.dst0 || y.dst1 <= y.dst0)
                continue;
            SDL_BlendMode blend = source.blend;
            SDL_Point offset{0, 0}, size{source.width, source.height};
            SDL_Texture* texture = pieceTexture(source, isScaled(x, y), blend, offset, size);
            if (!texture)
                continue;
            const float u0 = texelCoordinate(float(offset.x) + x.src0, size.x);
            const float u1 = texelCoordinate(float(offset.x) + x.src1, size.x);
            const float v0 = texelCoordinate(float(offset.y) + y.src0, size.y);
            const float v1 = texelCoordinate(float(offset.y) + y.src1, size.y);
            const SDL_Color c = source.color;
            const SDL_Vertex piece[4] = {{{x.dst0, y.dst1}, c, {u0, v1}},
                                         {{x.dst1, y.dst1}, c, {u1, v1}},
                                         {{x.dst0, y.dst0}, c, {u0, v0}},
                                         {{x.dst1, y.dst0}, c, {u1, v0}}};
            append(texture, blend, piece, false);
        }
}

bool SdlRenderer::isScaled(const Span& x, const Span& y)
{
    return std::abs((x.dst1 - x.dst0) - (x.src1 - x.src0)) > 0.01f ||
           std::abs((y.dst1 - y.dst0) - (y.src1 - y.src0)) > 0.01f;
}

// SDL re-registers a surface's blitter, allocating, whenever it is copied in another way than the last
// time: flipped or not, scaled or not, tinted or not, translucent or not, or in another blend mode. So a
// texture is copied only as it is: 1:1, untinted, opaque, blended. Each other way of copying a region
// draws from a copy of the region made for that way alone (a flipped region mirrored), and a large opaque
// region is copied rather than blended, from a copy of its own (the blend of an opaque pixel is the pixel).
SDL_Texture* SdlRenderer::pieceTexture(const Source& source, bool scaled, SDL_BlendMode& blend, SDL_Point& offset,
                                       SDL_Point& size)
{
    const bool tinted = (source.color.r & source.color.g & source.color.b) != 255;
    const bool translucent = source.color.a != 255;
    const bool additive = source.blend == SDL_BLENDMODE_ADD;
    const int way = (source.acrossX ? 1 : 0) | (source.acrossY ? 2 : 0) | (scaled ? 4 : 0) | (tinted ? 8 : 0) |
                    (translucent ? 16 : 0) | (additive ? 32 : 0) | (source.turned ? 64 : 0);
    const bool large = float(source.rect.w) * float(source.rect.h) >= kOpaqueCopyArea;
    const bool opaque = !additive && !translucent && (way != 0 || large) && isOpaque(source.texture, source.rect);
    if (way == 0 && !(large && opaque)) {
        offset = {source.rect.x, source.rect.y};
        size = {source.width, source.height};
        return source.texture;
    }
    blend = opaque ? SDL_BLENDMODE_NONE : source.blend;
    offset = {0, 0};
    size = source.turned ? SDL_Point{source.rect.h, source.rect.w} : SDL_Point{source.rect.w, source.rect.h};
    return regionCopy(source.texture, source.rect, way);
}

void SdlRenderer::append(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex (&corners)[4], bool asTriangles)
{
    if (!m_vertices.empty() && (texture != m_runTexture || blend != m_runBlend))
        flush();
    m_runTexture = texture;
    m_runBlend = blend;
    const int base = int(m_vertices.size());
    // Two triangles: BL BR TL, TL BR TR. Given six corners of their own they share none, and SDL's
    // software renderer draws them as triangles rather than as one rectangle.
    const int order[6] = {0, 1, 2, 2, 1, 3};
    if (asTriangles) {
        for (int i = 0; i < 6; ++i) {
            m_vertices.push_back(corners[order[i]]);
            m_indices.push_back(base + i);
        }
        return;
    }
    for (const SDL_Vertex& corner : corners)
        m_vertices.push_back(corner);
    for (int i : order)
        m_indices.push_back(base + i);
}

SdlRenderer::Region& SdlRenderer::region(SDL_Texture* texture, const SDL_Rect& rect)
{
    return m_regions[RegionKey(texture, rect.x, rect.y, rect.w, rect.h)];
}

bool SdlRenderer::isOpaque(SDL_Texture* texture, const SDL_Rect& rect)
{
    Region& r = region(texture, rect);
    if (r.opaque >= 0)
        return r.opaque == 1;
    void* pixels = nullptr;
    int pitch = 0;
    r.opaque = 0;
    if (SDL_LockTexture(texture, &rect, &pixels, &pitch) != 0)
        return false;
    bool opaque = true;
    for (int y = 0; y < rect.h && opaque; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(pixels) + size_t(y) * size_t(pitch);
        for (int x = 0; x < rect.w && opaque; ++x)
            opaque = row[x * 4 + 3] == 255; // ABGR8888 in memory: R, G, B, A
    }
    SDL_UnlockTexture(texture);
    r.opaque = opaque ? 1 : 0;
    return opaque;
}

SDL_Texture* SdlRenderer::regionCopy(SDL_Texture* texture, const SDL_Rect& rect, int way)
{
    std::vector<std::pair<int, SDL_Texture*>>& copies = region(texture, rect).copies;
    for (const auto& [made, copy] : copies)
        if (made == way)
            return copy;
    const bool acrossX = way & 1, acrossY = way & 2, turned = way & 64;
    const int w = turned ? rect.h : rect.w, h = turned ? rect.w : rect.h;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, &rect, &pixels, &pitch) != 0)
        return nullptr;
    // Texel (x, y) of the copy, flipped first, then read across the region's columns when turned.
    std::vector<uint32_t> texels(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int fx = acrossX ? w - 1 - x : x, fy = acrossY ? h - 1 - y : y;
            const int sx = turned ? fy : fx, sy = turned ? fx : fy;
            std::memcpy(&texels[size_t(y) * size_t(w) + size_t(x)],
                        static_cast<const uint8_t*>(pixels) + size_t(sy) * size_t(pitch) + size_t(sx) * 4, 4);
        }
    SDL_UnlockTexture(texture);
    SDL_Texture* copy = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!copy)
        return nullptr;
    SDL_UpdateTexture(copy, nullptr, texels.data(), w * 4);
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
    copies.emplace_back(way, copy);
    return copy;
}

void SdlRenderer::endFrame()
{
    flush();
    if (m_rasterizing)
        SDL_RenderFlush(m_renderer); // the frame is drawn now, not whenever SDL's queue fills
}

void SdlRenderer::flush()
{
    if (m_vertices.empty())
        return;
    if (m_rasterizing) {
        if (m_runTexture)
            SDL_SetTextureBlendMode(m_runTexture, m_runBlend);
        else
            SDL_SetRenderDrawBlendMode(m_renderer, m_runBlend); // untextured geometry blends this way
        SDL_RenderGeometry(m_renderer, m_runTexture, m_vertices.data(), int(m_vertices.size()), m_indices.data(),
                           int(m_indices.size()));
    }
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
