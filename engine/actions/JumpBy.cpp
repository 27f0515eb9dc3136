/*
 * Adds a parabola to a straight move, first shifting the start by any displacement others caused
 * since the last step.
 */
#include "engine/actions/JumpBy.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps)
{
    auto* action = new JumpBy();
    action->initWithJump(duration, height, jumps);
    action->m_delta = delta;
    action->autorelease();
    return action;
}

void JumpBy::initWithJump(float duration, float height, int jumps)
{
    initWithDuration(duration);
    m_height = height;
    // A negative count becomes 0, which leaves a plain straight move.
    m_jumps = jumps > 0 ? jumps : 0;
}

JumpBy* JumpBy::clone() const
{
    return create(m_duration, m_delta, m_height, m_jumps);
}

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target->getPosition();
}

void JumpBy::update(float t)
{
    const float hop = t * float(m_jumps);
    const float f = hop - std::floor(hop);
    // 4f(1 - f) peaks at 1 in mid-hop: with 2 jumps, t 0.25 makes f 0.5 and the rise the full
    // height.
    const float rise = m_height * 4 * f * (1 - f);
    m_start += m_target->getPosition() - m_previous;
    m_previous = m_start + Vec2(m_delta.x * t, m_delta.y * t + rise);
    m_target->setPosition(m_previous);
}

} // namespace engine
