#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/PoolAllocator.h"

#include <cstddef>
#include <vector>

namespace engine {

// The actions of a sequence or a spawn, held for the group's lifetime. Null entries (an action
// that could not be made) are left out with a log line so the rest still runs.
class ActionGroup : public ActionInterval {
public:
    ~ActionGroup() override;

    // From the small-object pool, like the actions: groups are made as often as the actions they hold.
    using ActionList = std::vector<FiniteTimeAction*, PoolAllocator<FiniteTimeAction*>>;
    const ActionList& getActions() const { return m_actions; }

protected:
    ActionGroup() = default;
    void initWithActions(FiniteTimeAction* const* actions, size_t count, const char* kind);
    // Fresh copies of the actions, for clone().
    std::vector<FiniteTimeAction*> cloneActions() const;

    ActionList m_actions;
};

} // namespace engine
