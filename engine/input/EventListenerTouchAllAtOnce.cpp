/*
 * Makes all-at-once touch listeners already autoreleased, so keeping one takes a retain.
 */
#include "engine/input/EventListenerTouchAllAtOnce.h"

namespace engine {

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create()
{
    auto* listener = new EventListenerTouchAllAtOnce();
    listener->autorelease();
    return listener;
}

} // namespace engine
