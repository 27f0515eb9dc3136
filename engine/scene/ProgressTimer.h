#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Sprite;

// Draws part of a sprite as a bar, 0 to 100 per cent. The midpoint is where the bar grows from and
// the change rate says which axes grow: midpoint (0, 0) with rate (1, 0) fills from the left edge to
// the right at full height; midpoint (0.5, 0.5) with rate (1, 1) grows from the centre both ways.
class ProgressTimer : public Node {
public:
    // Null without a sprite. The sprite is kept (not as a child) and drawn with this node's colour.
    static ProgressTimer* create(Sprite* sprite);

    Sprite* getSprite() const { return m_sprite.get(); }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    void setMidpoint(Vec2 midpoint) { m_midpoint = midpoint; }
    Vec2 getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(Vec2 rate) { m_barChangeRate = rate; }
    Vec2 getBarChangeRate() const { return m_barChangeRate; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    const char* getTypeName() const override { return "ProgressTimer"; }

private:
    explicit ProgressTimer(Sprite* sprite);

    RefPtr<Sprite> m_sprite;
    float m_percentage = 0;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1, 1};
};

} // namespace engine
