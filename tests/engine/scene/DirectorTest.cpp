/*
 * Drives the director frame by frame and checks scene changes, fades, views, pausing and update
 * order. Scenes and nodes write their lifecycle hooks to a log, so a test compares the whole
 * sequence instead of single flags. FrameTimes does the same for the delta times that reach
 * per-frame updates. Tests clear the log after their set-up, which leaves just the hooks of the
 * step under test. Replaced scenes live on until a frame has been stepped, so destruction is
 * checked after stepFrames.
 */
#include "EngineFixture.h"
#include "Watched.h"
#include "scene/Hooked.h"

#include "engine/platform/View.h"
#include "engine/scene/TransitionFade.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

using HookScene = Hooked<Scene>;
using HookNode = Hooked<Node>;

// Frame time seen by per-frame updates.
struct FrameTimes : Node {
    // The node comes back autoreleased: add it to a scene before the next frame, or the pool's
    // drain destroys it.
    static FrameTimes* create()
    {
        auto* n = new FrameTimes();
        n->autorelease();
        return n;
    }
    void update(float dt) override { seen.push_back(dt); }
    std::vector<float> seen;
};

// The hook log outlives the scenes, which the fixture drops in TearDown.
class DirectorTest : public EngineFixture {
protected:
    std::vector<std::string> log;
};

} // namespace

TEST_F(DirectorTest, ReplacingWithoutTransitionEntersAtOnceAndDropsTheOldScene)
{
    director()->runWithScene(HookScene::create(&log, "a"));
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.entered"}));
    log.clear();
    director()->replaceScene(HookScene::create(&log, "b"));
    EXPECT_EQ(log, (std::vector<std::string>{"a.exiting", "a.exit", "b.enter", "b.entered"}));
    // The old scene has left but is still alive here, as the exact log above shows; the end of a
    // frame lets it go.
    stepFrames(1);
    EXPECT_EQ(log.back(), "a.destroyed");
}

TEST_F(DirectorTest, FadeTransitionHookOrder)
{
    director()->runWithScene(HookScene::create(&log, "a"));
    stepFrames(1);
    log.clear();

    HookScene* b = HookScene::create(&log, "b");
    director()->replaceScene(TransitionFade::create(0.5f, b));
    EXPECT_EQ(log, (std::vector<std::string>{"a.exiting", "b.enter"}));
    EXPECT_TRUE(director()->isTransitioning());

    stepFrames(29); // 0.483 s
    EXPECT_EQ(log.size(), 2u);
    // 31 frames make 0.517 s, past the 0.5 s fade. Finishing it exits the old scene before the new
    // one is told that it has entered.
    stepFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a.exiting", "b.enter", "a.exit", "b.entered", "a.destroyed"}));
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_FALSE(director()->isTransitioning());
}

