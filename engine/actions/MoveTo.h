#pragma once

#include "engine/actions/MoveBy.h"

namespace engine {

// Moves its node to a position: a move by the distance left when it starts.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;

private:
    MoveTo() = default;
    Vec2 m_end;
};

} // namespace engine
