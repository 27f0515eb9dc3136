/*
 * Starts a tint, frame and fade sequence as soon as the sprite is created, so a caller has only to
 * place it in the scene.
 */
#include "Classes/Game/ExplosionSprite.h"

#include "Classes/Utils/AnimateCreator.h"
#include "engine/actions/Animate.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

ExplosionSprite* ExplosionSprite::create()
{
    auto* explosion = new ExplosionSprite();
    return engine::autoreleased(explosion, explosion->init());
}

bool ExplosionSprite::init()
{
    if (!engine::Sprite::init())
        return false;
    engine::SpriteFrame* first = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kFirstFrame);
    if (!first)
        return true;
    setSpriteFrame(first);
    // The tint takes no time, so the burst lasts eight frames of 0.1 s and a fade of 0.1 s, 0.9 s
    // in all.
    runAction(engine::Sequence::create(engine::TintTo::create(0, engine::Color3B::WHITE),
                                       AnimateCreator::createAnimate(kFrames, 1, 8, 0.1f),
                                       engine::FadeOut::create(0.1f)));
    return true;
}
