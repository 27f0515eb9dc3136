/*
 * Works out points on the visible area from fractions of its width and height. Each public call
 * goes through lazyInit, which asks the director for the current origin and size.
 */
#include "Classes/Utils/VisibleRect.h"

#include "engine/scene/Director.h"

// Overwritten by every call, so it serves as scratch space rather than a cache.
engine::Rect VisibleRect::s_visibleRect;

void VisibleRect::lazyInit()
{
    const engine::Director* director = engine::Director::getInstance();
    s_visibleRect = engine::Rect(director->getVisibleOrigin(), director->getVisibleSize());
}

engine::Vec2 VisibleRect::pointAt(float acrossWidth, float upHeight)
{
    lazyInit();
    // The origin is added because the visible area need not start at 0. With origin (0, 80) and
    // size 640 by 960, center() gives (320, 560) and rightTop() gives (640, 1040).
    return {s_visibleRect.origin.x + s_visibleRect.size.width * acrossWidth,
            s_visibleRect.origin.y + s_visibleRect.size.height * upHeight};
}

engine::Rect VisibleRect::getVisibleRect()
{
    lazyInit();
    return s_visibleRect;
}

engine::Vec2 VisibleRect::left()
{
    return pointAt(0, 0.5f);
}

engine::Vec2 VisibleRect::right()
{
    return pointAt(1, 0.5f);
}

engine::Vec2 VisibleRect::top()
{
    return pointAt(0.5f, 1);
}

engine::Vec2 VisibleRect::bottom()
{
    return pointAt(0.5f, 0);
}

engine::Vec2 VisibleRect::center()
{
    return pointAt(0.5f, 0.5f);
}

engine::Vec2 VisibleRect::leftTop()
{
    return pointAt(0, 1);
}

engine::Vec2 VisibleRect::rightTop()
{
    return pointAt(1, 1);
}

engine::Vec2 VisibleRect::leftBottom()
{
    return pointAt(0, 0);
}

engine::Vec2 VisibleRect::rightBottom()
{
    return pointAt(1, 0);
}
