#pragma once

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

#include <functional>

namespace engine {

// Hears touches one at a time. onTouchBegan returns whether the listener claims the touch; only a
// claimed touch is followed by moved, ended or cancelled. A swallowing listener that claims a touch
// hides it from every listener below it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    void setSwallowTouches(bool swallow) { m_swallowTouches = swallow; }
    bool isSwallowTouches() const { return m_swallowTouches; }

    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;

private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

    bool m_swallowTouches = false;
};

} // namespace engine
