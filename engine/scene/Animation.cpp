/*
 * Builds an autoreleased frame sequence that holds its own references to the frames.
 */
#include "engine/scene/Animation.h"

#include "engine/scene/SpriteFrame.h"

namespace engine {

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops)
{
    auto* animation = new Animation(frames, delayPerUnit, loops);
    animation->autorelease();
    return animation;
}

Animation::Animation(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops)
    : m_delayPerUnit(delayPerUnit), m_loops(loops)
{
    // Filtering here keeps the duration true: {a, null, b} at 0.5 s stores two frames and lasts 1
    // s.
    for (SpriteFrame* frame : frames)
        if (frame)
            m_frames.emplace_back(frame);
}

} // namespace engine
