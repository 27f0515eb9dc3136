/*
 * Draws a recorded frame with pixman: replay() clears the frame and sends the quads in recorded
 * order through draw(), which picks one of three paths. An upright solid is filled as a rectangle,
 * a textured quad shown at its own size is composited from the texture at an offset, and the rest
 * go through a view() of their region with a transform. The last two end in paint(), which applies
 * opacity, tint and blend mode. The one-pixel images read the pixel members, so a colour is stored
 * there just before the composite that uses it.
 */
#include "PixmanFloor.h"

#include "engine/platform/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace bench {

namespace {

// Adding 127 before the division rounds to nearest: 201 at alpha 128 is 100.9, and (25728 + 127) /
// 255 gives 101.
uint32_t premultiplied(engine::Color4B c)
{
    auto times = [&](uint32_t v) { return (v * c.a + 127) / 255; };
    return uint32_t(c.a) << 24 | times(c.r) << 16 | times(c.g) << 8 | times(c.b);
}

// Allows for the float error of scaled texel coordinates: 31.998 counts as whole.
bool whole(float a)
{
    return std::abs(a - std::round(a)) < 0.01f;
}

} // namespace

// The images borrow their pixels and copy nothing. The members they point to are declared before
// them and so exist first, and the recording must outlive this object. A texture recorded after
// construction has no image here.
PixmanFloor::PixmanFloor(const RecordedFrames& recording)
    : m_recording(recording), m_width(recording.width()), m_height(recording.height()),
      m_pixels(size_t(m_width) * size_t(m_height)),
      m_frame(pixman_image_create_bits(PIXMAN_x8r8g8b8, m_width, m_height, m_pixels.data(), m_width * 4)),
      m_solid(pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, 1, &m_solidPixel, 4)),
      m_alpha(pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, 1, &m_alphaPixel, 4)),
      m_colour(pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, 1, &m_colourPixel, 4))
{
    // Repeating lets one pixel cover a rectangle of any size; without it pixman reads transparent
    // outside the 1 × 1 image.
    for (pixman_image_t* one : {m_solid, m_alpha, m_colour})
        pixman_image_set_repeat(one, PIXMAN_REPEAT_NORMAL);
    // Makes red, green and blue of this mask each scale their own channel, as a tint needs.
    // m_alpha stays a plain mask that scales every channel by its alpha.
    pixman_image_set_component_alpha(m_colour, 1);
    for (const RecordedFrames::Texture& t : recording.textures())
        m_textures.push_back(pixman_image_create_bits(PIXMAN_a8r8g8b8, t.width, t.height,
                                                      const_cast<uint32_t*>(t.pixels.data()), t.width * 4));
}

PixmanFloor::~PixmanFloor()
{
    // This releases the pixman images alone; the pixels belong to the recording and to this
    // object's members.
    for (auto& [key, image] : m_views)
        pixman_image_unref(image);
    for (pixman_image_t* image : m_textures)
        pixman_image_unref(image);
    for (pixman_image_t* image : {m_frame, m_solid, m_alpha, m_colour})
        pixman_image_unref(image);
}

void PixmanFloor::replay(size_t frame)
{
    // Starting from black each time lets frames be replayed in any order.
    std::memset(m_pixels.data(), 0, m_pixels.size() * 4);
    for (const RecordedFrames::Quad& quad : m_recording.frames()[frame])
        draw(quad);
}

