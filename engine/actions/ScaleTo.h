#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales its node from its scale at the start to the given one.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleTo() = default;
    float m_endX = 1, m_endY = 1;
    float m_startX = 1, m_startY = 1;
};

} // namespace engine
