#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

void ActionInterval::initWithDuration(float duration)
{
    m_duration = duration > 0 ? duration : 0;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
    m_done = false;
}

void ActionInterval::step(float dt)
{
    m_elapsed += dt;
    const float t = m_duration > 0 ? std::min(1.0f, m_elapsed / m_duration) : 1.0f;
    m_done = t >= 1;
    update(t);
}

} // namespace engine
