#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action with no duration: its effect happens once, in update(1), on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    void startWithTarget(Node* target) override;
    bool isDone() const override { return m_done; }
    void step(float dt) override;

protected:
    ActionInstant() = default;

private:
    bool m_done = false;
};

} // namespace engine
