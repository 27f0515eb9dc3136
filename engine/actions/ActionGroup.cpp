/*
 * Retains a group's actions at init and releases them on destruction.
 */
#include "engine/actions/ActionGroup.h"

#include "engine/base/Log.h"

namespace engine {

ActionGroup::~ActionGroup()
{
    for (FiniteTimeAction* action : m_actions)
        action->release();
}

void ActionGroup::initWithActions(FiniteTimeAction* const* actions, size_t count, const char* kind)
{
    m_actions.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        FiniteTimeAction* action = actions[i];
        if (!action) {
            log("%s: left out a missing action", kind);
            // No gap is left: {a, null, b} is stored as {a, b}, so the list can be shorter than
            // count.
            continue;
        }
        action->retain();
        m_actions.push_back(action);
    }
}

std::vector<FiniteTimeAction*> ActionGroup::cloneActions() const
{
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(m_actions.size());
    // The copies are returned without being retained here.
    for (const FiniteTimeAction* action : m_actions)
        copies.push_back(action->clone());
    return copies;
}

} // namespace engine
