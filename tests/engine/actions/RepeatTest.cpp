/*
 * Checks that a counted repeat carries spare time into the next round and stops after its last.
 */
#include "ActionFixture.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"

using namespace engine;

namespace {

class RepeatTest : public ActionFixture {};

} // namespace

TEST_F(RepeatTest, RunsItsRoundsBackToBackAndStops)
{
    int rounds = 0;
    node->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.25f, Vec2(10, 0)), CallFunc::create([&] { ++rounds; })), 3));
    stepFrames(3, 0.1f); // 0.3 s: one round, and 0.05 s into the next
    EXPECT_EQ(rounds, 1);
    // One round gives 10, and 0.05 s of the next 0.25 s adds 2.
    EXPECT_NEAR(node->getPositionX(), 12, 1e-3);
    stepFrames(4, 0.1f);
    EXPECT_EQ(rounds, 2);
    // At 0.7 s two rounds give 20, and 0.2 s of the third adds 8; the third ends at 0.75 s, inside
    // the next step.
    EXPECT_NEAR(node->getPositionX(), 28, 1e-3);
    stepFrames(1, 0.1f);
    EXPECT_EQ(rounds, 3);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, OfACallBackRunsItEveryTimeOnTheFirstFrame)
{
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
    stepFrames(2);
    // The second frame adds no fifth call.
    EXPECT_EQ(calls, 4);
}

TEST_F(RepeatTest, WithNothingToRepeatIsNull)
{
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
}
