/*
 * Plays one retained inner action m_times over by mapping its own progress to seconds and then to
 * the current round. A single update can finish several rounds; between rounds the inner action is
 * stopped and started again, so it takes its starting values anew.
 */
#include "engine/actions/Repeat.h"

#include "engine/base/Log.h"
#include "engine/base/Timing.h"

#include <algorithm>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    if (!action) {
        log("Repeat: no action to repeat");
        return nullptr;
    }
    auto* repeat = new Repeat();
    repeat->initWithDuration(action->getDuration() * float(times));
    repeat->m_inner = action;
    repeat->m_times = times;
    action->retain();
    repeat->autorelease();
    return repeat;
}

Repeat::~Repeat()
{
    m_inner->release();
}

Repeat* Repeat::clone() const
{
    return create(m_inner->clone(), m_times);
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_round = 0;
    if (m_times > 0)
        m_inner->startWithTarget(target);
}

void Repeat::stop()
{
    // Also reached after the last round has stopped the inner action, so a second stop must do no
    // harm.
    m_inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    const float roundDuration = m_inner->getDuration();
    const double time = double(t) * m_duration;
    while (m_round < m_times) {
        const double local = time - double(m_round) * roundDuration;
        // For 3 rounds of 2 s, t 0.5 is 3 s: round 0 finishes and round 1 is updated at 0.5. At t
        // 1 the remaining rounds finish, whatever rounding left.
        if (t < 1 && !hasReached(local, roundDuration)) {
            m_inner->update(float(std::max(0.0, local) / roundDuration));
            return;
        }
        m_inner->update(1);
        // A call-back may have stopped the repeat.
        if (!m_target)
            return;
        m_inner->stop();
        if (++m_round < m_times)
            m_inner->startWithTarget(m_target);
    }
}

} // namespace engine