void PixmanFloor::draw(const RecordedFrames::Quad& q)
{
    const float minX = std::min({q.x[0], q.x[1], q.x[2], q.x[3]}), maxX = std::max({q.x[0], q.x[1], q.x[2], q.x[3]});
    const float minY = std::min({q.y[0], q.y[1], q.y[2], q.y[3]}), maxY = std::max({q.y[0], q.y[1], q.y[2], q.y[3]});
    const int left = std::max(0, int(std::floor(minX))), top = std::max(0, int(std::floor(minY)));
    const int right = std::min(m_width, int(std::ceil(maxX))), bottom = std::min(m_height, int(std::ceil(maxY)));
    if (right <= left || bottom <= top || q.color.a == 0)
        return;
    if (q.texture < 0 && q.upright) {
        m_solidPixel = premultiplied(q.color);
        // Additive is tested first because it must add even when opaque. Otherwise alpha 255 can
        // overwrite the frame without reading it.
        const pixman_op_t op = q.blend == engine::BlendMode::Additive ? PIXMAN_OP_ADD
                               : q.color.a == 255                      ? PIXMAN_OP_SRC
                                                                       : PIXMAN_OP_OVER;
        pixman_image_composite32(op, m_solid, nullptr, m_frame, 0, 0, 0, 0, left, top, right - left, bottom - top);
        return;
    }
    // Bottom-left (0), bottom-right (1), top-left (2): shown texel for texel, straight from the texture.
    if (q.texture >= 0 && q.upright && q.y[0] == q.y[1] && q.x[0] == q.x[2] && q.u[2] < q.u[1] && q.v[2] < q.v[1] &&
        q.u[2] == q.u[0] && q.v[2] == q.v[3] && std::abs((q.u[1] - q.u[0]) - (q.x[1] - q.x[0])) < 0.01f &&
        std::abs((q.v[0] - q.v[2]) - (q.y[0] - q.y[2])) < 0.01f && whole(q.u[2]) && whole(q.v[2])) {
        // Texels cut off at the left or top edge are skipped: with q.x[2] at -10 and u at 32, left
        // is 0 and atX is 42.
        const int atX = int(std::round(q.u[2])) + (left - int(q.x[2])), atY = int(std::round(q.v[2])) + (top - int(q.y[2]));
        paint(m_textures[size_t(q.texture)], atX, atY, left, top, right - left, bottom - top, q);
        return;
    }
    // Through a transform from the screen to the texels of the quad's region.
    const double e1x = q.x[1] - q.x[0], e1y = q.y[1] - q.y[0], e2x = q.x[2] - q.x[0], e2y = q.y[2] - q.y[0];
    // The two edges from corner 0 span the quad. A determinant near zero means it has no area, and
    // the inverse below would divide by it.
    const double det = e1x * e2y - e2x * e1y;
    if (std::abs(det) < 1e-6)
        return;
    const int tw = q.texture >= 0 ? m_recording.textures()[size_t(q.texture)].width : 1;
    const int th = q.texture >= 0 ? m_recording.textures()[size_t(q.texture)].height : 1;
    // The 0.01 keeps float error from pulling in a neighbouring texel: 31.995 to 64.004 gives 32
    // to 64.
    const int x0 = std::max(0, int(std::floor(std::min({q.u[0], q.u[1], q.u[2], q.u[3]}) + 0.01f)));
    const int y0 = std::max(0, int(std::floor(std::min({q.v[0], q.v[1], q.v[2], q.v[3]}) + 0.01f)));
    const int x1 = std::min(tw, int(std::ceil(std::max({q.u[0], q.u[1], q.u[2], q.u[3]}) - 0.01f)));
    const int y1 = std::min(th, int(std::ceil(std::max({q.v[0], q.v[1], q.v[2], q.v[3]}) - 0.01f)));
    if (x1 <= x0 || y1 <= y0)
        return;
    pixman_image_t* source = view(q.texture, x0, y0, x1, y1);
    // The inverse of the matrix whose columns are the two edges: it turns an offset from corner 0
    // into fractions along them, which f1 and f2 turn into texels.
    const double ia = e2y / det, ib = -e2x / det, ic = -e1y / det, id = e1x / det;
    const double f1x = q.u[1] - q.u[0], f1y = q.v[1] - q.v[0], f2x = q.u[2] - q.u[0], f2y = q.v[2] - q.v[0];
    pixman_f_transform f{};
    f.m[0][0] = f1x * ia + f2x * ic;
    f.m[0][1] = f1x * ib + f2x * id;
    f.m[1][0] = f1y * ia + f2y * ic;
    f.m[1][1] = f1y * ib + f2y * id;
    // The translation puts corner 0 on its own texel, counted from (x0, y0) because the view
    // starts there.
    f.m[0][2] = q.u[0] - x0 - (f.m[0][0] * q.x[0] + f.m[0][1] * q.y[0]);
    f.m[1][2] = q.v[0] - y0 - (f.m[1][0] * q.x[0] + f.m[1][1] * q.y[0]);
    f.m[2][2] = 1;
    pixman_transform_t t;
    pixman_transform_from_pixman_f_transform(&t, &f);
    // Quads with the same region share a cached view, so the transform is set again before each
    // use.
    pixman_image_set_transform(source, &t);
    paint(source, left, top, left, top, right - left, bottom - top, q);
}

