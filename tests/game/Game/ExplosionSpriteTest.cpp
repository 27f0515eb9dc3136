/*
 * Checks that an explosion sprite carries its own animation from creation, plays it for 0.9 s and
 * then stays in the playfield at zero opacity instead of removing itself.
 */
#include "PlayfieldFixture.h"

#include "Classes/Game/ExplosionSprite.h"

class ExplosionSpriteTest : public PlayfieldFixture {};

TEST_F(ExplosionSpriteTest, FlashesWhitePlaysItsEightFramesThenFadesOutWhereItStands)
{
    ExplosionSprite* burst = ExplosionSprite::create();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getSpriteFrameName(), "main_effect_1.png");
    // A tint other than white, so the check one frame later proves that the animation resets it.
    burst->setColor(engine::Color3B(10, 20, 30));
    burst->setPosition(100, 200);
    m_playfield->addChild(burst, 7, 7);

    stepFrames(1);
    EXPECT_EQ(burst->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(burst->getSpriteFrameName(), "main_effect_1.png");
    // With the frame above this makes 0.75 s, the length of the eight pictures; full opacity here
    // shows that the fade waits for the last one.
    stepFrames(framesOf(0.75f) - 1);
    EXPECT_EQ(burst->getSpriteFrameName(), "main_effect_8.png");
    EXPECT_EQ(burst->getOpacity(), 255);
    stepFrames(framesOf(0.15f) + 1);
    EXPECT_EQ(burst->getOpacity(), 0);
    EXPECT_EQ(burst->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(burst->getParent(), m_playfield);
    EXPECT_EQ(burst->getPosition(), engine::Vec2(100, 200));
}

TEST_F(ExplosionSpriteTest, WithoutItsFirstFrameItIsAnEmptySpriteThatPlaysNothing)
{
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kAtlas);
    ExplosionSprite* burst = ExplosionSprite::create();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getSpriteFrame(), nullptr);
    EXPECT_EQ(burst->getNumberOfRunningActions(), 0u);
}
