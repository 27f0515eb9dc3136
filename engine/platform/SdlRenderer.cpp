#include "engine/platform/SdlRenderer.h"

#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/platform/PixelBuffer.h"
#include "engine/platform/PngWriter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// A copy of a region not drawn for this many frames is dropped (a scale that animates makes a new size
// every frame); the copies are looked over every kSweepFrames frames.
constexpr unsigned kCopyLifeFrames = 120, kSweepFrames = 64;
// A copy is made of what has shown the same way this many frames running: not of each step of a scale
// that animates.
constexpr int kSteadyFrames = 8;
// Upright quads larger than this many frames are drawn through a transform rather than from a copy.
constexpr int kMaxCopyFrames = 2;
// Transformed quads up to this many pixels a side are tinted in a scratch image (particles, turned
// sprites).
constexpr int kScratchSide = 256;

// c × a ÷ 255, rounded.
uint32_t multiply(uint32_t c, uint32_t a)
{
    const uint32_t x = c * a + 128;
    return (x + (x >> 8)) >> 8;
}

uint32_t premultiplied(Color4B c)
{
    return uint32_t(c.a) << 24 | multiply(c.r, c.a) << 16 | multiply(c.g, c.a) << 8 | multiply(c.b, c.a);
}

bool near(float a, float b)
{
    return std::abs(a - b) < 0.01f;
}

bool whole(float a)
{
    return near(a, std::round(a));
}

void setTransform(pixman_image_t* image, const pixman_f_transform& f)
{
    pixman_transform_t t;
    pixman_transform_from_pixman_f_transform(&t, &f);
    pixman_image_set_transform(image, &t);
}

} // namespace

// Premultiplied ARGB, the frame's order.
struct SdlRenderer::Texture {
    int width = 0, height = 0;
    PixelBuffer memory; // premultiplied ARGB words, row after row
    pixman_image_t* image = nullptr;

    uint32_t* pixels() const { return reinterpret_cast<uint32_t*>(memory.data()); }
};

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(Size framePixels)
{
    const int w = int(framePixels.width), h = int(framePixels.height);
    if (w <= 0 || h <= 0) {
        log("cannot create a %dx%d offscreen frame", w, h);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(w, h));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, Size framePixels)
{
    std::unique_ptr<SdlRenderer> renderer = createOffscreen(framePixels);
    if (renderer)
        renderer->m_window = WindowSurface::create(window, renderer->m_frame);
    if (!renderer || !renderer->m_window)
        return nullptr;
    return renderer;
}

SdlRenderer::SdlRenderer(int width, int height)
    : m_width(width), m_height(height),
      m_pixels(size_t(width) * size_t(height)),
      m_frame(pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, m_pixels.data(), width * 4)),
      m_solid(pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, 1, &m_solidPixel, 4)),
      m_alpha(pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, 1, &m_alphaPixel, 4)),
      m_colour(pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, 1, &m_colourPixel, 4)),
      m_scratchPixels(size_t(kScratchSide) * kScratchSide),
      m_scratch(pixman_image_create_bits(PIXMAN_a8r8g8b8, kScratchSide, kScratchSide, m_scratchPixels.data(),
                                         kScratchSide * 4))
{
    for (pixman_image_t* one : {m_solid, m_alpha, m_colour})
        pixman_image_set_repeat(one, PIXMAN_REPEAT_NORMAL);
    // A tint multiplies each channel by its own share.
    pixman_image_set_component_alpha(m_colour, 1);
    Image white(1, 1);
    white.setPixel(0, 0, 0xffffffff);
    m_white = static_cast<Texture*>(createTexture(white));
}

SdlRenderer::~SdlRenderer()
{
    m_window.reset(); // it shows m_frame
    destroyTexture(m_white);
    // Textures the scene never let go still hold views and copies here.
    for (auto& [key, region] : m_regions)
        if (region.view)
            pixman_image_unref(region.view);
    for (auto& [key, copy] : m_copies)
        pixman_image_unref(copy.image);
    for (pixman_image_t* image : {m_frame, m_solid, m_alpha, m_colour, m_scratch})
        pixman_image_unref(image);
}

