/*
 * Checks that a tint blends each colour channel evenly from the node's present colour to the
 * target.
 */
#include "ActionFixture.h"

#include "engine/actions/TintTo.h"

using namespace engine;

namespace {

class TintToTest : public ActionFixture {};

} // namespace

TEST_F(TintToTest, BlendsTheColourOverItsDuration)
{
    node->setColor(Color3B(255, 0, 100));
    node->runAction(TintTo::create(0.5f, 55, 200, 100));
    stepFrames(15);
    // Halfway, red is 255 - 200 / 2 = 155 and green 0 + 200 / 2 = 100.
    EXPECT_EQ(node->getColor(), Color3B(155, 100, 100));
    stepFrames(16);
    EXPECT_EQ(node->getColor(), Color3B(55, 200, 100));
}

TEST_F(TintToTest, OfNoDurationTintsOnTheFirstFrame)
{
    node->setColor(Color3B::GRAY);
    node->runAction(TintTo::create(0, Color3B::WHITE));
    stepFrames(1);
    EXPECT_EQ(node->getColor(), Color3B::WHITE);
}
