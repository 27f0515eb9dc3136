/*
 * Checks call-backs that change the node tree or the action list while an action of that same node
 * is being stepped. Nodes that report their destruction show that a removed node lives long enough
 * for the running call-back and is gone once the frames are done. Call-backs placed after a
 * removal or a stop report a failure if they are reached, which shows that the rest of a sequence
 * is dropped.
 */
#include "ActionFixture.h"
#include "Watched.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

using namespace engine;

namespace {

class CallFuncTest : public ActionFixture {};

using WatchedNode = Watched<Node>;

} // namespace

TEST_F(CallFuncTest, HandsTheNodeToTheCallBack)
{
    Node* seen = nullptr;
    node->runAction(CallFunc::create([&](Node* target) { seen = target; }));
    stepFrames(1);
    EXPECT_EQ(seen, node);
}

TEST_F(CallFuncTest, ANodeMayRemoveItselfFromItsOwnCallBack)
{
    // The same removal from every kind of action that holds a call-back, with steps after it.
    using Wrap = Action* (*)(CallFunc*);
    // The lambdas capture nothing, which lets them convert to the plain function pointer type.
    const Wrap wraps[] = {
        [](CallFunc* c) -> Action* { return c; },
        [](CallFunc* c) -> Action* {
            // The call falls due at 0.05 s of a 0.1 s step, so there is time left over for a move
            // whose node has just been removed.
            return Sequence::create(DelayTime::create(0.05f), c, MoveBy::create(0.1f, Vec2(5, 5)));
        },
        [](CallFunc* c) -> Action* {
            // Here the call sits between two timed parts of a spawn, one of which would still have
            // time to run.
            return Sequence::create(Spawn::create(MoveBy::create(0.1f, Vec2(1, 0)), c, DelayTime::create(0.2f)),
                                    CallFunc::create([] { ADD_FAILURE() << "ran after the removal"; }));
        },
        [](CallFunc* c) -> Action* {
            // Rounds of 0.05 s fit twice into the 0.1 s step, so a second round could begin after
            // the removal in the first.
            return Repeat::create(Spawn::create(MoveBy::create(0.05f, Vec2(1, 0)), c), 3);
        },
        [](CallFunc* c) -> Action* {
            return RepeatForever::create(Spawn::create(MoveBy::create(0.05f, Vec2(1, 0)), c));
        },
    };
    for (Wrap wrap : wraps) {
        // The node writes to this flag from its destructor, so the flag has to outlive the node.
        bool destroyed = false;
        WatchedNode* victim = WatchedNode::create(&destroyed);
        m_scene->addChild(victim);
        bool called = false;
        auto* removal = CallFunc::create([&](Node* target) {
            called = true;
            target->removeFromParentAndCleanup(true);
        });
        victim->runAction(wrap(removal));
        // A second action on the victim means the removal also has to clear one that is not
        // running the call-back.
        victim->runAction(MoveBy::create(1, Vec2(100, 0)));
        stepFrames(1, 0.1f);
        EXPECT_TRUE(called);
        EXPECT_TRUE(destroyed);
        // Further steps would reach the destroyed node if an action for it were still listed.
        stepFrames(3, 0.1f);
    }
}

TEST_F(CallFuncTest, ACallBackMayReplaceTheActionsOfItsNode)
{
    // A landing: the call-back at the end of a jump stops everything and starts the next leg.
    int loops = 0;
    // This endless counter is a second action that the landing must stop too; its count has to
    // stand still from then on.
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++loops; })));
    node->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), CallFunc::create([&](Node* target) {
                                         target->stopAllActions();
                                         target->runAction(MoveBy::create(0.1f, Vec2(0, 10)));
                                     }),
                                     CallFunc::create([] { ADD_FAILURE() << "ran after its sequence stopped"; })));
    stepFrames(1, 0.1f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // The new leg is the one action left, and it has not moved the node within the frame that
    // started it.
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    const int loopsAtLanding = loops;
    // The next step brings the new leg's full 0.1 s, and so its whole 10 units upwards.
    stepFrames(1, 0.1f);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-3);
    EXPECT_EQ(loops, loopsAtLanding);
}

TEST_F(CallFuncTest, AChildsActionMayRemoveItsParent)
{
    bool parentGone = false;
    WatchedNode* parent = WatchedNode::create(&parentGone);
    m_scene->addChild(parent);
    Node* child = Node::create();
    parent->addChild(child);
    stepFrames(1); // only the tree holds them now
    bool aliveAfterRemoval = false;
    child->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] {
                                          parent->removeFromParent();
                                          // The flag is tested first, so a parent already
                                          // destroyed is never read. The child must still be
                                          // attached at this point, though its parent has left the
                                          // scene.
                                          aliveAfterRemoval = !parentGone && child->getParent() == parent &&
                                                              parent->getChildrenCount() == 1;
                                      }),
                                      MoveBy::create(0.1f, Vec2(5, 0))));
    // Three frames make 0.05 s, just when the call falls due.
    stepFrames(3);
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_TRUE(parentGone);
}
