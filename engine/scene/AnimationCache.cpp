#include "engine/scene/AnimationCache.h"

#include "engine/scene/Animation.h"

namespace engine {

AnimationCache* AnimationCache::getInstance()
{
    // Never destroyed: at exit the renderer its textures live in may be gone already.
    static auto* cache = new AnimationCache();
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    if (animation)
        m_animations[name] = animation;
}

Animation* AnimationCache::getAnimation(std::string_view name) const
{
    const auto found = m_animations.find(name);
    return found != m_animations.end() ? found->second.get() : nullptr;
}

void AnimationCache::removeAnimation(const std::string& name)
{
    m_animations.erase(name);
}

void AnimationCache::removeAllAnimations()
{
    m_animations.clear();
}

} // namespace engine