TEST_F(DirectorTest, AFadeCutShortByAnotherSceneStillExitsBothScenes)
{
    director()->runWithScene(HookScene::create(&log, "a"));
    director()->replaceScene(TransitionFade::create(1.0f, HookScene::create(&log, "b")));
    stepFrames(10);
    log.clear();

    HookScene* c = HookScene::create(&log, "c");
    director()->replaceScene(c);
    // The running fade is completed first, so b gets its "entered" before "exiting" and its hooks
    // stay paired, although it was never fully shown.
    EXPECT_EQ(log, (std::vector<std::string>{"a.exit", "b.entered", "b.exiting", "b.exit", "c.enter", "c.entered"}));
    EXPECT_EQ(director()->getRunningScene(), c);
    EXPECT_FALSE(director()->isTransitioning());
    stepFrames(1);
    // Six hooks from the replacement plus the two destructions, a before b.
    EXPECT_EQ(log.size(), 8u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.destroyed"), 1);
    EXPECT_EQ(log.back(), "b.destroyed");
}

TEST_F(DirectorTest, ChildrenAddedDuringAFadeGetEachHookOnceWithTheirScene)
{
    HookScene* a = HookScene::create(&log, "a");
    director()->runWithScene(a);
    HookScene* b = HookScene::create(&log, "b");
    director()->replaceScene(TransitionFade::create(1.0f, b));
    stepFrames(10);
    log.clear();

    HookNode* in = HookNode::create(&log, "in");
    b->addChild(in); // the incoming scene is fading in: enter now, finish with the scene
    in->addChild(HookNode::create(&log, "in.child"));
    a->addChild(HookNode::create(&log, "out")); // the outgoing one is fading out: leave with it
    EXPECT_EQ(log, (std::vector<std::string>{"in.enter", "in.child.enter", "out.enter", "out.entered",
                                             "out.exiting"}));
    // With the 10 frames above this makes 60, the whole 1.0 s. Each late child then gets its
    // remaining hooks right after its parent's.
    stepFrames(50);
    EXPECT_EQ(log, (std::vector<std::string>{"in.enter", "in.child.enter", "out.enter", "out.entered", "out.exiting",
                                             "a.exit", "out.exit", "b.entered", "in.entered", "in.child.entered",
                                             "a.destroyed", "out.destroyed"}));
}

TEST_F(DirectorTest, WholeFrameFadesEndOnTheirFrame)
{
    // Each duration has to end exactly on its listed frame: still fading one frame earlier, over
    // on the frame itself. Rounding errors in the summed frame times must not shift the end by a
    // frame.
    for (const WholeFrames& c : kWholeFrameDurations) {
        SCOPED_TRACE(c.seconds);
        runScene();
        director()->replaceScene(TransitionFade::create(c.seconds, Scene::create()));
        stepFrames(c.frame - 1);
        EXPECT_TRUE(director()->isTransitioning());
        stepFrames(1);
        EXPECT_FALSE(director()->isTransitioning());
    }
}

TEST_F(DirectorTest, WindowSizeIsTheVisibleSizeOfTheFrame)
{
    // The width sets the scale and the height follows from it: 768 / 320 = 2.4, and 1024 / 2.4 =
    // 426.7, expected as 427. The design height of 480 does not limit the result.
    const struct {
        Size frame;
        Size visible;
    } cases[] = {{{640, 960}, {320, 480}}, {{640, 1136}, {320, 568}}, {{768, 1024}, {320, 427}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        View view("test", c.frame);
        view.setDesignResolutionSize(320, 480);
        director()->setView(&view);
        EXPECT_EQ(director()->getWinSize(), c.visible);
        EXPECT_EQ(director()->getVisibleSize(), c.visible);
        EXPECT_EQ(director()->getVisibleOrigin(), Vec2::ZERO);
        director()->setView(&m_view); // before this view goes out of scope
    }
}

TEST_F(DirectorTest, KeepsTheViewItIsGivenUntilAnotherIsSet)
{
    struct WatchedView : View {
        explicit WatchedView(bool* destroyed) : View("watched", Size(480, 320)), m_destroyed(destroyed) {}
        ~WatchedView() override { *m_destroyed = true; }
        bool* m_destroyed;
    };
    bool destroyed = false;
    auto* view = new WatchedView(&destroyed);
    // Gives up the creator's reference, so once the pool has drained only the director's hold
    // keeps the view alive through the two frames.
    view->autorelease();
    director()->setView(view);
    director()->setView(view); // the same view again takes no second hold
    stepFrames(2);
    ASSERT_FALSE(destroyed);
    EXPECT_EQ(director()->getWinSize(), Size(480, 320));
    director()->setView(&m_view);
    // No frame is stepped in between: replacing the view releases it at once. A second hold from
    // the repeated setView would have kept it alive.
    EXPECT_TRUE(destroyed);
}

TEST_F(DirectorTest, KeepsTheFrameIntervalAndStatisticsSwitchTheGameSets)
{
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director()->isDisplayStats());
    director()->setAnimationInterval(1.0 / 30);
    director()->setDisplayStats(true);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30);
    EXPECT_TRUE(director()->isDisplayStats());
    // Puts back the values found at the start of the test.
    director()->setDisplayStats(false);
    director()->setAnimationInterval(1.0 / 60);
}

TEST_F(DirectorTest, EndAsksThePlatformToStopAndResetForgetsIt)
{
    EXPECT_FALSE(director()->isEndRequested());
    director()->end();
    EXPECT_TRUE(director()->isEndRequested());
    director()->reset();
    EXPECT_FALSE(director()->isEndRequested());
}

