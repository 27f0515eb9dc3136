#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns its node by an angle in degrees, clockwise for positive angles.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy() = default;
    float m_degrees = 0;
    float m_start = 0;
};

} // namespace engine
