/*
 * Runs a list of actions in order by turning progress into seconds and walking forward from
 * m_current; its duration is the sum of theirs. An action is started only when its turn comes, so
 * it sees the node as the previous one left it. One update may finish several actions before
 * leaving one partway.
 */
#include "engine/actions/Sequence.h"

#include "engine/base/Timing.h"

#include <algorithm>
#include <limits>

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    return create(actions.data(), actions.size());
}

Sequence* Sequence::create(FiniteTimeAction* const* actions, size_t count)
{
    auto* sequence = new Sequence();
    sequence->initWithActions(actions, count, "Sequence");
    float duration = 0;
    for (const FiniteTimeAction* action : sequence->m_actions)
        duration += action->getDuration();
    sequence->initWithDuration(duration);
    sequence->autorelease();
    return sequence;
}

Sequence* Sequence::clone() const
{
    return create(cloneActions());
}

void Sequence::startWithTarget(Node* target)
{
    ActionGroup::startWithTarget(target);
    m_current = 0;
    m_currentStart = 0;
    m_currentStarted = false;
}

void Sequence::stop()
{
    // Only the current action can be running: earlier ones were stopped as they finished, and
    // later ones have not been started in this run.
    if (m_currentStarted && m_current < m_actions.size())
        m_actions[m_current]->stop();
    m_currentStarted = false;
    ActionGroup::stop();
}

void Sequence::update(float t)
{
    // At the end every remaining action finishes, whatever rounding left of the last one.
    const double time = t >= 1 ? std::numeric_limits<double>::infinity() : double(t) * m_duration;
    while (m_current < m_actions.size()) {
        FiniteTimeAction* action = m_actions[m_current];
        if (!m_currentStarted) {
            action->startWithTarget(m_target);
            m_currentStarted = true;
        }
        const float duration = action->getDuration();
        // With parts of 1 s and 2 s, t 0.5 is 1.5 s: the first finishes, and the second has 0.5 s
        // behind it and is updated at 0.25.
        const double local = time - m_currentStart;
        if (!hasReached(local, duration)) {
            action->update(float(std::max(0.0, local) / duration));
            return;
        }
        action->update(1);
        // A call-back may have stopped this sequence, and with it the action that just finished.
        if (!m_target)
            return;
        action->stop();
        m_currentStarted = false;
        m_currentStart += duration;
        ++m_current;
    }
}

} // namespace engine
