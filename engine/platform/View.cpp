/*
 * Each change of frame or design size recomputes scale and visible size together, so readers find
 * stored values that agree.
 */
#include "engine/platform/View.h"

#include <cmath>

namespace engine {

View* View::create(const std::string& title, Size frameSize)
{
    return autoreleased(new View(title, frameSize), true);
}

View::View(const std::string& title, Size frameSize) : m_title(title), m_frameSize(frameSize), m_designSize(frameSize)
{
    update();
}

void View::setFrameSize(Size pixels)
{
    m_frameSize = pixels;
    update();
}

void View::setDesignResolutionSize(float width, float height)
{
    m_designSize = Size(width, height);
    update();
}

void View::update()
{
    if (m_designSize.width <= 0 || m_frameSize.width <= 0) {
        m_scale = 1;
        m_visibleSize = m_frameSize;
        return;
    }
    m_scale = m_frameSize.width / m_designSize.width;
    m_visibleSize = Size(m_designSize.width, std::ceil(m_frameSize.height / m_scale));
}

Vec2 View::pixelToDesign(Vec2 p) const
{
    // Pixel y counts down from the top, design y up from the bottom: with a 640 x 960 frame and
    // design width 320, pixel (100, 160) gives (50, 400).
    return Vec2(p.x / m_scale, (m_frameSize.height - p.y) / m_scale);
}

} // namespace engine
