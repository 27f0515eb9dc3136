#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

// The part of the scene the device shows, and the points on its edges and centre. Every call reads
// the view afresh, so a changed view shows at once.
class VisibleRect
{
public:
    VisibleRect() = delete;

    static engine::Rect getVisibleRect();

    static engine::Vec2 left();
    static engine::Vec2 right();
    static engine::Vec2 top();
    static engine::Vec2 bottom();
    static engine::Vec2 center();
    static engine::Vec2 leftTop();
    static engine::Vec2 rightTop();
    static engine::Vec2 leftBottom();
    static engine::Vec2 rightBottom();

private:
    static void lazyInit();
    // The point that far across the visible width and up its height (0 to 1 each).
    static engine::Vec2 pointAt(float acrossWidth, float upHeight);

    static engine::Rect s_visibleRect;
};
