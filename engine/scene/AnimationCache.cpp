#include "engine/scene/AnimationCache.h"

#include "engine/scene/Animation.h"
#include "engine/scene/Director.h"

namespace engine {

AnimationCache* AnimationCache::getInstance()
{
    // Textures reach the director when they go: it must be built first so that it is destroyed last.
    Director::getInstance();
    static AnimationCache cache;
    return &cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    if (animation)
        m_animations[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const
{
    const auto found = m_animations.find(name);
    return found != m_animations.end() ? found->second.get() : nullptr;
}

void AnimationCache::removeAnimation(const std::string& name)
{
    m_animations.erase(name);
}

} // namespace engine
