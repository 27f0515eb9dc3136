/*
 * Forwards start and stop to an inner action, then drives it through update() with eased progress,
 * never through its step().
 */
#include "engine/actions/ActionEase.h"

#include "engine/base/Log.h"

namespace engine {

ActionEase::~ActionEase()
{
    if (m_inner)
        m_inner->release();
}

bool ActionEase::initWithAction(ActionInterval* action, const char* kind)
{
    if (!action) {
        log("%s: no action to ease", kind);
        return false;
    }
    initWithDuration(action->getDuration());
    m_inner = action;
    // Held until the destructor, which accepts the null left by a failed init.
    action->retain();
    return true;
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop()
{
    m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    m_inner->update(ease(t));
}

} // namespace engine
