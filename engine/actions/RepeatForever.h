#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Runs an action round after round until stopped. Time left over at the end of a round goes to
// the next one, so the loop stays in phase; an action of no duration runs once per frame.
class RepeatForever : public Action {
public:
    // Null when there is no action to repeat.
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;
    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;

    FiniteTimeAction* getInnerAction() const { return m_inner; }

private:
    RepeatForever() = default;
    // Finishes the round; false when a call-back stopped this action.
    bool finishRound();

    FiniteTimeAction* m_inner = nullptr;
    double m_roundElapsed = 0;
};

} // namespace engine
