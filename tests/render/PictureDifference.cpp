/*
 * Compares two images pixel by pixel in the constructor, and keeps only the totals that the
 * verdict and the description read afterwards.
 */
#include "PictureDifference.h"

#include <algorithm>
#include <cstdlib>

PictureDifference::PictureDifference(const engine::Image& actual, const engine::Image& expected)
    : m_sizesDiffer(actual.getWidth() != expected.getWidth() || actual.getHeight() != expected.getHeight())
    , m_pixels(actual.getWidth() * actual.getHeight())
{
    // The loop reads both images at the same x and y, so it needs equal sizes. The counts stay 0
    // here, and withinTolerance() must test the flag first.
    if (m_sizesDiffer)
        return;
    for (int y = 0; y < actual.getHeight(); ++y)
        for (int x = 0; x < actual.getWidth(); ++x) {
            const uint32_t a = actual.pixel(x, y), e = expected.pixel(x, y);
            int diff = 0;
            for (int shift = 0; shift < 32; shift += 8)
                diff = std::max(diff, std::abs(int(a >> shift & 0xff) - int(e >> shift & 0xff)));
            m_worst = std::max(m_worst, diff);
            m_off += diff > 0;
        }
}

bool PictureDifference::withinTolerance() const
{
    // Whole-number division rounds down: 25000 pixels allow 2 off, 9999 allow none.
    return !m_sizesDiffer && m_off <= m_pixels / kPixelsPerOff;
}

std::string PictureDifference::describe() const
{
    if (m_sizesDiffer)
        return "the sizes differ";
    return std::to_string(m_off) + " of " + std::to_string(m_pixels) + " pixels differ (" +
           std::to_string(m_pixels / kPixelsPerOff) + " may), the worst by " + std::to_string(m_worst) +
           " in a channel";
}
