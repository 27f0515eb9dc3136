/*
 * Turns accumulated frame time into progress for update().
 */
#include "engine/actions/ActionInterval.h"

#include "engine/base/Timing.h"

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
    m_done = m_duration <= 0 || hasReached(m_elapsed, m_duration);
    // Finishing passes exactly 1 and avoids dividing by a zero duration; 0.5 s into 2 s passes
    // 0.25.
    update(m_done ? 1.0f : std::min(1.0f, float(m_elapsed / m_duration)));
}

} // namespace engine
