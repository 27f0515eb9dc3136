/*
 * Sets the rotation outright from the angle read at the start plus a share of the degrees, so a
 * change made elsewhere meanwhile is overwritten by the next update.
 */
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees)
{
    auto* action = new RotateBy();
    action->initWithDuration(duration);
    action->m_degrees = degrees;
    action->autorelease();
    return action;
}

RotateBy* RotateBy::clone() const
{
    return create(m_duration, m_degrees);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t)
{
    m_target->setRotation(m_start + m_degrees * t);
}

} // namespace engine
