#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    auto* spawn = new Spawn();
    spawn->initWithActions(actions, "Spawn");
    float duration = 0;
    for (const FiniteTimeAction* action : spawn->m_actions)
        duration = std::max(duration, action->getDuration());
    spawn->initWithDuration(duration);
    spawn->m_finished.assign(spawn->m_actions.size(), true);
    spawn->autorelease();
    return spawn;
}

Spawn* Spawn::clone() const
{
    return create(cloneActions());
}

void Spawn::startWithTarget(Node* target)
{
    ActionGroup::startWithTarget(target);
    for (size_t i = 0; i < m_actions.size(); ++i) {
        m_actions[i]->startWithTarget(target);
        m_finished[i] = false;
    }
}

void Spawn::stop()
{
    for (size_t i = 0; i < m_actions.size(); ++i)
        if (!m_finished[i]) {
            m_finished[i] = true;
            m_actions[i]->stop();
        }
    ActionGroup::stop();
}

void Spawn::update(float t)
{
    const float time = t * m_duration;
    for (size_t i = 0; i < m_actions.size() && m_target; ++i) {
        if (m_finished[i])
            continue;
        FiniteTimeAction* action = m_actions[i];
        const float duration = action->getDuration();
        if (t < 1 && time < duration) {
            action->update(time / duration);
            continue;
        }
        action->update(1);
        // A call-back may have stopped the spawn, which stops its unfinished actions.
        if (!m_finished[i]) {
            m_finished[i] = true;
            action->stop();
        }
    }
}

} // namespace engine
