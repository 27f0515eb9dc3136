/*
 * Checks that scaling runs from the node's own scale on each axis.
 */
#include "ActionFixture.h"

#include "engine/actions/ScaleTo.h"

using namespace engine;

namespace {

class ScaleToTest : public ActionFixture {};

} // namespace

TEST_F(ScaleToTest, ScalesFromWhereItStartsToTheGivenScale)
{
    node->setScaleX(2);
    node->setScaleY(0.5f);
    node->runAction(ScaleTo::create(0.5f, 1.0f));
    stepFrames(15);
    // Halfway from 2 to 1 is 1.5, and from 0.5 to 1 is 0.75.
    EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-5);
    EXPECT_NEAR(node->getScaleY(), 0.75f, 1e-5);
    stepFrames(16);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1);

    // Separate targets let y pass through zero to a mirrored -1.
    node->runAction(ScaleTo::create(0.1f, 1.2f, -1));
    stepFrames(7);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.2f);
    EXPECT_FLOAT_EQ(node->getScaleY(), -1);
}
