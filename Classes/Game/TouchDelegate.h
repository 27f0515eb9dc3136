#pragma once

#include "Classes/Game/InputLayer.h"
#include "engine/base/Vec2.h"
#include "engine/input/Touch.h"

#include <vector>

// What the input layer reports about the player's touches. Every report is optional: the defaults
// ignore it. Positions are in the game scene's points.
class TouchDelegate
{
public:
    virtual ~TouchDelegate() = default;

    // Every status evaluation, changed or not.
    virtual void setTouchStatus(InputLayer::TouchStatus) {}
    // Only when the status differs from the previous one.
    virtual void changeTouchStatus(InputLayer::TouchStatus) {}
    // The movement since the last move.
    virtual void changeTouchMoved(engine::Vec2) {}
    virtual void touchBegan(engine::Vec2) {}
    virtual void touchMoved(engine::Vec2) {}
    virtual void touchEnded(engine::Vec2) {}
    // All touches of one event, when the layer listens to all of them at once.
    virtual void touchesBegan(const std::vector<engine::Touch>&) {}
    virtual void touchesMoved(const std::vector<engine::Touch>&) {}
    virtual void touchesEnded(const std::vector<engine::Touch>&) {}
    virtual void touchesCancelled(const std::vector<engine::Touch>&) {}
};
