/*
 * Dispatches touches and keys by hand into a running scene and checks which listeners hear them
 * and in what order. The fixture's helpers hang named nodes in the scene and give them listeners
 * that append to one shared log, so a test can compare the whole sequence, silence included. A
 * node's place in the tree decides both whether its listeners hear and when, so tests steer the
 * outcome by z order, by the order of adding, and by moving nodes in and out of the scene. Tests
 * about lifetimes step frames between the actions, because objects let go during a frame are
 * destroyed when it ends.
 */
#include "EngineFixture.h"
#include "Watched.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "engine/scene/TransitionFade.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

using WatchedNode = Watched<Node>;

class EventDispatcherTest : public EngineFixture {
protected:
    // The base fixture is set up first, and each test then starts with a scene already running.
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_scene = runScene();
    }

    static EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // Siblings of equal z draw in the order they were added, so the last one added is on top. The
    // parent keeps the node alive across frames; a test that removes a node and still needs it
    // must retain it first.
    Node* addNode(Node* parent, const std::string& name, int z = 0)
    {
        Node* node = Node::create();
        node->setName(name);
        parent->addChild(node, z);
        return node;
    }

    // A one-by-one listener on `node` that logs "name.phase" and claims when told to.
    EventListenerTouchOneByOne* listen(Node* node, bool claims, bool swallows = false)
    {
        auto* listener = EventListenerTouchOneByOne::create();
        // The handlers keep their own copy of the name, so the node must be named before this
        // call, and a log entry can be written without touching the node.
        const std::string name = node->getName();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims](const Touch&) {
            m_log.push_back(name + ".began");
            return claims;
        };
        listener->onTouchMoved = [this, name](const Touch&) { m_log.push_back(name + ".moved"); };
        listener->onTouchEnded = [this, name](const Touch&) { m_log.push_back(name + ".ended"); };
        listener->onTouchCancelled = [this, name](const Touch&) { m_log.push_back(name + ".cancelled"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // An all-at-once listener on `node` that logs "name.touches-phase".
    void listenAll(Node* node)
    {
        auto* listener = EventListenerTouchAllAtOnce::create();
        const std::string name = node->getName();
        listener->onTouchesBegan = [this, name](const std::vector<Touch>&) { m_log.push_back(name + ".all-began"); };
        listener->onTouchesMoved = [this, name](const std::vector<Touch>&) { m_log.push_back(name + ".all-moved"); };
        listener->onTouchesEnded = [this, name](const std::vector<Touch>&) { m_log.push_back(name + ".all-ended"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    }

    // The moved phase is sent although the point stays the same, so a claiming listener logs three
    // entries per tap. Touch id 0 is used throughout and is free again afterwards.
    void tap(Vec2 at = Vec2(10, 10))
    {
        dispatcher()->dispatchTouchBegan(0, at);
        dispatcher()->dispatchTouchMoved(0, at);
        dispatcher()->dispatchTouchEnded(0, at);
    }

    // Set once at the start; it is not updated when a test replaces the running scene.
    Scene* m_scene = nullptr;
    std::vector<std::string> m_log;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(EventDispatcherTest, OnlyTheClaimersHearTheRestOfATouch)
{
    // All three have z 0, so top, added last, hears first. Only mid returns true from its began
    // handler, so it alone gets the later phases; as it does not swallow, low is still asked.
    listen(addNode(m_scene, "low"), false);
    listen(addNode(m_scene, "mid"), true);
    listen(addNode(m_scene, "top"), false);
    director()->pause(); // pausing stops actions and updates, not input
    tap();
    EXPECT_EQ(m_log, (Log{"top.began", "mid.began", "low.began", "mid.moved", "mid.ended"}));

    m_log.clear();
    // Cancelling ends the touch and mid's claim with it, so the later end for id 3 finds no
    // listener.
    dispatcher()->dispatchTouchBegan(3, Vec2(1, 1));
    dispatcher()->dispatchTouchCancelled(3, Vec2(1, 1));
    dispatcher()->dispatchTouchEnded(3, Vec2(1, 1)); // already over: nobody hears it
    dispatcher()->dispatchTouchMoved(7, Vec2(1, 1)); // never began
    EXPECT_EQ(m_log, (Log{"top.began", "mid.began", "low.began", "mid.cancelled"}));
}

TEST_F(EventDispatcherTest, ASwallowingClaimHidesTheTouchFromListenersBelow)
{
    struct Case {
        bool claims, swallows;
        Log expected;
    };
    // With a claim but no swallowing, every phase runs from top to low, whose one-by-one listener
    // logs before its all-at-once one. With a swallowing claim, neither of low's listeners hears
    // any phase.
    const Case cases[] = {
        {true, true, {"top.began", "top.moved", "top.ended"}},
        {true, false,
         {"top.began", "low.began", "low.all-began", "top.moved", "low.moved", "low.all-moved", "top.ended",
          "low.ended", "low.all-ended"}},
        // Swallowing without claiming hides nothing.
        {false, true, {"top.began", "low.began", "low.all-began", "low.moved", "low.all-moved", "low.ended",
                       "low.all-ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.claims) + std::to_string(c.swallows));
        m_log.clear();
        // Emptying the scene silences the listeners of the case before, which would otherwise add
        // their entries to this log.
        m_scene->removeAllChildren();
        Node* low = addNode(m_scene, "low");
        listen(low, true);
        listenAll(low);
        listen(addNode(m_scene, "top"), c.claims, c.swallows);
        tap();
        EXPECT_EQ(m_log, c.expected);
    }
}

TEST_F(EventDispatcherTest, ListenersHearInReverseDrawOrder)
{
    m_scene->setName("scene");
    Node* below = addNode(m_scene, "below", -1);
    Node* first = addNode(m_scene, "first", 0);
    Node* under = addNode(first, "under", -1);
    Node* second = addNode(m_scene, "second", 0);
    Node* top = addNode(m_scene, "top", 2);
    second->setVisible(false); // hidden nodes keep their place
    // Listeners are registered in a mixed order, so the expected log can come from the tree alone
    // and not from the order of registration.
    for (Node* node : std::initializer_list<Node*>{top, under, m_scene, second, below, first})
        listen(node, false);

    // Children with negative z draw before their parent and the others after it: below, scene,
    // under, first, second, top. The log is that list backwards, and since nobody claims, the
    // touch gets through to the last one.
    dispatcher()->dispatchTouchBegan(0, Vec2(5, 5));
    EXPECT_EQ(m_log, (Log{"top.began", "second.began", "first.began", "under.began", "scene.began",
                          "below.began"}));

    m_log.clear();
    // Changing z after registration must reorder the listeners too. The draw order is now top
    // (-2), below (-1), scene, second (0), under, first (1), again heard backwards. The touch has
    // a new id because touch 0 was never ended.
    top->setLocalZOrder(-2);
    first->setLocalZOrder(1);
    dispatcher()->dispatchTouchBegan(1, Vec2(5, 5));
    EXPECT_EQ(m_log, (Log{"first.began", "under.began", "second.began", "scene.began", "below.began",
                          "top.began"}));
}

TEST_F(EventDispatcherTest, NodesOutsideTheRunningSceneHearNothing)
{
    Node* detached = Node::create();
    detached->setName("detached");
    Scene* other = Scene::create();
    other->setName("other");
    Node* removed = addNode(m_scene, "removed");
    Node* staying = addNode(m_scene, "staying");
    // The cast gives the list a single element type; a Scene* among Node* would not compile. The
    // other scene exists but never runs, and detached has no parent.
    for (Node* node : {static_cast<Node*>(other), detached, removed, staying}) {
        listen(node, true);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this, name = node->getName()](KeyCode) { m_log.push_back(name + ".key"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(keys, node);
    }
    // The extra reference keeps the node alive after it leaves the scene, so its silence comes
    // from being outside and not from being destroyed.
    removed->retain();
    removed->removeFromParent();

    tap();
    dispatcher()->dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(m_log, (Log{"staying.began", "staying.moved", "staying.ended", "staying.key"}));
    removed->release();
}

TEST_F(EventDispatcherTest, AClaimerThatLeavesTheSceneHearsNoMore)
{
    Node* node = addNode(m_scene, "node");
    // Retained so that the claimer still exists when the touch ends: leaving the scene is enough
    // to lose the claim.
    node->retain();
    listen(node, true);
    dispatcher()->dispatchTouchBegan(0, Vec2(1, 1));
    node->removeFromParent();
    dispatcher()->dispatchTouchEnded(0, Vec2(1, 1));
    EXPECT_EQ(m_log, (Log{"node.began"}));
    node->release();
}

TEST_F(EventDispatcherTest, AHandlerMayRemoveItsOwnNodeAndOtherListeners)
{
    bool destroyed = false;
    WatchedNode* doomed = WatchedNode::create(&destroyed);
    m_scene->addChild(doomed);
    stepFrames(1); // only the scene holds it now
    // With z -1 this node lies under doomed, so its listener's turn comes after the handler that
    // removes it. It would claim and log if it were still called.
    Node* lower = addNode(m_scene, "lower", -1);
    EventListenerTouchOneByOne* lowerListener = listen(lower, true);

    auto* listener = EventListenerTouchOneByOne::create();
    bool aliveInHandler = false;
    // The handler takes its own node out of the tree in the middle of a dispatch. The node must
    // outlive the call, so the flag is read after the removal.
    listener->onTouchBegan = [&](const Touch&) {
        doomed->removeFromParent();
        dispatcher()->removeEventListener(lowerListener);
        aliveInHandler = !destroyed;
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, doomed);

    tap();
    EXPECT_TRUE(aliveInHandler);
    EXPECT_TRUE(m_log.empty()); // the lower listener was removed before its turn
    stepFrames(1);
    EXPECT_TRUE(destroyed); // at the end of the frame, like every node that leaves the tree
}

TEST_F(EventDispatcherTest, TouchesAreDroppedWhileATransitionRuns)
{
    listen(addNode(m_scene, "old"), true);
    dispatcher()->dispatchTouchBegan(0, Vec2(1, 1));

    Scene* next = Scene::create();
    listen(addNode(next, "new"), true);
    // Two frames into a half-second fade the transition is still running, so both the end of the
    // old touch and a whole new tap fall inside it.
    director()->replaceScene(TransitionFade::create(0.5f, next));
    stepFrames(2);
    ASSERT_TRUE(director()->isTransitioning());
    dispatcher()->dispatchTouchEnded(0, Vec2(1, 1)); // the old claim is dropped, not ended
    tap();
    EXPECT_EQ(m_log, (Log{"old.began"}));

    // Enough frames to finish the fade, after which the new scene's listener hears a full tap.
    stepFrames(40);
    ASSERT_FALSE(director()->isTransitioning());
    m_log.clear();
    tap();
    EXPECT_EQ(m_log, (Log{"new.began", "new.moved", "new.ended"}));
}

TEST_F(EventDispatcherTest, DisabledListenersHearNothing)
{
    EventListenerTouchOneByOne* listener = listen(addNode(m_scene, "node"), true);
    dispatcher()->dispatchTouchBegan(0, Vec2(1, 1));
    listener->setEnabled(false);
    dispatcher()->dispatchTouchEnded(0, Vec2(1, 1));
    tap();
    listener->setEnabled(true);
    tap();
    // The first entry is the touch begun before disabling. Its end and the tap that followed left
    // no trace, and the last three entries are the tap after enabling again.
    EXPECT_EQ(m_log, (Log{"node.began", "node.began", "node.moved", "node.ended"}));
}

TEST_F(EventDispatcherTest, TouchesCarryTheirLocations)
{
    Node* node = addNode(m_scene, "node");
    // Touches are copied, so they can be examined after the handlers have returned.
    std::vector<Touch> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](const Touch& t) { seen.push_back(t); return true; };
    listener->onTouchMoved = [&](const Touch& t) { seen.push_back(t); };
    listener->onTouchEnded = [&](const Touch& t) { seen.push_back(t); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);

    dispatcher()->dispatchTouchBegan(4, Vec2(10, 20));
    dispatcher()->dispatchTouchBegan(5, Vec2(300, 400)); // a second finger does not disturb the first
    dispatcher()->dispatchTouchMoved(4, Vec2(15, 30));
    dispatcher()->dispatchTouchEnded(4, Vec2(16, 28));
    ASSERT_EQ(seen.size(), 4u);
    // The entries are 4 began, 5 began, 4 moved, 4 ended. The delta runs from the previous
    // location to the current one: (16, 28) minus (15, 30) is (1, -2).
    const Touch& end = seen[3];
    EXPECT_EQ(end.getId(), 4);
    EXPECT_EQ(end.getLocation(), Vec2(16, 28));
    EXPECT_EQ(end.getPreviousLocation(), Vec2(15, 30));
    EXPECT_EQ(end.getStartLocation(), Vec2(10, 20));
    EXPECT_EQ(end.getDelta(), Vec2(1, -2));
    EXPECT_EQ(seen[1].getId(), 5);
}

TEST_F(EventDispatcherTest, KeysReachEveryKeyboardListenerAndBackIsCodeSix)
{
    std::vector<std::string> keys;
    for (const char* name : {"a", "b"}) {
        auto* listener = EventListenerKeyboard::create();
        listener->onKeyPressed = [&keys, name](KeyCode code) {
            keys.push_back(std::string(name) + ".down" + std::to_string(static_cast<int>(code)));
        };
        listener->onKeyReleased = [&keys, name](KeyCode code) {
            keys.push_back(std::string(name) + ".up" + std::to_string(static_cast<int>(code)));
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, addNode(m_scene, name));
    }
    dispatcher()->dispatchKey(KeyCode::Back, true);
    dispatcher()->dispatchKey(KeyCode::Back, false);
    // Node b was added later and lies on top, so it hears first. Key handlers return nothing and
    // cannot claim, so a still hears each key.
    EXPECT_EQ(keys, (Log{"b.down6", "a.down6", "b.up6", "a.up6"}));
}

TEST_F(EventDispatcherTest, AListenerIsAddedOnceAndDroppedWithItsNode)
{
    Node* node = addNode(m_scene, "node");
    EventListenerTouchOneByOne* listener = listen(node, false);
    // Adding the same listener again, or passing null for either argument, must change nothing. A
    // second registration would show as an extra entry or reference.
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    dispatcher()->addEventListenerWithSceneGraphPriority(nullptr, node);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, nullptr);
    listener->retain();
    stepFrames(1); // now held by the dispatcher and this test only
    EXPECT_EQ(listener->getReferenceCount(), 2u);
    m_scene->removeChild(node);
    stepFrames(1); // the node goes, and the dispatcher lets go
    EXPECT_EQ(listener->getReferenceCount(), 1u);
    listener->release();

    dispatcher()->dispatchTouchBegan(0, Vec2(1, 1));
    EXPECT_TRUE(m_log.empty());
}
