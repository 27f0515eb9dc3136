/*
 * Gives the game one set of static helpers and keeps no state of its own. Random choices,
 * animations and screen numbers are passed to RandomHelper, AnimateCreator and GameViewHelper.
 * Starting a sound goes through SoundManager, while the volume and stop calls reach AudioEngine
 * directly, without passing the manager. The object shuffle, timer text, release date, angle and
 * frame swapping are worked out here.
 */
#include "Classes/Utils/CommonFunction.h"

#include "Classes/Utils/AnimateCreator.h"
#include "Classes/Utils/GameViewHelper.h"
#include "Classes/Utils/SoundManager.h"
#include "engine/actions/Animate.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Animation.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

int CommonFunction::getRandInt(int min, int max)
{
    return RandomHelper::getRandInt(min, max);
}

bool CommonFunction::coinToss()
{
    return RandomHelper::coinToss();
}

int CommonFunction::getRandomByWeight(const int* weights, int count)
{
    return RandomHelper::getRandomByWeight(weights, count);
}

void CommonFunction::randomizedArray(std::vector<engine::Ref*>* objects)
{
    if (!objects)
        return;
    // Walks down from the last object, swapping each with one at 0..i, itself included: three
    // objects draw j from 0..2, then from 0..1. The signed index makes an empty list start at -1
    // and skip the loop; an unsigned one would wrap.
    for (long i = long(objects->size()) - 1; i >= 1; --i) {
        const long j = lrand48() % (i + 1);
        std::swap((*objects)[size_t(i)], (*objects)[size_t(j)]);
    }
}

engine::Animation* CommonFunction::createAnimation(const char* pattern, int first, int last, float delay)
{
    return AnimateCreator::createAnimation(pattern, first, last, delay);
}

engine::Animation* CommonFunction::createAnimation(std::vector<std::string> frameNames, float delay)
{
    return AnimateCreator::createAnimation(std::move(frameNames), delay);
}

engine::Animate* CommonFunction::createAnimate(const char* pattern, int first, int last, float delay)
{
    return AnimateCreator::createAnimate(pattern, first, last, delay);
}

engine::Animate* CommonFunction::createAnimate(std::vector<std::string> frameNames, float delay)
{
    return AnimateCreator::createAnimate(std::move(frameNames), delay);
}

unsigned CommonFunction::myEffectPlayWithFile(const char* file, bool loop)
{
    return SoundManager::getInstance()->playSound(file, loop);
}

void CommonFunction::myBackgroundMusicPlayWithFile(const char* file, bool loop)
{
    SoundManager::getInstance()->playBackgroundMusic(file, loop);
}

void CommonFunction::myEffectSetVolume(float volume)
{
    engine::AudioEngine::getInstance()->setEffectsVolume(volume);
}

void CommonFunction::stopEffect(unsigned id)
{
    engine::AudioEngine::getInstance()->stopEffect(id);
}

void CommonFunction::myBackgroundMusicSetVolume(float volume)
{
    engine::AudioEngine::getInstance()->setBackgroundMusicVolume(volume);
}

void CommonFunction::stopBackPlayMusic()
{
    engine::AudioEngine::getInstance()->stopBackgroundMusic();
}

void CommonFunction::stopAllMyEffects()
{
    engine::AudioEngine::getInstance()->stopAllEffects();
}

engine::Size CommonFunction::getBGScaleRate()
{
    const engine::Vec2 rate = GameViewHelper::getBGScaleRate();
    // The Size holds two stretch factors here, not lengths.
    return engine::Size(rate.x, rate.y);
}

float CommonFunction::getAdHeight()
{
    return GameViewHelper::getAdHeight();
}

bool CommonFunction::isOrientationPortrait()
{
    return GameViewHelper::isOrientationPortrait();
}

std::string CommonFunction::getFormatTimerString(float seconds)
{
    // Both parts are cut, not rounded: 5.25 gives 5 and 525 % 100 = 25, so "05:25"; 75.5 gives
    // "75:50".
    const float hundredths = seconds * 100.0f;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", int(seconds), int(hundredths) % 100);
    return text;
}

int CommonFunction::getEntryReleaseDate()
{
    std::tm date{};
    // tm counts years from 1900 and months from 0, hence 113 and 8. The -1 below lets mktime
    // decide on summer time, and the result shifts with the device's time zone.
    date.tm_year = 2013 - 1900;
    date.tm_mon = 9 - 1;
    date.tm_mday = 9;
    date.tm_isdst = -1;
    return int(std::mktime(&date));
}

float CommonFunction::getAngle(engine::Vec2 a, engine::Vec2 b)
{
    const engine::Vec2 d = b - a;
    // x comes before y, the reverse of the usual atan2 order, so the angle is measured from
    // straight up: from (0, 0) to (1, 1) gives 45, and to (0, -1) gives 180.
    return std::atan2(d.x, d.y) * 57.29578f;
}

void CommonFunction::setNodeFrameName(engine::Node* node, const char* frameName)
{
    if (!node || !frameName)
        return;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame)
        return;
    engine::Animation* animation = engine::Animation::createWithSpriteFrames({frame}, 1.0f / 60, 1);
    node->runAction(engine::Animate::create(animation));
}

void CommonFunction::setNodeFrameName(engine::MenuItemSprite* item, const char* frameName)
{
    if (!item)
        return;
    // An image the item lacks is null, and the null check in the other overload passes over it.
    setNodeFrameName(item->getNormalImage(), frameName);
    setNodeFrameName(item->getSelectedImage(), frameName);
    setNodeFrameName(item->getDisabledImage(), frameName);
}
