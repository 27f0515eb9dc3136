/*
 * Checks what a node reports about itself, such as its box, world position, drawing order and
 * displayed colour, and what happens as it joins or leaves a running tree. The geometry tests need
 * no scene and read results straight off the nodes. The lifecycle tests hang nodes under a running
 * scene, step frames and compare a log of hook calls or a count of scheduled ones. A created node
 * is autoreleased, so a test that steps frames while a node is outside the tree must retain it
 * first.
 */
#include "EngineFixture.h"
#include "scene/Hooked.h"

#include "engine/actions/MoveBy.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The hook log outlives the nodes, which the fixture drops in TearDown.
class NodeTest : public EngineFixture {
protected:
    std::vector<std::string> log;
};

// The origin is the corner with the lowest x and y. The tolerance absorbs the float error of the
// sine and cosine in a rotated box.
void expectRect(const Rect& r, float x, float y, float w, float h)
{
    EXPECT_NEAR(r.origin.x, x, 1e-3f);
    EXPECT_NEAR(r.origin.y, y, 1e-3f);
    EXPECT_NEAR(r.size.width, w, 1e-3f);
    EXPECT_NEAR(r.size.height, h, 1e-3f);
}

using HookNode = Hooked<Node>;

// Runs a test's code as its exit hook, after the node's own.
class ExitHookNode : public Node {
public:
    // The hook has to be set before the node leaves a running tree, because calling an empty
    // std::function throws.
    void onExit() override
    {
        Node::onExit();
        onExitHook();
    }
    std::function<void()> onExitHook;
};

} // namespace

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation)
{
    // With the anchor at the centre, the 40 × 20 box starts at 100 - 20 = 80 and 200 - 10 = 190.
    // Anchoring at the top left instead puts its lowest y at 200 - 20 = 180.
    Node* n = Node::create();
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(100, 200);
    expectRect(n->getBoundingBox(), 80, 190, 40, 20);

    n->setAnchorPoint(Vec2(0, 1));
    expectRect(n->getBoundingBox(), 100, 180, 40, 20);

    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setScaleX(2);
    n->setScaleY(-1); // an upside-down node keeps its box
    expectRect(n->getBoundingBox(), 60, 190, 80, 20);

    // The quarter turn swaps the sides to 20 × 40 about the centred anchor, so the box starts at
    // 100 - 10 and 200 - 20.
    n->setScale(1);
    n->setRotation(90);
    expectRect(n->getBoundingBox(), 90, 180, 20, 40);
}

TEST_F(NodeTest, RotationIsClockwiseAndWorldTransformsCompose)
{
    Node* parent = Node::create();
    parent->setPosition(10, 10);
    parent->setRotation(90);
    Node* child = Node::create();
    child->setPosition(5, 0);
    // The child's offset (5, 0) turns into (0, -5), and adding the parent's position gives (10,
    // 5).
    parent->addChild(child);
    // A point right of the parent's origin ends up below it after a clockwise quarter turn.
    const Vec2 world = child->convertToWorldSpace(Vec2::ZERO);
    EXPECT_NEAR(world.x, 10, 1e-4f);
    EXPECT_NEAR(world.y, 5, 1e-4f);
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-4f);
    EXPECT_NEAR(back.y, 0, 1e-4f);
}

TEST_F(NodeTest, LayersIgnoreTheirAnchor)
{
    Layer* layer = Layer::create();
    layer->setPosition(30, 40);
    // The box starts at the position itself. A centred anchor would have moved it to (-130, -200).
    expectRect(layer->getBoundingBox(), 30, 40, 320, 480);
}

TEST_F(NodeTest, ChildrenDrawInZOrderWithTiesInOrderAdded)
{
    Node* parent = Node::create();
    std::vector<Node*> kids;
    for (int z : {1, -1, 0, 1, 0}) {
        Node* n = Node::create();
        parent->addChild(n, z);
        kids.push_back(n);
    }
    const Node::NodeList expected = {kids[1], kids[2], kids[4], kids[0], kids[3]};
    EXPECT_EQ(parent->getSortedChildren(), expected);

    // A new z order must show up in the next sorted list, so sorting once at the time of adding
    // would not be enough.
    parent->reorderChild(kids[1], 5);
    EXPECT_EQ(parent->getSortedChildren().back(), kids[1]);
}

TEST_F(NodeTest, GetChildByTagReturnsTheFirstAdded)
{
    Node* parent = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    // The node with the higher z is added first, so a search in drawing order would find the other
    // one and fail here.
    parent->addChild(second, 5, 7);
    parent->addChild(first, 0, 7); // lower z, added later
    EXPECT_EQ(parent->getChildByTag(7), second);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), first);
}

