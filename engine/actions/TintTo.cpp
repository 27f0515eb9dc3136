/*
 * Blends a node's colour, one channel at a time, from the one it has when the action starts to a
 * fixed end colour.
 */
#include "engine/actions/TintTo.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

namespace {

uint8_t mix(uint8_t from, uint8_t to, float t)
{
    // The bytes promote to int, so a falling channel gets a negative difference: 200 to 100 at t =
    // 0.25 gives 200 - 25 = 175.
    return uint8_t(std::lround(from + (to - from) * t));
}

} // namespace

TintTo* TintTo::create(float duration, Color3B color)
{
    auto* action = new TintTo();
    action->initWithDuration(duration);
    action->m_end = color;
    action->autorelease();
    return action;
}

TintTo* TintTo::clone() const
{
    return create(m_duration, m_end);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getColor();
}

void TintTo::update(float t)
{
    m_target->setColor({mix(m_start.r, m_end.r, t), mix(m_start.g, m_end.g, t), mix(m_start.b, m_end.b, t)});
}

} // namespace engine
