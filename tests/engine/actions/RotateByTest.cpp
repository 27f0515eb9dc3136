/*
 * Checks that a turn adds to the starting angle and is not wrapped at 360: 30 plus 720 reads 750.
 */
#include "ActionFixture.h"

#include "engine/actions/RotateBy.h"

using namespace engine;

namespace {

class RotateByTest : public ActionFixture {};

} // namespace

TEST_F(RotateByTest, TurnsByItsAngleFromWhereItStarts)
{
    node->setRotation(30);
    node->runAction(RotateBy::create(0.5f, 720));
    stepFrames(15);
    EXPECT_NEAR(node->getRotation(), 30 + 360, 1e-3);
    stepFrames(16);
    EXPECT_FLOAT_EQ(node->getRotation(), 750);
}
