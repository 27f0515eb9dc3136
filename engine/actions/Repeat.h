#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action a number of times in a row, each round restarted from where the node is then.
// Time left over at the end of a round goes to the next one.
class Repeat : public ActionInterval {
public:
    // Null when there is no action to repeat.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    FiniteTimeAction* getInnerAction() const { return m_inner; }

private:
    Repeat() = default;

    FiniteTimeAction* m_inner = nullptr;
    unsigned m_times = 0;
    unsigned m_round = 0; // rounds finished
};

} // namespace engine
