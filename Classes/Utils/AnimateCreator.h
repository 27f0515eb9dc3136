#pragma once

#include <string>
#include <vector>

namespace engine {
class Animate;
class Animation;
} // namespace engine

// Every frame animation of the game, built from atlas frame names and shared through the engine's
// animation cache. The first request for a pattern fixes its frames and delay for good; later
// requests get that animation whatever numbers they pass.
class AnimateCreator
{
public:
    AnimateCreator() = delete;

    // Frames pattern % first … pattern % last (counting down when last < first), delay seconds each,
    // played once, cached under the pattern. Frames the loaded atlases lack are left out (the frame
    // cache logs each); such an incomplete animation is not cached, so it is built again once its
    // atlas is loaded.
    static engine::Animation* createAnimation(const char* pattern, int first, int last, float delay);
    // The same over a list of frame names, cached under the first name. Null for an empty list.
    static engine::Animation* createAnimation(std::vector<std::string> frameNames, float delay);

    // An action playing createAnimation(...) on a sprite.
    static engine::Animate* createAnimate(const char* pattern, int first, int last, float delay);
    static engine::Animate* createAnimate(std::vector<std::string> frameNames, float delay);
};
