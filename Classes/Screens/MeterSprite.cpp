/*
 * Builds a gauge as a frame sprite with one progress bar child and passes percentages through to
 * that bar. The bar is not kept in a member but looked up by its tag, so initialisation has to add
 * it before setting the first value. A missing name or image makes initialisation fail.
 */
#include "Classes/Screens/MeterSprite.h"

#include "engine/scene/ProgressTimer.h"
#include "engine/scene/SpriteFrame.h"

MeterSprite* MeterSprite::create(const char* frameName, const char* barName)
{
    auto* meter = new MeterSprite();
    return engine::autoreleased(meter, meter->initWithFrameNames(frameName, barName));
}

MeterSprite::~MeterSprite() = default;

bool MeterSprite::initWithFrameNames(const char* frameName, const char* barName)
{
    if (!frameName || !barName)
        return false;
    if (!initWithSpriteFrameName(frameName))
        return false;
    // Measured while the sprite is still unscaled, so it gives the size in the frame's own
    // coordinates, which the child's position uses. A frame of 200 by 40 puts the bar at (100,
    // 20).
    const engine::Size frameSize = getBoundingBox().size;
    engine::Sprite* barImage = engine::Sprite::createWithSpriteFrameName(barName);
    if (!barImage)
        return false;
    engine::ProgressTimer* bar = engine::ProgressTimer::create(barImage);
    if (!bar)
        return false;
    bar->setPosition(frameSize.width / 2, frameSize.height / 2);
    addChild(bar, kTagBar, kTagBar);
    // Grows from the left edge to the right, at full height.
    bar->setMidpoint(engine::Vec2(0, 0));
    bar->setBarChangeRate(engine::Vec2(1, 0));
    // A new gauge starts full. This works only after addChild, since setPercentage finds the bar
    // among the children.
    setPercentage(100);
    return true;
}

void MeterSprite::setPercentage(float percent)
{
    // The bar itself keeps to 0..100.
    if (engine::ProgressTimer* bar = getProgress())
        bar->setPercentage(percent);
}

float MeterSprite::getPercentage() const
{
    const engine::ProgressTimer* bar = getProgress();
    return bar ? bar->getPercentage() : 0.0f;
}

engine::ProgressTimer* MeterSprite::getProgress() const
{
    // Gives null both when no child has the tag and when that child is not a progress timer, so
    // the callers test the result.
    return dynamic_cast<engine::ProgressTimer*>(getChildByTag(kTagBar));
}
