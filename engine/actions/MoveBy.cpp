/*
 * Moves a node linearly while remembering the last position it wrote, to tell its own moves from
 * those of others.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, Vec2 delta)
{
    auto* action = new MoveBy();
    action->initWithDuration(duration);
    action->m_delta = delta;
    action->autorelease();
    return action;
}

MoveBy* MoveBy::clone() const
{
    return create(m_duration, m_delta);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target->getPosition();
}

void MoveBy::update(float t)
{
    // Carry along whatever moved the node since our last step.
    m_start += m_target->getPosition() - m_previous;
    // With delta 10 from 0, t 0.5 writes 5; if something then moves the node to 8, the start
    // becomes 3 and the end 13.
    m_previous = m_start + m_delta * t;
    m_target->setPosition(m_previous);
}

} // namespace engine