TextureHandle SdlRenderer::createTexture(int width, int height, const PixelWriter& write)
{
    if (width <= 0 || height <= 0) {
        log("cannot create a %dx%d texture", width, height);
        return nullptr;
    }
    auto texture = std::make_unique<Texture>();
    texture->width = width;
    texture->height = height;
    texture->memory = PixelBuffer(writerBytes(height, width * 4));
    if (!texture->memory.data()) {
        log("cannot create a %dx%d texture: out of memory", width, height);
        return nullptr;
    }
    if (!write(texture->memory.data(), width * 4))
        return nullptr;
    // Straight RGBA bytes, written where they live, premultiplied in place (the writer's room past the
    // rows is left alone).
    uint32_t* const pixels = texture->pixels();
    for (uint32_t* texel = pixels; texel != pixels + size_t(width) * size_t(height); ++texel) {
        uint32_t& pixel = *texel;
        const auto* p = reinterpret_cast<const uint8_t*>(&pixel);
        const uint32_t a = p[3];
        if (a == 255) // most texels of pixel art: opaque, or wholly transparent
            pixel = 0xff000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        else if (a == 0)
            pixel = 0;
        else
            pixel = a << 24 | multiply(p[0], a) << 16 | multiply(p[1], a) << 8 | multiply(p[2], a);
    }
    texture->image = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, pixels, width * 4);
    if (!texture->image) {
        log("cannot create a %dx%d texture", width, height);
        return nullptr;
    }
    return texture.release();
}

void SdlRenderer::destroyTexture(TextureHandle handle)
{
    auto* texture = static_cast<Texture*>(handle);
    if (!texture)
        return;
    for (auto it = m_regions.lower_bound(RegionKey(texture, INT_MIN, INT_MIN, INT_MIN, INT_MIN));
         it != m_regions.end() && std::get<0>(it->first) == texture;) {
        if (it->second.view)
            pixman_image_unref(it->second.view);
        it = m_regions.erase(it);
    }
    for (auto it = m_copies.lower_bound(CopyKey(texture, -INFINITY, -INFINITY, -INFINITY, -INFINITY, false, 0, 0));
         it != m_copies.end() && std::get<0>(it->first) == texture;) {
        pixman_image_unref(it->second.image);
        it = m_copies.erase(it);
    }
    m_uncopied.clear();
    m_uncopiedBefore.clear();
    if (m_runTexture == handle)
        m_runTexture = nullptr;
    pixman_image_unref(texture->image);
    delete texture;
}

void SdlRenderer::beginFrame(float designWidth, float designHeight)
{
    (void)designHeight; // the fixed-width policy: the width alone sets the scale
    m_scale = designWidth > 0 ? float(m_width) / designWidth : 1;
    m_drawCalls = 0;
    m_runTexture = nullptr;
    if (!m_rasterizing)
        return;
    m_cleared = false; // done by the first quad that does not cover the frame
    m_uncopiedBefore.swap(m_uncopied);
    m_uncopied.clear();
    if (++m_frameNumber % kSweepFrames == 0)
        dropStaleCopies();
}

