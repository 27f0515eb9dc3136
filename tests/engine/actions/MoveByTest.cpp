/*
 * Checks that moves add their own share to wherever the node is, and that a move to a point still
 * lands on that point.
 */
#include "ActionFixture.h"

#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"

using namespace engine;

namespace {

class MoveByTest : public ActionFixture {};

} // namespace

TEST_F(MoveByTest, TwoMovesOnOneNodeAddUp)
{
    node->setPosition(10, 10);
    node->runAction(MoveBy::create(0.5f, Vec2(100, 0)));
    node->runAction(MoveBy::create(1.0f, Vec2(0, -60)));
    // After half a second the first move is complete at x 110, and the second is halfway: 10 - 30
    // = -20.
    stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 110, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -20, 1e-3);
    stepFrames(31);
    EXPECT_NEAR(node->getPositionX(), 110, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -50, 1e-3);
}

TEST_F(MoveByTest, KeepsAPositionSetWhileItRuns)
{
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    stepFrames(30);
    node->setPositionY(200);
    // x goes from 30 to 1030 in mid-run, and the remaining 30 units are added to that; y keeps its
    // new value.
    node->setPositionX(node->getPositionX() + 1000);
    stepFrames(31);
    EXPECT_NEAR(node->getPositionX(), 1060, 1e-3);
    EXPECT_FLOAT_EQ(node->getPositionY(), 200);
}

TEST_F(MoveByTest, MoveToGoesFromWhereTheNodeIsWhenItStarts)
{
    node->setPosition(50, 50);
    RefPtr<MoveTo> move = MoveTo::create(0.5f, Vec2(150, -50));
    node->runAction(move.get());
    stepFrames(15);
    EXPECT_NEAR(node->getPositionX(), 100, 1);
    EXPECT_NEAR(node->getPositionY(), 0, 1);
    stepFrames(16);
    EXPECT_EQ(node->getPosition(), Vec2(150, -50));

    // The same action run again starts from the new place.
    node->setPosition(150, 150);
    // The clone works out its travel from the new start: nothing across and 200 down.
    node->runAction(move->clone());
    stepFrames(31);
    EXPECT_EQ(node->getPosition(), Vec2(150, -50));
}
