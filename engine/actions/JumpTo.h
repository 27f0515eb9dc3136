#pragma once

#include "engine/actions/JumpBy.h"

namespace engine {

// Jumps its node to a position: a jump by the distance left when it starts.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    JumpTo* clone() const override;
    void startWithTarget(Node* target) override;

private:
    JumpTo() = default;
    Vec2 m_end;
};

} // namespace engine