void SdlRenderer::drawQuad(TextureHandle handle, const Vertex (&corners)[4], BlendMode blend)
{
    if (m_drawCalls == 0 || handle != m_runTexture || blend != m_runBlend)
        ++m_drawCalls;
    m_runTexture = handle;
    m_runBlend = blend;
    if (!m_rasterizing)
        return;

    // Upright quads land on whole pixels: a quad between pixels would show a seam of the next texel.
    const bool upright = (corners[0].position.y == corners[1].position.y &&
                          corners[0].position.x == corners[2].position.x) ||
                         (corners[0].position.x == corners[1].position.x &&
                          corners[0].position.y == corners[2].position.y);
    auto* texture = static_cast<Texture*>(handle);
    const float tw = texture ? float(texture->width) : 1, th = texture ? float(texture->height) : 1;
    Point screen[4], texel[4];
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        float x = corners[i].position.x * m_scale, y = float(m_height) - corners[i].position.y * m_scale;
        if (upright) {
            x = std::round(x);
            y = std::round(y);
        }
        screen[i] = {x, y};
        // An untextured quad is its colour over the white texel, corner to corner.
        texel[i] = texture ? Point{corners[i].u * tw, corners[i].v * th} : Point{float(i & 1), i < 2 ? 1.0f : 0.0f};
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    if (maxX <= 0 || maxY <= 0 || minX >= float(m_width) || minY >= float(m_height) || minX == maxX || minY == maxY)
        return; // nothing of it shows
    // Every quad the scene draws is of one colour.
    const Color4B color = corners[0].color;
    if (color.a == 0)
        return; // wholly transparent, in either blend mode
    if (!upright) {
        drawTransformed(texture ? texture : m_white, screen, texel, color, blend);
        return;
    }
    const SDL_Rect dst = {int(minX), int(minY), int(maxX - minX), int(maxY - minY)};
    if (!texture) {
        fill(dst, color, blend);
        return;
    }
    // The corners on screen: top-left, top-right, bottom-left, bottom-right.
    int corner[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        corner[(screen[i].y == minY ? 0 : 2) + (screen[i].x == minX ? 0 : 1)] = i;
    const Point tl = texel[corner[0]], tr = texel[corner[1]], bl = texel[corner[2]], br = texel[corner[3]];
    const bool straight = tl.y == tr.y && tl.x == bl.x && bl.y == br.y && tr.x == br.x;
    // Turned by a quarter: the texture's columns run across the screen.
    const bool turned = !straight && tl.x == tr.x && tl.y == bl.y && bl.x == br.x && tr.y == br.y;
    if (!straight && !turned) {
        drawTransformed(texture, screen, texel, color, blend);
        return;
    }
    drawUpright(texture, dst, {tl, br}, turned, color, blend);
}

void SdlRenderer::drawUpright(Texture* texture, const SDL_Rect& dst, const Point (&texel)[2], bool turned,
                              Color4B color, BlendMode blend)
{
    const Point from = texel[0], to = texel[1];
    if (!turned && near(to.x - from.x, float(dst.w)) && near(to.y - from.y, float(dst.h)) && whole(from.x) &&
        whole(from.y)) {
        // Texel for texel, straight from the texture.
        const SDL_Rect rect = {int(std::round(from.x)), int(std::round(from.y)), dst.w, dst.h};
        paint(texture->image, {rect.x, rect.y}, dst, isOpaque(texture, rect), color, blend);
        return;
    }
    const CopyKey key(texture, from.x, from.y, to.x, to.y, turned, dst.w, dst.h);
    Copy* copy = dst.w * dst.h > kMaxCopyFrames * m_width * m_height ? nullptr : copyOf(key);
    if (copy) {
        paint(copy->image, {0, 0}, dst, copy->opaque, color, blend);
        return;
    }
    const Point screen[4] = {{float(dst.x), float(dst.y + dst.h)},
                             {float(dst.x + dst.w), float(dst.y + dst.h)},
                             {float(dst.x), float(dst.y)},
                             {float(dst.x + dst.w), float(dst.y)}};
    const Point corners[4] = {turned ? Point{to.x, from.y} : Point{from.x, to.y}, to, from,
                              turned ? Point{from.x, to.y} : Point{to.x, from.y}};
    drawTransformed(texture, screen, corners, color, blend);
}

void SdlRenderer::drawTransformed(Texture* texture, const Point (&screen)[4], const Point (&texel)[4], Color4B color,
                                  BlendMode blend)
{
    // screen = s0 + a·e1 + b·e2 and texel = t0 + a·f1 + b·f2 over the quad's bottom-left, bottom-right and
    // top-left corners; pixman wants the way back, from the screen to the texels.
    const float e1x = screen[1].x - screen[0].x, e1y = screen[1].y - screen[0].y;
    const float e2x = screen[2].x - screen[0].x, e2y = screen[2].y - screen[0].y;
    const double det = double(e1x) * e2y - double(e2x) * e1y;
    if (std::abs(det) < 1e-6)
        return;
    float lowU = INFINITY, lowV = INFINITY, highU = -INFINITY, highV = -INFINITY;
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        lowU = std::min(lowU, texel[i].x);
        highU = std::max(highU, texel[i].x);
        lowV = std::min(lowV, texel[i].y);
        highV = std::max(highV, texel[i].y);
        minX = std::min(minX, screen[i].x);
        maxX = std::max(maxX, screen[i].x);
        minY = std::min(minY, screen[i].y);
        maxY = std::max(maxY, screen[i].y);
    }
    // The quad samples only its own texels: outside its region the view is transparent.
    const int x0 = std::max(0, int(std::floor(lowU + 0.01f))), y0 = std::max(0, int(std::floor(lowV + 0.01f)));
    const int x1 = std::min(texture->width, int(std::ceil(highU - 0.01f)));
    const int y1 = std::min(texture->height, int(std::ceil(highV - 0.01f)));
    if (x1 <= x0 || y1 <= y0)
        return;
    Region& r = region(texture, {x0, y0, x1 - x0, y1 - y0});
    if (!r.view) {
        r.view = pixman_image_create_bits(PIXMAN_a8r8g8b8, x1 - x0, y1 - y0,
                                          texture->pixels() + size_t(y0) * size_t(texture->width) + size_t(x0),
                                          texture->width * 4);
        if (!r.view)
            return;
    }
    // (a, b) = E⁻¹ (p − s0); texel − region corner = F (a, b) + t0 − corner.
    const double ia = e2y / det, ib = -e2x / det, ic = -e1y / det, id = e1x / det;
    const double f1x = texel[1].x - texel[0].x, f1y = texel[1].y - texel[0].y;
    const double f2x = texel[2].x - texel[0].x, f2y = texel[2].y - texel[0].y;
    pixman_f_transform f;
    f.m[0][0] = f1x * ia + f2x * ic;
    f.m[0][1] = f1x * ib + f2x * id;
    f.m[1][0] = f1y * ia + f2y * ic;
    f.m[1][1] = f1y * ib + f2y * id;
    f.m[0][2] = texel[0].x - x0 - (f.m[0][0] * screen[0].x + f.m[0][1] * screen[0].y);
    f.m[1][2] = texel[0].y - y0 - (f.m[1][0] * screen[0].x + f.m[1][1] * screen[0].y);
    f.m[2][0] = f.m[2][1] = 0;
    f.m[2][2] = 1;
    setTransform(r.view, f);
    const int left = std::max(0, int(std::floor(minX))), top = std::max(0, int(std::floor(minY)));
    const int right = std::min(m_width, int(std::ceil(maxX))), bottom = std::min(m_height, int(std::ceil(maxY)));
    const SDL_Rect dst = {left, top, right - left, bottom - top};
    if (dst.w <= 0 || dst.h <= 0)
        return;
    const bool tinted = (color.r & color.g & color.b) != 255;
    if (tinted && blend == BlendMode::Alpha && dst.w <= kScratchSide && dst.h <= kScratchSide) {
        // Tinted over: the tinted texels sampled once into the scratch, then blended straight, rather
        // than sampled twice through the transform (once to take their opacity out, once to add them).
        pixman_image_composite32(PIXMAN_OP_SRC, r.view, colourMask(color), m_scratch, left, top, 0, 0, 0, 0, dst.w,
                                 dst.h);
        composite(PIXMAN_OP_OVER, m_scratch, nullptr, {0, 0}, dst);
        return;
    }
    paint(r.view, {left, top}, dst, false, color, blend);
}

