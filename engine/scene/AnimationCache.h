#pragma once

#include "engine/base/Ref.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

class Animation;

// Animations shared by name for the whole process.
class AnimationCache {
public:
    static AnimationCache* getInstance();

    // Keeps the animation under name, replacing any earlier one.
    void addAnimation(Animation* animation, const std::string& name);
    // Null when nothing is stored under name (a plain miss, not logged). Asked for by a game's pattern
    // each time an animation starts, so the look-up makes no string.
    Animation* getAnimation(std::string_view name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations();

private:
    AnimationCache() = default;

    std::map<std::string, RefPtr<Animation>, std::less<>> m_animations;
};

} // namespace engine
