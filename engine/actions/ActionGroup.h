#pragma once

#include "engine/actions/ActionInterval.h"

#include <cstddef>
#include <vector>

namespace engine {

// The actions of a sequence or a spawn, held for the group's lifetime. Null entries (an action
// that could not be made) are left out with a log line so the rest still runs.
class ActionGroup : public ActionInterval {
public:
    ~ActionGroup() override;

    const std::vector<FiniteTimeAction*>& getActions() const { return m_actions; }

protected:
    ActionGroup() = default;
    void initWithActions(const std::vector<FiniteTimeAction*>& actions, const char* kind);
    // Fresh copies of the actions, for clone().
    std::vector<FiniteTimeAction*> cloneActions() const;

    std::vector<FiniteTimeAction*> m_actions;
};

} // namespace engine