void SdlRenderer::fill(const SDL_Rect& dst, Color4B color, BlendMode blend)
{
    m_solidPixel = premultiplied(color);
    const pixman_op_t op =
        blend == BlendMode::Additive ? PIXMAN_OP_ADD : color.a == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
    composite(op, m_solid, nullptr, {0, 0}, dst);
}

void SdlRenderer::paint(pixman_image_t* source, SDL_Point at, const SDL_Rect& dst, bool opaque, Color4B color,
                        BlendMode blend)
{
    const bool tinted = (color.r & color.g & color.b) != 255;
    pixman_image_t* opacity = color.a == 255 ? nullptr : alphaMask(color.a);
    if (blend == BlendMode::Additive) {
        composite(PIXMAN_OP_ADD, source, tinted ? colourMask(color) : opacity, at, dst);
    } else if (!tinted) {
        // The blend of an opaque pixel is that pixel.
        composite(opaque && !opacity ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, source, opacity, at, dst);
    } else {
        // Over, tinted: what shows through is what the texels' opacity leaves, and the tinted texels add.
        composite(PIXMAN_OP_OUT_REVERSE, source, opacity, at, dst);
        composite(PIXMAN_OP_ADD, source, colourMask(color), at, dst);
    }
}

void SdlRenderer::composite(pixman_op_t op, pixman_image_t* source, pixman_image_t* mask, SDL_Point at,
                            const SDL_Rect& dst)
{
    clearUnlessCovered(op, dst);
    pixman_image_composite32(op, source, mask, m_frame, at.x, at.y, 0, 0, dst.x, dst.y, dst.w, dst.h);
}

void SdlRenderer::clearUnlessCovered(pixman_op_t op, const SDL_Rect& dst)
{
    if (m_cleared)
        return;
    m_cleared = true;
    // An opaque first quad (a background) leaves only the frame around it to clear.
    const bool opaque = op == PIXMAN_OP_SRC;
    const int left = opaque ? std::clamp(dst.x, 0, m_width) : 0;
    const int right = opaque ? std::clamp(dst.x + dst.w, left, m_width) : 0;
    const int top = opaque ? std::clamp(dst.y, 0, m_height) : m_height;
    const int bottom = opaque ? std::clamp(dst.y + dst.h, top, m_height) : m_height;
    uint32_t* pixels = m_pixels.data();
    const size_t width = size_t(m_width);
    std::memset(pixels, 0, size_t(top) * width * 4);
    std::memset(pixels + size_t(bottom) * width, 0, size_t(m_height - bottom) * width * 4);
    for (int y = top; y < bottom; ++y) {
        std::memset(pixels + size_t(y) * width, 0, size_t(left) * 4);
        std::memset(pixels + size_t(y) * width + size_t(right), 0, (width - size_t(right)) * 4);
    }
}

