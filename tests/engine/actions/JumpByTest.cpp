/*
 * Checks the path of hopping moves, sampled by hand along the arc and then run by stepped frames.
 * The height is expected on top of the straight line from start to end, so the sums in the tables
 * keep the two parts apart.
 */
#include "ActionFixture.h"

#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"

using namespace engine;

namespace {

class JumpByTest : public ActionFixture {};

struct ArcCase {
    float height;
    int jumps;
    float t;
    Vec2 expected; // from (0, 0) by (100, 40)
};

} // namespace

TEST_F(JumpByTest, FollowsTheHopArc)
{
    // With f as the fraction of the current hop, the arc adds 4·h·f·(1 - f). For height 50 at t
    // 0.25 that is 37.5 above the line's 10; with two hops, t 0.25 is the top of the first and t
    // 0.5 a landing. A negative height dips below the line.
    const ArcCase cases[] = {
        {50, 1, 0.0f, {0, 0}},
        {50, 1, 0.25f, {25, 10 + 37.5f}},
        {50, 1, 0.5f, {50, 20 + 50}},
        {50, 1, 1.0f, {100, 40}},
        {-20, 1, 0.5f, {50, 20 - 20}},
        {30, 2, 0.25f, {25, 10 + 30}},
        {30, 2, 0.5f, {50, 20}},
        {30, 2, 0.75f, {75, 30 + 30}},
        {30, 3, 1.0f, {100, 40}},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "h " << c.height << " n " << c.jumps << " t " << c.t);
        node->setPosition(0, 0);
        auto* jump = JumpBy::create(1, Vec2(100, 40), c.height, c.jumps);
        // The test drives the jump itself and holds its own reference, given back by the release
        // below.
        jump->retain();
        jump->startWithTarget(node);
        jump->update(c.t);
        EXPECT_NEAR(node->getPositionX(), c.expected.x, 1e-3);
        EXPECT_NEAR(node->getPositionY(), c.expected.y, 1e-3);
        jump->stop();
        jump->release();
    }
}

TEST_F(JumpByTest, ComposesWithAMoveRunningAlongside)
{
    node->runAction(JumpBy::create(0.5f, Vec2(0, 0), 80, 1));
    node->runAction(MoveBy::create(1, Vec2(120, 0)));
    stepFrames(15); // mid-hop of the jump, a quarter of the move
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 80, 1e-3);
    // The jump ended after 30 frames, so only the move goes on, up to frame 60.
    stepFrames(46);
    EXPECT_NEAR(node->getPositionX(), 120, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
}

TEST_F(JumpByTest, JumpToLandsOnItsPoint)
{
    node->setPosition(160, 100);
    node->runAction(JumpTo::create(0.5f, Vec2(64, 220), 75, 1));
    stepFrames(15); // mid-hop: 75 above the straight line from start to end
    EXPECT_NEAR(node->getPositionX(), 112, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 160 + 75, 1e-3);
    stepFrames(16);
    EXPECT_EQ(node->getPosition(), Vec2(64, 220));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}