TEST_F(DirectorTest, FadeCoversTheScreenAtItsMiddle)
{
    runScene();
    director()->replaceScene(TransitionFade::create(1.0f, Scene::create()));
    // 30 of 60 frames is the middle, where one scene gives way to the other behind opaque black.
    // The cover is drawn last, hence the last quad.
    stepFrames(30);
    ASSERT_FALSE(m_renderer.getQuads().empty());
    EXPECT_EQ(m_renderer.getQuads().back().corners[0].color, Color4B(0, 0, 0, 255));
    // Frame 45 is halfway through the second half, so the cover is at about half of 255; the
    // tolerance of 5 allows for rounding.
    stepFrames(15);
    EXPECT_NEAR(m_renderer.getQuads().back().corners[0].color.a, 128, 5);
}

TEST_F(DirectorTest, PauseStopsUpdatesAndTheFirstFrameAfterResumeHasNoTime)
{
    Scene* scene = runScene();
    FrameTimes* n = FrameTimes::create();
    scene->addChild(n);
    n->scheduleUpdate();
    stepFrames(1);
    director()->pause();
    stepFrames(3);
    // The one update came before the pause; the three paused frames added none.
    EXPECT_EQ(n->seen.size(), 1u);
    director()->resume();
    stepFrames(2);
    ASSERT_EQ(n->seen.size(), 3u);
    // The first frame after resuming still runs the update, but with zero time, so the pause does
    // not count as elapsed time.
    EXPECT_FLOAT_EQ(n->seen[1], 0);
    EXPECT_FLOAT_EQ(n->seen[2], kFrame);
}

TEST_F(DirectorTest, StoppedAnimationNeitherStepsNorDrawsAndFrameTimeIsCapped)
{
    Scene* scene = runScene();
    FrameTimes* n = FrameTimes::create();
    scene->addChild(n);
    n->scheduleUpdate();
    const unsigned frames = director()->getTotalFrames();
    director()->stopAnimation();
    stepFrames(3);
    EXPECT_EQ(director()->getTotalFrames(), frames);
    EXPECT_TRUE(n->seen.empty());
    director()->startAnimation();
    stepFrames(1);
    director()->mainLoop(5.0f); // a machine asleep does not fast-forward the game
    ASSERT_EQ(n->seen.size(), 2u);
    // As after a pause, the first frame after restarting carries no time. The 5 s frame that
    // follows is cut to 0.1 s.
    EXPECT_FLOAT_EQ(n->seen[0], 0);
    EXPECT_FLOAT_EQ(n->seen[1], 0.1f);
}

TEST_F(DirectorTest, ThePoolDrainsEveryTickAlsoWhileTheAnimationIsStopped)
{
    director()->stopAnimation();
    bool gone = false;
    // Nothing keeps the new node, so the pool holds the last reference. If stopped ticks skipped
    // the drain, such objects would pile up until the animation restarted.
    Watched<Node>::create(&gone); // made in the background, by input or a lifecycle hook
    stepFrames(1);
    EXPECT_TRUE(gone);
    director()->startAnimation();
}

TEST_F(DirectorTest, ABrokenOrBackwardFrameTimeCountsAsNone)
{
    Scene* scene = runScene();
    FrameTimes* n = FrameTimes::create();
    scene->addChild(n);
    n->scheduleUpdate();
    stepFrames(1);
    // NaN compares false with everything, so a check for dt < 0 alone would let it through. Bad
    // times still produce an update, with 0, and the valid frame after them arrives unchanged.
    for (float dt : {std::nanf(""), -0.5f, -std::numeric_limits<float>::infinity(), kFrame})
        director()->mainLoop(dt);
    EXPECT_EQ(n->seen, (std::vector<float>{kFrame, 0, 0, 0, kFrame}));
}

TEST_F(DirectorTest, UpdatesRunInPriorityOrderBeforeKeyedCallbacks)
{
    struct Prio : Node {
        std::vector<int>* order = nullptr;
        int priority = 0;
        void update(float) override { order->push_back(priority); }
    };
    Scene* scene = runScene();
    std::vector<int> order;
    Node* keyed = Node::create();
    scene->addChild(keyed);
    // Scheduled before the updates are, so its place at the end of the order comes from its kind
    // and not from when it was registered.
    keyed->schedule([&order](float) { order.push_back(100); }, "keyed");
    // Registered as 5, -1, 0 and run as -1, 0, 5: lower priorities go first, whatever the order of
    // registration.
    for (int priority : {5, -1, 0}) {
        auto* n = new Prio();
        n->order = &order;
        n->priority = priority;
        n->autorelease();
        scene->addChild(n);
        n->scheduleUpdateWithPriority(priority);
    }
    stepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{-1, 0, 5, 100}));
}