TEST_F(NodeTest, AChildAddedToARunningParentEntersAtOnce)
{
    Scene* scene = runScene();
    HookNode* a = HookNode::create(&log, "a");
    HookNode* b = HookNode::create(&log, "b");
    // Neither node is running yet, so linking them calls no hooks. They come once the pair joins
    // the running scene, and each phase goes through the whole subtree, parent first, before the
    // next phase begins.
    a->addChild(b);
    EXPECT_TRUE(log.empty());
    scene->addChild(a);
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "b.enter", "a.entered", "b.entered"}));
    EXPECT_TRUE(b->isRunning());

    log.clear();
    a->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"a.exiting", "b.exiting", "a.exit", "b.exit"}));
    EXPECT_FALSE(b->isRunning());
}

TEST_F(NodeTest, ExitHooksMayRemoveAndAddSiblings)
{
    // The last child's exit hook takes out the first and brings in a new one, while one child or all
    // of them are removed.
    Scene* scene = runScene();
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "remove all" : "remove one");
        log.clear();
        Node* parent = Node::create();
        scene->addChild(parent);
        HookNode* first = HookNode::create(&log, "first");
        HookNode* second = HookNode::create(&log, "second");
        auto* last = new ExitHookNode();
        last->autorelease();
        Node* added = Node::create();
        // The lambda changes the parent's child list while the parent is still removing from it.
        // Its captures are locals of this round, which is enough because the hook runs during the
        // removal below.
        last->onExitHook = [&] {
            parent->removeChild(first);
            parent->addChild(added);
        };
        parent->addChild(first);
        parent->addChild(second);
        parent->addChild(last);
        // Joining the running parent has logged the enter hooks, and only the exits are compared.
        log.clear();

        if (all)
            parent->removeAllChildren();
        else
            parent->removeChild(last);
        const Node::NodeList left = all ? Node::NodeList{added} : Node::NodeList{second, added};
        EXPECT_EQ(parent->getChildren(), left);
        EXPECT_TRUE(added->isRunning());
        EXPECT_EQ(last->getParent(), nullptr);
        EXPECT_EQ(first->getParent(), nullptr);
        // When all go, second leaves before first although the hook asks for first to be removed,
        // and first still exits just once.
        const std::vector<std::string> exits = all ? std::vector<std::string>{"second.exiting", "second.exit",
                                                                              "first.exiting", "first.exit"}
                                                   : std::vector<std::string>{"first.exiting", "first.exit"};
        EXPECT_EQ(log, exits);
        scene->removeChild(parent);
    }
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndScheduledCallsOfTheSubtree)
{
    Scene* scene = runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int calls = 0;
    child->schedule([&](float) { ++calls; }, "tick");
    child->runAction(MoveBy::create(1, Vec2(60, 0)));
    stepFrames(2);
    EXPECT_EQ(calls, 2);
    const float x = child->getPositionX();
    EXPECT_GT(x, 0);

    // Earlier frames have used up the autorelease, so this reference alone keeps the parent, and
    // through it the child, alive between the two trees.
    parent->retain();
    parent->removeFromParent();
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    scene->addChild(parent);
    parent->release();
    // Calls and actions that had only been paused would resume here, taking the count to 4 and
    // moving the child on.
    stepFrames(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(child->getPositionX(), x);
}

TEST_F(NodeTest, RemovalWithoutCleanupKeepsScheduledCallsForLater)
{
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->schedule([&](float) { ++calls; }, "tick");
    // Without this reference the node would be destroyed by the time the two frames off the stage
    // are over.
    n->retain();
    n->removeFromParentAndCleanup(false);
    stepFrames(2); // off the stage the node is paused
    EXPECT_EQ(calls, 0);
    scene->addChild(n);
    n->release();
    // The missed frames are not made up for: one frame back on the stage gives one call, not
    // three.
    stepFrames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereEnabled)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(Color3B(166, 166, 166));
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);

    // Switching the cascade on applies the parent's earlier values too. The opacities multiply,
    // 128 × 128 / 255 = 64, and a white child takes the parent's grey unchanged.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(166, 166, 166));
}

TEST_F(NodeTest, AnAutoreleasedNodeLivesUntilTheFrameEnds)
{
    Node* n = Node::create();
    n->retain();
    // One reference belongs to the autorelease pool and one to the test. The end of the frame
    // gives up the first.
    EXPECT_EQ(n->getReferenceCount(), 2u);
    stepFrames(1);
    EXPECT_EQ(n->getReferenceCount(), 1u);
    n->release();
}
