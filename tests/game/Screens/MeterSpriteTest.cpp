/*
 * Builds a meter, a frame sprite with a progress bar as its child, and checks how the bar is set
 * up, how percentages are limited and what happens when a part is missing. The meter's own
 * percentage and the bar's have to agree, and without a bar the meter reads 0.
 */
#include "Classes/Screens/MeterSprite.h"

#include "GameFixture.h"
#include "engine/scene/ProgressTimer.h"

class MeterSpriteTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        loadAtlas(kAtlas);
    }

    static constexpr const char* kAtlas = "main_gameimage_pnt.plist";
    static constexpr const char* kFrame = "main_frame_score.png";
    static constexpr const char* kBar = "main_frame_pause.png";
};

TEST_F(MeterSpriteTest, StartsFullWithTheBarCentredAndGrowingFromTheLeft)
{
    MeterSprite* meter = MeterSprite::create(kFrame, kBar);
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->getSpriteFrameName(), kFrame);
    engine::ProgressTimer* bar = meter->getProgress();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar, meter->getChildByTag(1));
    EXPECT_EQ(bar->getLocalZOrder(), 1);
    EXPECT_EQ(bar->getSprite()->getSpriteFrameName(), kBar);
    const engine::Size size = meter->getContentSize();
    EXPECT_EQ(bar->getPosition(), engine::Vec2(size.width / 2, size.height / 2));
    // A midpoint x of 0 fixes the left end, and a change rate of (1, 0) lets only the width vary,
    // so the bar fills from left to right at full height.
    EXPECT_EQ(bar->getMidpoint(), engine::Vec2(0, 0));
    EXPECT_EQ(bar->getBarChangeRate(), engine::Vec2(1, 0));
    EXPECT_FLOAT_EQ(meter->getPercentage(), 100);
}

TEST_F(MeterSpriteTest, PercentageIsClampedToTheBar)
{
    MeterSprite* meter = MeterSprite::create(kFrame, kBar);
    ASSERT_NE(meter, nullptr);
    const struct {
        float asked;
        // Values outside 0 to 100 stop at the nearer end, so -5 shows 0 and 150 shows 100, while
        // 42.5 passes unchanged.
        float shown;
    } cases[] = {{-5, 0}, {150, 100}, {0, 0}, {100, 100}, {42.5f, 42.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        meter->setPercentage(c.asked);
        EXPECT_FLOAT_EQ(meter->getPercentage(), c.shown);
        // Read from the bar as well, so the limit must apply to what is drawn and not just to what
        // the meter reports.
        EXPECT_FLOAT_EQ(meter->getProgress()->getPercentage(), c.shown);
    }
}

TEST_F(MeterSpriteTest, MissingNameOrFrameGivesNoMeter)
{
    // Either name missing or unknown must give null, not a meter with only one of its parts.
    EXPECT_EQ(MeterSprite::create(nullptr, kBar), nullptr);
    EXPECT_EQ(MeterSprite::create(kFrame, nullptr), nullptr);
    EXPECT_EQ(MeterSprite::create("no_such_frame.png", kBar), nullptr);
    EXPECT_EQ(MeterSprite::create(kFrame, "no_such_frame.png"), nullptr);
}

TEST_F(MeterSpriteTest, WithoutItsBarReadsEmpty)
{
    MeterSprite* meter = MeterSprite::create(kFrame, kBar);
    ASSERT_NE(meter, nullptr);
    meter->removeChildByTag(MeterSprite::kTagBar);
    // The getter has to notice that the bar has gone and not hand back a pointer to a removed
    // node.
    EXPECT_EQ(meter->getProgress(), nullptr);
    EXPECT_FLOAT_EQ(meter->getPercentage(), 0);
    meter->setPercentage(50); // nothing to fill, nothing to break
    EXPECT_FLOAT_EQ(meter->getPercentage(), 0);
}