pixman_image_t* SdlRenderer::alphaMask(uint8_t alpha)
{
    m_alphaPixel = uint32_t(alpha) << 24;
    return m_alpha;
}

pixman_image_t* SdlRenderer::colourMask(Color4B color)
{
    m_colourPixel = premultiplied(color);
    return m_colour;
}

SdlRenderer::Region& SdlRenderer::region(Texture* texture, const SDL_Rect& rect)
{
    return m_regions[RegionKey(texture, rect.x, rect.y, rect.w, rect.h)];
}

bool SdlRenderer::isOpaque(Texture* texture, const SDL_Rect& rect)
{
    Region& r = region(texture, rect);
    if (r.opaque < 0) {
        r.opaque = 1;
        const int x0 = std::max(0, rect.x), x1 = std::min(texture->width, rect.x + rect.w);
        const int y0 = std::max(0, rect.y), y1 = std::min(texture->height, rect.y + rect.h);
        for (int y = y0; y < y1 && r.opaque; ++y)
            for (int x = x0; x < x1 && r.opaque; ++x)
                r.opaque = texture->pixels()[size_t(y) * size_t(texture->width) + size_t(x)] >> 24 == 255;
    }
    return r.opaque == 1;
}

SdlRenderer::Copy* SdlRenderer::copyOf(const CopyKey& key)
{
    auto found = m_copies.find(key);
    if (found == m_copies.end()) {
        const auto before = std::find_if(m_uncopiedBefore.begin(), m_uncopiedBefore.end(),
                                         [&](const Uncopied& u) { return u.key == key; });
        const int frames = before == m_uncopiedBefore.end() ? 1 : before->frames + 1;
        if (frames < kSteadyFrames) {
            m_uncopied.push_back({key, frames});
            return nullptr;
        }
        const auto& [texture, fromX, fromY, toX, toY, turned, w, h] = key;
        Copy made;
        made.pixels.resize(size_t(w) * size_t(h));
        made.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, made.pixels.data(), w * 4);
        if (!made.image)
            return nullptr;
        // Pixel (x, y) of the copy samples the texel at its centre, as a transformed draw would.
        pixman_f_transform f{};
        f.m[0][2] = fromX;
        f.m[1][2] = fromY;
        f.m[2][2] = 1;
        if (turned) { // the texels' rows run down the copy, their columns across it
            f.m[0][1] = (toX - fromX) / float(h);
            f.m[1][0] = (toY - fromY) / float(w);
        } else {
            f.m[0][0] = (toX - fromX) / float(w);
            f.m[1][1] = (toY - fromY) / float(h);
        }
        setTransform(texture->image, f);
        pixman_image_composite32(PIXMAN_OP_SRC, texture->image, nullptr, made.image, 0, 0, 0, 0, 0, 0, w, h);
        pixman_image_set_transform(texture->image, nullptr);
        made.opaque = std::all_of(made.pixels.begin(), made.pixels.end(), [](uint32_t p) { return p >> 24 == 255; });
        found = m_copies.emplace(key, std::move(made)).first;
    }
    found->second.lastDrawn = m_frameNumber;
    return &found->second;
}

void SdlRenderer::dropStaleCopies()
{
    for (auto it = m_copies.begin(); it != m_copies.end();)
        if (m_frameNumber - it->second.lastDrawn > kCopyLifeFrames) {
            pixman_image_unref(it->second.image);
            it = m_copies.erase(it);
        } else {
            ++it;
        }
}

void SdlRenderer::endFrame()
{
    if (m_rasterizing)
        clearUnlessCovered(PIXMAN_OP_OVER, {0, 0, 0, 0}); // a frame of nothing is black
}

bool SdlRenderer::readPixels(Image& out)
{
    Image frame(m_width, m_height);
    uint8_t* rgba = frame.data();
    for (uint32_t pixel : m_pixels) {
        *rgba++ = uint8_t(pixel >> 16);
        *rgba++ = uint8_t(pixel >> 8);
        *rgba++ = uint8_t(pixel);
        *rgba++ = 255;
    }
    out = std::move(frame);
    return true;
}

bool SdlRenderer::saveFrame(const std::string& path) const
{
    return PngWriter::save(path, reinterpret_cast<const uint8_t*>(m_pixels.data()), m_width, m_height, m_width * 4,
                           PngWriter::Layout::Xrgb);
}

void SdlRenderer::present()
{
    if (m_window)
        m_window->show();
}

} // namespace engine
