/*
 * Checks that actions spawned together advance in parallel, and that a sequence goes on only when
 * the longest of them has ended.
 */
#include "ActionFixture.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

using namespace engine;

namespace {

class SpawnTest : public ActionFixture {};

} // namespace

TEST_F(SpawnTest, RunsSideBySideForAsLongAsTheLongest)
{
    int calls = 0;
    auto* spawn = Spawn::create(MoveBy::create(0.2f, Vec2(20, 0)), RotateBy::create(0.4f, 720),
                                CallFunc::create([&] { ++calls; }));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.4f);
    node->runAction(Sequence::create(spawn, MoveBy::create(0.2f, Vec2(0, 20))));
    stepFrames(1, 0.1f);
    EXPECT_EQ(calls, 1);
    // A quarter of the turn but half of the move: each action keeps its own duration.
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(node->getRotation(), 180, 1e-3);
    stepFrames(2, 0.1f);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3);
    EXPECT_NEAR(node->getRotation(), 540, 1e-3);
    // At 0.5 s the spawn ended 0.1 s ago, so the following move is halfway: 0.1 / 0.2 of 20 is 10.
    stepFrames(2, 0.1f);
    EXPECT_NEAR(node->getRotation(), 720, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-3);
    EXPECT_EQ(calls, 1);
}
