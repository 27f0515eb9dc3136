#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action spread over its duration. The first step already counts, so an action of d seconds
// is done on the frame its elapsed time reaches d (see hasReached); a zero duration finishes on the
// first step.
// Actions inside sequences, repeats and eases are driven through update(t) by their parent.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;
    void startWithTarget(Node* target) override;
    bool isDone() const override { return m_done; }
    void step(float dt) override;

    float getElapsed() const { return float(m_elapsed); }

protected:
    ActionInterval() = default;
    // Negative or NaN durations count as zero.
    void initWithDuration(float duration);

private:
    bool m_done = false; // beside the duration, in the word before the clock
    double m_elapsed = 0;
};

} // namespace engine
