/*
 * Arranges boxes on horizontal shelves and picks the most compact sheet. pack sorts the boxes by
 * height, lets packWithWidth lay them out at doubling widths from 64 up to m_maxSide, and keeps
 * the smallest area.
 */
#include "tools/src/ShelfPacker.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

namespace assets {

ShelfPacker::Result ShelfPacker::pack(const std::vector<Box>& boxes) const
{
    std::vector<size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Stable on ties so the same frames always land in the same places.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return boxes[a].height > boxes[b].height; });

    Result best;
    long bestArea = -1;
    for (int width = 64; width <= m_maxSide; width *= 2) {
        Result r = packWithWidth(boxes, order, width);
        // A zero width means that some box was too wide for this attempt.
        if (r.width == 0 || r.height > m_maxSide)
            continue;
        long area = long(r.width) * r.height;
        // On equal areas the earlier, narrower layout stays.
        if (bestArea < 0 || area < bestArea) {
            best = r;
            bestArea = area;
        }
    }
    if (bestArea < 0)
        throw std::runtime_error("frames do not fit in a " + std::to_string(m_maxSide) + " × " +
                                 std::to_string(m_maxSide) + " texture");
    return best;
}

ShelfPacker::Result ShelfPacker::packWithWidth(const std::vector<Box>& boxes, const std::vector<size_t>& order,
                                               int width) const
{
    Result r;
    r.places.resize(boxes.size());
    int x = m_padding, y = m_padding, shelfHeight = 0, usedWidth = 0;
    for (size_t i : order) {
        const Box& b = boxes[i];
        if (b.width + 2 * m_padding > width)
            return {};
        if (x + b.width + m_padding > width) {
            // The tallest box of a shelf comes first, so little height is wasted beside it.
            y += shelfHeight + m_padding;
            x = m_padding;
            shelfHeight = 0;
        }
        // Stored under the caller's index, not the sorted position.
        r.places[i] = {x, y};
        // With padding 2, two boxes of width 10 sit at 2 and 14, and x ends at 26, right margin
        // included.
        x += b.width + m_padding;
        usedWidth = std::max(usedWidth, x);
        shelfHeight = std::max(shelfHeight, b.height);
    }
    // At least 1, so an empty list is not mistaken for a failed attempt.
    r.width = std::max(usedWidth, 1);
    r.height = y + shelfHeight + m_padding;
    return r;
}

} // namespace assets
