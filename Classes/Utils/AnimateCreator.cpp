/*
 * Turns frame names into animations, looking in the engine's animation cache before building. Both
 * createAnimation forms work out a cache key and a list of names and share buildAndCache; the
 * createAnimate forms wrap the result in an action. The two forms share one cache, so a list whose
 * first name equals a key already in use gets that earlier animation.
 */
#include "Classes/Utils/AnimateCreator.h"

#include "engine/actions/Animate.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cstdio>
#include <utility>

namespace {

engine::Animation* buildAndCache(const std::string& key, const std::vector<std::string>& frameNames, float delay)
{
    std::vector<engine::SpriteFrame*> frames;
    bool complete = true;
    for (const std::string& name : frameNames) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        // One missing frame clears the flag for good, so the animation is still returned but not
        // kept under its key.
        complete = complete && frame;
        frames.push_back(frame);
    }
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, delay, 1);
    if (complete)
        engine::AnimationCache::getInstance()->addAnimation(animation, key);
    return animation;
}

} // namespace

engine::Animation* AnimateCreator::createAnimation(const char* pattern, int first, int last, float delay)
{
    if (!pattern)
        return nullptr;
    if (engine::Animation* cached = engine::AnimationCache::getInstance()->getAnimation(pattern))
        return cached;
    const int step = last >= first ? 1 : -1;
    std::vector<std::string> frameNames;
    // The end test sits after the append, so last is included and first == last gives one frame.
    // "a_%02d.png" with 3 and 1 gives a_03, a_02, a_01.
    for (int i = first;; i += step) {
        char name[256];
        std::snprintf(name, sizeof name, pattern, i);
        frameNames.emplace_back(name);
        if (i == last)
            break;
    }
    return buildAndCache(pattern, frameNames, delay);
}

engine::Animation* AnimateCreator::createAnimation(std::vector<std::string> frameNames, float delay)
{
    // Checked first because front() on an empty list is undefined.
    if (frameNames.empty())
        return nullptr;
    if (engine::Animation* cached = engine::AnimationCache::getInstance()->getAnimation(frameNames.front()))
        return cached;
    return buildAndCache(frameNames.front(), frameNames, delay);
}

engine::Animate* AnimateCreator::createAnimate(const char* pattern, int first, int last, float delay)
{
    return engine::Animate::create(createAnimation(pattern, first, last, delay));
}

engine::Animate* AnimateCreator::createAnimate(std::vector<std::string> frameNames, float delay)
{
    return engine::Animate::create(createAnimation(std::move(frameNames), delay));
}
