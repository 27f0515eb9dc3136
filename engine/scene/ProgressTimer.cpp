/*
 * Draws a sprite's picture cut down to a box that grows with the percentage. draw() works out the
 * box in content coordinates, intersects it with the sprite's local quad, and interpolates texture
 * coordinates for the new corners. The sprite supplies the picture and texture, while transform
 * and colour come from this node.
 */
#include "engine/scene/ProgressTimer.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

#include <algorithm>

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    if (!sprite)
        return nullptr;
    auto* timer = new ProgressTimer(sprite);
    timer->autorelease();
    return timer;
}

ProgressTimer::ProgressTimer(Sprite* sprite) : m_sprite(sprite)
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Taken once, so a later change of the sprite's size does not alter the bar's box.
    setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percentage)
{
    m_percentage = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& transform)
{
    Vertex picture[4];
    if (m_percentage <= 0 || !m_sprite->getLocalQuad(picture))
        return;
    TextureHandle handle = m_sprite->getTexture()->getHandle();
    if (!handle)
        return;

    // The visible share of the content box on each axis, placed so that it grows from the midpoint.
    const Size size = getContentSize();
    const float fraction = m_percentage / 100;
    // Rate 0 gives a share of 1, a full axis, and rate 1 gives the fraction itself.
    const float shareX = 1 - m_barChangeRate.x + m_barChangeRate.x * fraction;
    const float shareY = 1 - m_barChangeRate.y + m_barChangeRate.y * fraction;
    // At 25 per cent, rate 1 and width 200, midpoint 0.5 spans 75 to 125, midpoint 0 spans 0 to 50
    // and midpoint 1 spans 150 to 200.
    const float fromX = m_midpoint.x * (1 - shareX) * size.width, toX = fromX + shareX * size.width;
    const float fromY = m_midpoint.y * (1 - shareY) * size.height, toY = fromY + shareY * size.height;

    // Cut the sprite's picture (an upright rectangle in its own space) to that box; texture
    // coordinates follow by interpolating across the picture's corners.
    const Vec2 low = picture[0].position, high = picture[3].position;
    const float x0 = std::max(fromX, low.x), x1 = std::min(toX, high.x);
    const float y0 = std::max(fromY, low.y), y1 = std::min(toY, high.y);
    // Past this test the picture has a width and height above zero, which the divisions below
    // need.
    if (x0 >= x1 || y0 >= y1)
        return;
    const Color4B color = getDrawColor();
    const Vec2 at[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    Vertex corners[4];
    for (int i = 0; i < 4; ++i) {
        const float s = (at[i].x - low.x) / (high.x - low.x), t = (at[i].y - low.y) / (high.y - low.y);
        // Both u and v are interpolated along both axes, so a picture whose u changes upwards
        // instead of sideways is cut correctly too.
        const float bottomU = picture[0].u + (picture[1].u - picture[0].u) * s;
        const float bottomV = picture[0].v + (picture[1].v - picture[0].v) * s;
        const float topU = picture[2].u + (picture[3].u - picture[2].u) * s;
        const float topV = picture[2].v + (picture[3].v - picture[2].v) * s;
        corners[i] = {transform.apply(at[i]), bottomU + (topU - bottomU) * t, bottomV + (topV - bottomV) * t, color};
    }
    renderer.drawQuad(handle, corners, BlendMode::Alpha);
}

} // namespace engine
