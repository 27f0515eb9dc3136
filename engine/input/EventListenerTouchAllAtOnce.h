#pragma once

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

#include <functional>
#include <vector>

namespace engine {

// Hears every touch that no swallowing one-by-one listener took, without claiming.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    static EventListenerTouchAllAtOnce* create();

    std::function<void(const std::vector<Touch>&)> onTouchesBegan;
    std::function<void(const std::vector<Touch>&)> onTouchesMoved;
    std::function<void(const std::vector<Touch>&)> onTouchesEnded;
    std::function<void(const std::vector<Touch>&)> onTouchesCancelled;

private:
    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
};

} // namespace engine
