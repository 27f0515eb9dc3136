#pragma once

#include "Classes/Utils/RandomHelper.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <string>
#include <vector>

namespace engine {
class Animate;
class Animation;
class MenuItemSprite;
class Node;
class Ref;
} // namespace engine

// The game's general helpers in one place: random choices, animations, sounds and screen numbers
// (each handed on to the helper that owns it), and a few small tools of its own.
class CommonFunction
{
public:
    CommonFunction() = delete;

    static int getRandInt(int min, int max);
    static bool coinToss();
    static int getRandomByWeight(const int* weights, int count);
    template <typename T>
    static void randomizedArray(std::vector<T>& values)
    {
        RandomHelper::randomizedArray(values);
    }
    // Shuffles the objects in place with the gameplay generator (lrand48), so a seeded run shuffles
    // the same way again. Null does nothing.
    static void randomizedArray(std::vector<engine::Ref*>* objects);

    static engine::Animation* createAnimation(const char* pattern, int first, int last, float delay);
    static engine::Animation* createAnimation(std::vector<std::string> frameNames, float delay);
    static engine::Animate* createAnimate(const char* pattern, int first, int last, float delay);
    static engine::Animate* createAnimate(std::vector<std::string> frameNames, float delay);

    // Through the sound manager, so the switches apply.
    static unsigned myEffectPlayWithFile(const char* file, bool loop = false);
    static void myBackgroundMusicPlayWithFile(const char* file, bool loop = true);
    // Straight to the audio engine, past the switches.
    static void myEffectSetVolume(float volume);
    static void stopEffect(unsigned id);
    static void myBackgroundMusicSetVolume(float volume);
    static void stopBackPlayMusic();
    static void stopAllMyEffects();

    static engine::Size getBGScaleRate();
    static float getAdHeight();
    static bool isOrientationPortrait();

    // "seconds:hundredths", e.g. 05:25; the seconds are not limited to two digits.
    static std::string getFormatTimerString(float seconds);
    // Midnight local time on 9 September 2013, in seconds since the epoch.
    static int getEntryReleaseDate();
    // Degrees clockwise from straight up, from a towards b: 90 to the right, -90 to the left.
    static float getAngle(engine::Vec2 a, engine::Vec2 b);
    // Makes the sprite show the atlas frame, from the next step of its actions on. Null node or name,
    // or a frame no loaded atlas holds, changes nothing.
    static void setNodeFrameName(engine::Node* node, const char* frameName);
    // The same for each of the item's normal, selected and disabled images it has.
    static void setNodeFrameName(engine::MenuItemSprite* item, const char* frameName);
};
