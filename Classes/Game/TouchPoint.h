#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

// An invisible marker for one finger held on the input layer: where it is and the colour it is known by.
class TouchPoint : public engine::Node
{
public:
    // As large as the parent, anchored at its bottom-left corner; not added to it. Null without a parent.
    static TouchPoint* touchPointWithParent(engine::Node* parent);
    const char* getTypeName() const override { return "TouchPoint"; }

    virtual engine::Vec2 getTouchPos() const;
    virtual void setTouchPos(engine::Vec2 position);
    virtual engine::Color3B getTouchColor() const;
    virtual void setTouchColor(engine::Color3B color);

protected:
    TouchPoint() = default;

private:
    engine::Vec2 m_touchPos;
    engine::Color3B m_touchColor = engine::Color3B::BLACK;
};