void PixmanFloor::paint(pixman_image_t* source, int atX, int atY, int x, int y, int w, int h,
                        const RecordedFrames::Quad& q)
{
    const engine::Color4B c = q.color;
    // The AND is 255 only when all three channels are: 255, 255 and 254 give 254, a tint.
    const bool tinted = (c.r & c.g & c.b) != 255;
    m_alphaPixel = uint32_t(c.a) << 24;
    m_colourPixel = premultiplied(c);
    pixman_image_t* opacity = c.a == 255 ? nullptr : m_alpha;
    if (q.blend == engine::BlendMode::Additive) {
        pixman_image_composite32(PIXMAN_OP_ADD, source, tinted ? m_colour : opacity, m_frame, atX, atY, 0, 0, x, y, w, h);
    } else if (!tinted) {
        pixman_image_composite32(PIXMAN_OP_OVER, source, opacity, m_frame, atX, atY, 0, 0, x, y, w, h);
    } else {
        // A tinted blend takes two passes: the frame is first dimmed by the faded source's alpha,
        // then the tinted source is added. In the other order the added colour would be dimmed
        // too. A single OVER with m_colour would dim each channel by its own tint, so under a red
        // tint the green and blue behind would show through.
        pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, source, opacity, m_frame, atX, atY, 0, 0, x, y, w, h);
        pixman_image_composite32(PIXMAN_OP_ADD, source, m_colour, m_frame, atX, atY, 0, 0, x, y, w, h);
    }
}

pixman_image_t* PixmanFloor::view(int texture, int x0, int y0, int x1, int y1)
{
    // A new key yields a null reference, which is filled in below and kept until the destructor.
    pixman_image_t*& image = m_views[{texture, x0, y0, x1, y1}];
    if (!image) {
        static uint32_t white = 0xffffffff;
        const RecordedFrames::Texture* t = texture >= 0 ? &m_recording.textures()[size_t(texture)] : nullptr;
        // Points at the region's first texel while the stride stays the whole texture's, so
        // nothing is copied and sampling past the region cannot reach its neighbours.
        uint32_t* pixels = t ? const_cast<uint32_t*>(t->pixels.data()) + size_t(y0) * size_t(t->width) + size_t(x0) : &white;
        image = pixman_image_create_bits(PIXMAN_a8r8g8b8, x1 - x0, y1 - y0, pixels, (t ? t->width : 1) * 4);
    }
    return image;
}

void PixmanFloor::readPixels(engine::Image& out) const
{
    out = engine::Image(m_width, m_height);
    uint8_t* rgba = out.data();
    // The top byte of a frame pixel is unused, so alpha is written as 255.
    for (uint32_t pixel : m_pixels) {
        *rgba++ = uint8_t(pixel >> 16);
        *rgba++ = uint8_t(pixel >> 8);
        *rgba++ = uint8_t(pixel);
        *rgba++ = 255;
    }
}

} // namespace bench
