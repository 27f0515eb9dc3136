/*
 * Turns the progress of an interval action into a frame count and puts the matching frame on a
 * sprite. Starting finds the sprite and keeps its current frame, each update works out how many
 * frames are due over all loops and touches the sprite only when that count changes, and stopping
 * puts the kept frame back if the animation asks for it.
 */
#include "engine/actions/Animate.h"

#include "engine/base/Log.h"
#include "engine/base/Timing.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animate* Animate::create(Animation* animation)
{
    if (!animation) {
        log("Animate: no animation to play");
        return nullptr;
    }
    auto* animate = new Animate();
    animate->initWithDuration(animation->getDuration() * float(animation->getLoops()));
    animate->m_animation = animation;
    animate->autorelease();
    return animate;
}

Animate* Animate::clone() const
{
    return create(m_animation.get());
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_sprite = dynamic_cast<Sprite*>(target);
    if (!m_sprite)
        log("Animate: a %s cannot show frames; only sprites can", target->getTypeName());
    m_originalFrame = m_sprite ? m_sprite->getSpriteFrame() : nullptr;
    m_shown = 0;
}

void Animate::stop()
{
    if (m_sprite && m_animation->getRestoreOriginalFrame())
        m_sprite->setSpriteFrame(m_originalFrame.get());
    m_sprite = nullptr;
    m_originalFrame = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t)
{
    const auto& frames = m_animation->getFrames();
    const size_t total = frames.size() * m_animation->getLoops();
    if (!m_sprite || total == 0)
        return;
    // Frame i is due once i frame delays have passed, within the clocks' tolerance.
    const double delay = m_duration / double(total);
    // With four frames in 1 s the delay is 0.25 s, so t 0.5 gives just over 2 and the third frame
    // is due. At t 1 the cap below keeps the count at 4.
    const double passed = delay > 0 ? (double(t) * m_duration + kTimeTolerance) / delay : double(total);
    const size_t due = std::min(total, size_t(std::floor(passed)) + 1);
    if (due == m_shown)
        return;
    m_shown = due;
    m_sprite->setSpriteFrame(frames[(due - 1) % frames.size()].get());
}

} // namespace engine
