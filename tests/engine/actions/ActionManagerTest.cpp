/*
 * Checks how actions are found, stopped and held back through the node and the director. The moves
 * cover 60 units in one second and the turn 60 degrees, so one running frame adds 1 and the
 * expected values are counts of frames that ran.
 */
#include "ActionFixture.h"

#include "engine/actions/ActionManager.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RotateBy.h"

using namespace engine;

namespace {

class ActionManagerTest : public ActionFixture {};

} // namespace

TEST_F(ActionManagerTest, FindsAndStopsActionsByTag)
{
    // Held here so they can be looked at after the node lets go of them.
    RefPtr<MoveBy> move = MoveBy::create(1, Vec2(60, 0));
    move->setTag(7);
    RefPtr<RotateBy> turn = RotateBy::create(1, 60);
    turn->setTag(8);
    node->runAction(move.get());
    node->runAction(turn.get());
    EXPECT_EQ(node->getActionByTag(7), move.get());
    EXPECT_EQ(node->getActionByTag(8), turn.get());
    EXPECT_EQ(node->getActionByTag(9), nullptr);

    stepFrames(6);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(move->getTarget(), nullptr);
    // Only the turn runs on: it reaches 12 degrees while the move stays at the 6 units it had when
    // stopped.
    stepFrames(6);
    EXPECT_NEAR(node->getPositionX(), 6, 1e-3);
    EXPECT_NEAR(node->getRotation(), 12, 1e-3);

    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(turn->getTarget(), nullptr);
}

TEST_F(ActionManagerTest, ActionsOfAPausedNodeOrDirectorWait)
{
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    stepFrames(6);
    node->pause();
    // Had the pause let time pass or pile up, x would be 36 here or jump after the resume.
    stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 6, 1e-3);
    node->resume();
    stepFrames(6);
    EXPECT_NEAR(node->getPositionX(), 12, 1e-3);

    director()->pause();
    stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 12, 1e-3);
    director()->resume();
    stepFrames(1); // no frame time after a resume
    EXPECT_NEAR(node->getPositionX(), 12, 1e-3);
    stepFrames(6);
    EXPECT_NEAR(node->getPositionX(), 18, 1e-3);
}

TEST_F(ActionManagerTest, ANodeOffTheSceneHoldsItsActionsUntilItEnters)
{
    // The test holds the node itself, since no parent does until it joins the scene.
    RefPtr<Node> later = Node::create();
    later->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    stepFrames(10);
    EXPECT_EQ(later->getPositionX(), 0);
    m_scene->addChild(later.get());
    stepFrames(10);
    // The ten frames before entering count for nothing; only the ten after it move the node, by 1
    // each.
    EXPECT_NEAR(later->getPositionX(), 10, 1e-3);
}
