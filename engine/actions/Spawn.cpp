/*
 * Runs a list of actions at the same time and takes the longest duration as its own. They start
 * together; each update turns the shared elapsed seconds into a separate progress for each
 * unfinished action, and those that end early are stopped while the rest go on.
 */
#include "engine/actions/Spawn.h"

#include "engine/base/Timing.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    return create(actions.data(), actions.size());
}

Spawn* Spawn::create(FiniteTimeAction* const* actions, size_t count)
{
    auto* spawn = new Spawn();
    spawn->initWithActions(actions, count, "Spawn");
    float duration = 0;
    for (const FiniteTimeAction* action : spawn->m_actions)
        duration = std::max(duration, action->getDuration());
    spawn->initWithDuration(duration);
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
    for (FiniteTimeAction* action : m_actions)
        action->startWithTarget(target);
}

void Spawn::stop()
{
    // Actions that finished early are stopped a second time here.
    for (FiniteTimeAction* action : m_actions)
        action->stop();
    ActionGroup::stop();
}

void Spawn::update(float t)
{
    const double time = double(t) * m_duration;
    // A finished action is stopped, which leaves it without a target; a call-back that stops
    // the spawn stops them all.
    for (FiniteTimeAction* action : m_actions) {
        if (!action->getTarget())
            continue;
        const float duration = action->getDuration();
        // With parts of 1 s and 4 s, t 0.5 is 2 s: the first finishes and the second is updated at
        // 0.5. At t 1 those still running finish, whatever rounding left.
        if (t < 1 && !hasReached(time, duration)) {
            action->update(float(time / duration));
            continue;
        }
        action->update(1);
        action->stop();
    }
}

} // namespace engine
