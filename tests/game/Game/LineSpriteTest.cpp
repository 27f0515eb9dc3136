/*
 * Checks the floor sprite: its picture, the number it carries and the heights at which a figure
 * stands on it or hangs beneath it.
 */
#include "PlayfieldFixture.h"

#include "Classes/Game/LineSprite.h"
#include "engine/scene/SpriteFrameCache.h"

class LineSpriteTest : public PlayfieldFixture {};

TEST_F(LineSpriteTest, ShowsTheFloorAndCarriesItsNumber)
{
    LineSprite* floor = LineSprite::create();
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->getSpriteFrameName(), "main_floor.png");
    EXPECT_EQ(floor->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(floor->getData(), 0);
    floor->setData(-3);
    EXPECT_EQ(floor->getData(), -3);
}

TEST_F(LineSpriteTest, StandingAndHangingHeightsAreMeasuredFromTheFloorsCentreLine)
{
    LineSprite* floor = line(2);
    const float lineH = floor->getContentSize().height;
    // With a floor of no height, the standing check would pass even if half the floor's thickness
    // were left out.
    ASSERT_GT(lineH, 0);
    EXPECT_FLOAT_EQ(floor->standingY(40), floor->getPositionY() + 20 + lineH / 2);
    EXPECT_FLOAT_EQ(floor->hangingY(40), floor->getPositionY() - 20);
}

TEST_F(LineSpriteTest, WithoutItsImageTheFloorStillHasItsNumberAndPlace)
{
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kAtlas);
    LineSprite* floor = LineSprite::create();
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->getSpriteFrame(), nullptr);
    floor->setData(12);
    floor->setPosition(160, 300);
    EXPECT_EQ(floor->getData(), 12);
    // Without an image the floor has no height, so just half the figure is added: 300 + 40 / 2 =
    // 320.
    EXPECT_FLOAT_EQ(floor->standingY(40), 320);
}
