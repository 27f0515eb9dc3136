/*
 * Turns a fixed end position into the inherited delta at each start, since the node's position
 * then is not known at creation.
 */
#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, Vec2 position)
{
    auto* action = new MoveTo();
    action->initWithDuration(duration);
    action->m_end = position;
    action->autorelease();
    return action;
}

MoveTo* MoveTo::clone() const
{
    return create(m_duration, m_end);
}

void MoveTo::startWithTarget(Node* target)
{
    m_delta = m_end - target->getPosition();
    MoveBy::startWithTarget(target);
}

} // namespace engine
