/*
 * Makes an autoreleased node the size of a given parent, which keeps a touch position and a colour
 * for its user.
 */
#include "Classes/Game/TouchPoint.h"

TouchPoint* TouchPoint::touchPointWithParent(engine::Node* parent)
{
    if (!parent)
        return nullptr;
    auto* point = new TouchPoint();
    if (!point->init()) {
        delete point;
        return nullptr;
    }
    point->setContentSize(parent->getContentSize());
    point->setAnchorPoint(engine::Vec2(0, 0));
    // The caller must add or retain the node, or the pool frees it.
    point->autorelease();
    return point;
}

engine::Vec2 TouchPoint::getTouchPos() const
{
    return m_touchPos;
}

void TouchPoint::setTouchPos(engine::Vec2 position)
{
    m_touchPos = position;
}

engine::Color3B TouchPoint::getTouchColor() const
{
    return m_touchColor;
}

void TouchPoint::setTouchColor(engine::Color3B color)
{
    m_touchColor = color;
}
