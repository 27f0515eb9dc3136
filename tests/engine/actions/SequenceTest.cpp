/*
 * Steps a node through sequences of timed and instant actions and compares its position, the order
 * of calls or the sequence's length with expected values after chosen numbers of frames. The rule
 * behind the numbers is that time left over when one step ends goes on to the next, so the ends of
 * steps need not fall on the ends of frames.
 */
#include "ActionFixture.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class SequenceTest : public ActionFixture {};

} // namespace

TEST_F(SequenceTest, PassesTheRestOfAFrameToTheNextAction)
{
    std::vector<Vec2> seenAtCall;
    node->runAction(Sequence::create(MoveBy::create(0.25f, Vec2(100, 0)),
                                     CallFunc::create([&] { seenAtCall.push_back(node->getPosition()); }),
                                     MoveBy::create(0.25f, Vec2(0, 100))));
    stepFrames(2, 0.1f);
    EXPECT_TRUE(seenAtCall.empty());
    stepFrames(1, 0.1f); // 0.3 s: the first move ended 0.05 s into this frame
    ASSERT_EQ(seenAtCall.size(), 1u);
    EXPECT_NEAR(seenAtCall[0].x, 100, 1e-3);
    EXPECT_NEAR(seenAtCall[0].y, 0, 1e-3);
    // The 0.05 s left of this frame went to the second move: 0.05 / 0.25 of 100 is 20.
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3);
    stepFrames(2, 0.1f);
    EXPECT_NEAR(node->getPositionY(), 100, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(seenAtCall.size(), 1u);
}

TEST_F(SequenceTest, RunsEveryStepOfAFrameThatSpansSeveral)
{
    std::string order;
    auto mark = [&](char c) { return CallFunc::create([&order, c] { order += c; }); };
    node->runAction(Sequence::create({mark('a'), DelayTime::create(0.01f), mark('b'), MoveTo::create(0.02f, Vec2(9, 9)),
                                      mark('c'), DelayTime::create(0.5f), mark('d')}));
    // This frame spends 0.01 s on the short delay and 0.02 s on the move, which leaves 0.07 s for
    // the long delay.
    stepFrames(1, 0.1f);
    EXPECT_EQ(order, "abc");
    EXPECT_EQ(node->getPosition(), Vec2(9, 9));
    // The long delay is now at 0.47 s of 0.5 s, so 'd' is still due; the next frame takes it past
    // the end.
    stepFrames(4, 0.1f);
    EXPECT_EQ(order, "abc");
    stepFrames(1, 0.1f);
    EXPECT_EQ(order, "abcd");
}

TEST_F(SequenceTest, OfOnlyCallBacksRunsThemAllOnTheFirstFrame)
{
    int calls = 0;
    auto* sequence = Sequence::create(CallFunc::create([&] { ++calls; }), CallFunc::create([&] { ++calls; }));
    EXPECT_EQ(sequence->getDuration(), 0);
    node->runAction(sequence);
    stepFrames(1);
    EXPECT_EQ(calls, 2);
    stepFrames(3);
    EXPECT_EQ(calls, 2);
}

TEST_F(SequenceTest, NestedSequencesKeepTheirTiming)
{
    auto* inner = Sequence::create(MoveBy::create(0.2f, Vec2(10, 0)), MoveBy::create(0.2f, Vec2(0, 10)));
    node->runAction(Sequence::create(inner, MoveBy::create(0.2f, Vec2(-10, 0)), inner->clone()));
    EXPECT_FLOAT_EQ(inner->getDuration(), 0.4f);
    // At 0.3 s the inner sequence has finished its first move and half of its second.
    stepFrames(3, 0.1f);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 5, 1e-3);
    stepFrames(3, 0.1f);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-3);
    // The clone runs from 0.6 s to 1.0 s and adds another (10, 10) to the (0, 10) reached so far.
    stepFrames(4, 0.1f);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, LeavesOutMissingActions)
{
    // The cast gives the null the type of an action pointer, which a bare nullptr lacks.
    auto* sequence = Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), static_cast<FiniteTimeAction*>(nullptr),
                                      MoveBy::create(0.1f, Vec2(1, 0)));
    EXPECT_EQ(sequence->getActions().size(), 2u);
    node->runAction(sequence);
    stepFrames(2, 0.1f);
    EXPECT_NEAR(node->getPositionX(), 2, 1e-3);
}
