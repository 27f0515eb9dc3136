/*
 * Turns a fixed end position into the delta of the inherited jump at each start.
 */
#include "engine/actions/JumpTo.h"

#include "engine/scene/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps)
{
    auto* action = new JumpTo();
    action->initWithJump(duration, height, jumps);
    action->m_end = position;
    action->autorelease();
    return action;
}

JumpTo* JumpTo::clone() const
{
    // Copies the position, not the delta, so the clone measures its own distance.
    return create(m_duration, m_end, m_height, m_jumps);
}

void JumpTo::startWithTarget(Node* target)
{
    m_delta = m_end - target->getPosition();
    JumpBy::startWithTarget(target);
}

} // namespace engine
