#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

// Moves its node by a delta. Moves made by anyone else meanwhile are kept, so two moves
// running on one node add up.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy() = default;
    Vec2 m_delta;

private:
    Vec2 m_start;
    Vec2 m_previous;
};

} // namespace engine
