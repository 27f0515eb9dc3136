#include "ActionFixture.h"

#include "engine/actions/MoveBy.h"

#include <cmath>

using namespace engine;

namespace {

class ActionIntervalTest : public ActionFixture {};

} // namespace

TEST_F(ActionIntervalTest, FinishesWithinOneFrameOfItsDurationAt60Fps)
{
    for (float duration : {1.0f / 60, 0.1f, 0.315f, 0.45f, 0.5f, 2.0f}) {
        SCOPED_TRACE(duration);
        node->setPosition(0, 0);
        node->runAction(MoveBy::create(duration, Vec2(100, 0)));
        const int due = int(std::ceil(duration * 60 - 1e-3f));
        stepFrames(due - 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        EXPECT_LT(node->getPositionX(), 100);
        stepFrames(2);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    }
}

TEST_F(ActionIntervalTest, TheFirstStepCountsItsWholeFrame)
{
    auto* move = MoveBy::create(1, Vec2(60, 0));
    node->runAction(move);
    stepFrames(1);
    EXPECT_FLOAT_EQ(move->getElapsed(), kFrame);
    EXPECT_FLOAT_EQ(node->getPositionX(), 1);
}

TEST_F(ActionIntervalTest, ZeroOrBrokenDurationFinishesOnTheFirstStep)
{
    for (float duration : {0.0f, -1.0f, std::nanf("")}) {
        SCOPED_TRACE(duration);
        node->setPosition(0, 0);
        auto* move = MoveBy::create(duration, Vec2(5, 7));
        EXPECT_EQ(move->getDuration(), 0);
        node->runAction(move);
        stepFrames(1);
        EXPECT_EQ(node->getPosition(), Vec2(5, 7));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}
