/*
 * Replays a recorded frame as plain row copies into a buffer that is kept between calls. Each quad
 * is reduced to its bounding box, clipped to the frame, and its rows come from its texture or,
 * where that has none wide enough, from one shared scratch row.
 */
#include "MemcpyBound.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace bench {

MemcpyBound::MemcpyBound(const RecordedFrames& recording)
    : m_recording(recording), m_width(recording.width()), m_height(recording.height()),
      m_pixels(size_t(m_width) * size_t(m_height)), m_wide(size_t(m_width))
{
}

void MemcpyBound::replay(size_t frame)
{
    for (const RecordedFrames::Quad& q : m_recording.frames()[frame]) {
        // Floor and ceil widen the box to whole pixels: x from 10.2 to 19.5 gives 10 to 20.
        const int left = std::max(0, int(std::floor(std::min({q.x[0], q.x[1], q.x[2], q.x[3]}))));
        const int top = std::max(0, int(std::floor(std::min({q.y[0], q.y[1], q.y[2], q.y[3]}))));
        const int right = std::min(m_width, int(std::ceil(std::max({q.x[0], q.x[1], q.x[2], q.x[3]}))));
        const int bottom = std::min(m_height, int(std::ceil(std::max({q.y[0], q.y[1], q.y[2], q.y[3]}))));
        if (right <= left || bottom <= top || q.color.a == 0)
            continue;
        const int w = right - left;
        const RecordedFrames::Texture* t = q.texture >= 0 ? &m_recording.textures()[size_t(q.texture)] : nullptr;
        const int tx = t ? std::clamp(int(std::min({q.u[0], q.u[1], q.u[2], q.u[3]})), 0, t->width - 1) : 0;
        const int ty = t ? std::clamp(int(std::min({q.v[0], q.v[1], q.v[2], q.v[3]})), 0, t->height - 1) : 0;
        for (int y = top; y < bottom; ++y) {
            // Clipping keeps w within the frame's width, which is the length of m_wide, so this
            // copy cannot overrun.
            const uint32_t* from = m_wide.data();
            if (t && w <= t->width) {
                const int row = std::min(t->height - 1, ty + (y - top));
                // The start column moves left until w texels fit: in a texture 64 wide, tx 50 with
                // w 32 starts at 32.
                from = t->pixels.data() + size_t(row) * size_t(t->width) + size_t(std::min(tx, t->width - w));
            }
            std::memcpy(m_pixels.data() + size_t(y) * size_t(m_width) + size_t(left), from, size_t(w) * 4);
        }
    }
}

} // namespace bench
