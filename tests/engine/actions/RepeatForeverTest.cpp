/*
 * Checks that endless repetition neither drifts nor loses the time left over when a round ends
 * inside a frame. The tests count calls or sample the position after known numbers of steps, since
 * the action never finishes by itself.
 */
#include "ActionFixture.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"

using namespace engine;

namespace {

class RepeatForeverTest : public ActionFixture {};

} // namespace

TEST_F(RepeatForeverTest, KeepsGoingInPhase)
{
    // A patrol: over and back each second, eased at both ends.
    node->runAction(RepeatForever::create(Sequence::create(EaseSineInOut::create(MoveBy::create(0.5f, Vec2(100, 0))),
                                                           EaseSineInOut::create(MoveBy::create(0.5f, Vec2(-100, 0))))));
    // Each leg takes 30 steps, so the samples fall on the turning points. The easing is nearly
    // flat there, and a small timing error stays within the half unit allowed.
    for (int second = 0; second < 120; ++second) {
        stepFrames(30);
        ASSERT_NEAR(node->getPositionX(), 100, 0.5) << "second " << second;
        stepFrames(30);
        ASSERT_NEAR(node->getPositionX(), 0, 0.5) << "second " << second;
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(RepeatForeverTest, CarriesTimeOverFromRoundToRound)
{
    // Rounds of 0.15 s at 0.1 s frames: the calls fall due at 0.15, 0.3, 0.45, 0.6 ...
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.15f), CallFunc::create([&] { ++calls; }))));
    // At 0.5 s the calls due at 0.15, 0.3 and 0.45 have been made, so 3. Restarting each round on
    // a fresh frame would make a round last 0.2 s and give only 2.
    const int expected[] = {0, 1, 2, 2, 3, 4, 4, 5, 6, 6};
    for (int frame = 0; frame < 10; ++frame) {
        stepFrames(1, 0.1f);
        EXPECT_EQ(calls, expected[frame]) << "frame " << frame;
    }
}

TEST_F(RepeatForeverTest, OfAnInstantActionRunsItOncePerFrame)
{
    int calls = 0;
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    stepFrames(5);
    // An instant action uses up no time, so frames and not time must limit its rounds.
    EXPECT_EQ(calls, 5);
}
