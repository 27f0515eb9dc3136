/*
 * Draws a progress bar for one frame and compares the four corners of its quad, both position and
 * texture coordinates, with values worked out by hand. bar() sets up the timer over a known sprite
 * and drawn() puts it in a running scene and returns what was recorded. The cases vary the
 * midpoint, the rate, the mirroring and the percentage.
 */
#include "AtlasFixture.h"

#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

#include <optional>

using namespace engine;

namespace {

class ProgressTimerTest : public AtlasFixture {
protected:
    // A bar over "plain.png" (2 × 3 points; texture u 0..0.25, v 0..0.75) at (100, 200).
    ProgressTimer* bar(Vec2 midpoint, Vec2 rate, float percentage, bool flipX = false)
    {
        Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
        sprite->setFlippedX(flipX);
        ProgressTimer* timer = ProgressTimer::create(sprite);
        timer->setMidpoint(midpoint);
        timer->setBarChangeRate(rate);
        timer->setPercentage(percentage);
        timer->setPosition(100, 200);
        return timer;
    }

    // Returns nothing when the bar drew no quad, so a caller must check the result before using
    // it.
    std::optional<RecordingRenderer::Quad> drawn(ProgressTimer* timer)
    {
        runScene()->addChild(timer);
        stepFrames(1);
        if (m_renderer.getQuads().empty())
            return std::nullopt;
        EXPECT_EQ(m_renderer.getQuads().size(), 1u);
        return m_renderer.getQuads()[0];
    }
};

struct Corner {
    float x, y, u, v;
};

// The corners come in the order bottom left, bottom right, top left, top right. Texture v grows
// downwards, so the bottom corners have the larger v.
void expectCorners(const RecordingRenderer::Quad& quad, const Corner (&expected)[4])
{
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "corner " << i);
        EXPECT_FLOAT_EQ(quad.corners[i].position.x, expected[i].x);
        EXPECT_FLOAT_EQ(quad.corners[i].position.y, expected[i].y);
        EXPECT_FLOAT_EQ(quad.corners[i].u, expected[i].u);
        EXPECT_FLOAT_EQ(quad.corners[i].v, expected[i].v);
    }
}

} // namespace

TEST_F(ProgressTimerTest, HalfABarFromTheLeftShowsTheLeftHalfOfThePicture)
{
    // A rate of (1, 0) lets the percentage change the width only. The full bar spans x 99 to 101
    // and u 0 to 0.25, so half of it ends at x 100 and u 0.125.
    ProgressTimer* timer = bar(Vec2(0, 0), Vec2(1, 0), 50);
    EXPECT_EQ(timer->getContentSize(), Size(2, 3));
    const auto quad = drawn(timer);
    ASSERT_TRUE(quad);
    expectCorners(*quad, {{99, 198.5f, 0, 0.75f}, {100, 198.5f, 0.125f, 0.75f}, {99, 201.5f, 0, 0}, {100, 201.5f, 0.125f, 0}});
}

TEST_F(ProgressTimerTest, TheMidpointAndRateChooseWhereTheBarGrowsFrom)
{
    // Growing from the bottom cuts the height, so the top edge sits at y 200 with v halfway, at
    // 0.375. In the mirrored case the bar still grows from the left, but u starts at 0.25 and
    // falls.
    const struct {
        const char* label;
        Vec2 midpoint, rate;
        bool flipX;
        Corner corners[4];
    } cases[] = {
        {"from the right", {1, 0}, {1, 0}, false,
         {{100, 198.5f, 0.125f, 0.75f}, {101, 198.5f, 0.25f, 0.75f}, {100, 201.5f, 0.125f, 0}, {101, 201.5f, 0.25f, 0}}},
        {"from the bottom", {0, 0}, {0, 1}, false,
         {{99, 198.5f, 0, 0.75f}, {101, 198.5f, 0.25f, 0.75f}, {99, 200, 0, 0.375f}, {101, 200, 0.25f, 0.375f}}},
        {"mirrored picture", {0, 0}, {1, 0}, true,
         {{99, 198.5f, 0.25f, 0.75f}, {100, 198.5f, 0.125f, 0.75f}, {99, 201.5f, 0.25f, 0}, {100, 201.5f, 0.125f, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto quad = drawn(bar(c.midpoint, c.rate, 50, c.flipX));
        ASSERT_TRUE(quad);
        expectCorners(*quad, c.corners);
    }
}

TEST_F(ProgressTimerTest, PercentageIsClampedAndAnEmptyBarDrawsNothing)
{
    ProgressTimer* timer = bar(Vec2(0, 0), Vec2(1, 0), -5);
    EXPECT_EQ(timer->getPercentage(), 0);
    EXPECT_FALSE(drawn(timer));
    // The timer is still in the scene, so one more frame draws it at its new percentage, now as
    // the whole picture.
    timer->setPercentage(150);
    EXPECT_EQ(timer->getPercentage(), 100);
    stepFrames(1);
    ASSERT_EQ(m_renderer.getQuads().size(), 1u);
    expectCorners(m_renderer.getQuads()[0],
                  {{99, 198.5f, 0, 0.75f}, {101, 198.5f, 0.25f, 0.75f}, {99, 201.5f, 0, 0}, {101, 201.5f, 0.25f, 0}});
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}
