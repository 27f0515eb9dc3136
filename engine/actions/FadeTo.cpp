/*
 * Interpolates opacity linearly from the value read at the start to m_end.
 */
#include "engine/actions/FadeTo.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity)
{
    auto* action = new FadeTo();
    action->initWithDuration(duration);
    action->m_end = opacity;
    action->autorelease();
    return action;
}

FadeTo* FadeTo::clone() const
{
    return create(m_duration, m_end);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeTo::update(float t)
{
    // The difference is taken as int, so it can be negative: from 255 to 0, t 0.5 gives 127.5,
    // rounded to 128.
    m_target->setOpacity(uint8_t(std::lround(m_start + (m_end - m_start) * t)));
}

} // namespace engine
