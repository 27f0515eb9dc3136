#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"

#include <cstddef>

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

// Plays an animation on a sprite: frame i shows from i × delay until (i + 1) × delay, the frames
// go round as many times as the animation loops, and the last one stays unless the animation asks
// for the sprite's original frame back when the action stops.
class Animate : public ActionInterval {
public:
    // Null when there is no animation.
    static Animate* create(Animation* animation);
    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Animation* getAnimation() const { return m_animation.get(); }

private:
    Animate() = default;

    RefPtr<Animation> m_animation;
    Sprite* m_sprite = nullptr; // the target, when it is a sprite
    RefPtr<SpriteFrame> m_originalFrame;
    size_t m_shown = 0; // frames shown so far over all loops, 0 before the first
};

} // namespace engine
