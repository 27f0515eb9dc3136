#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

// Moves its node by a delta in a number of parabolic hops of a height above the straight line.
// Like MoveBy it keeps moves made by anyone else meanwhile.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    JumpBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy() = default;
    void initWithJump(float duration, float height, int jumps);
    Vec2 m_delta;
    float m_height = 0;
    int m_jumps = 1;

private:
    Vec2 m_start;
    Vec2 m_previous;
};

} // namespace engine
