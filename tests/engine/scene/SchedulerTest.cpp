/*
 * Checks that scheduled callbacks can remove their own node or its parent, and that intervals and
 * delays of whole frames end on exactly the expected frame over a long run. Both tests hang nodes
 * under the scene made in SetUp, and step frames while lambdas count or record the calls.
 */
#include "EngineFixture.h"
#include "Watched.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

#include <functional>
#include <vector>

using namespace engine;

namespace {

// Runs a test's code as its per-frame update.
class Updating : public Node {
public:
    // onUpdate must be set before the node is scheduled, since an empty std::function throws when
    // called.
    void update(float) override { onUpdate(); }
    std::function<void()> onUpdate;
};

class SchedulerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, because running a scene needs the engine it
        // prepares.
        EngineFixture::SetUp();
        m_scene = runScene();
    }

    Scene* m_scene = nullptr;
};

} // namespace

TEST_F(SchedulerTest, AnUpdateOrAKeyedCallBackMayRemoveItsNodeOrItsParent)
{
    for (bool keyed : {false, true}) {
        for (bool parentToo : {false, true}) {
            SCOPED_TRACE(testing::Message() << (keyed ? "keyed" : "update") << (parentToo ? ", parent" : ", self"));
            bool nodeGone = false, parentGone = false;
            auto* parent = Watched<Node>::create(&parentGone);
            auto* node = Watched<Updating>::create(&nodeGone);
            parent->addChild(node);
            m_scene->addChild(parent);
            // Without this frame the autorelease pool would still hold the nodes, and removal
            // could not destroy them during the call.
            stepFrames(1); // only the tree holds them now
            int calls = 0;
            bool aliveAfterRemoval = false;
            const std::function<void()> body = [&] {
                ++calls;
                (parentToo ? static_cast<Node*>(parent) : node)->removeFromParent();
                // Reading the name and the running state touches the node after its removal, which
                // works only if something holds it until the callback returns. The flags come
                // first so that a destroyed node is not read.
                aliveAfterRemoval = !nodeGone && !parentGone && node->getName().empty() && !node->isRunning();
            };
            if (keyed)
                node->schedule([&](float) { body(); }, "tick", 0.05f);
            else {
                node->onUpdate = body;
                node->scheduleUpdate();
            }

            // The keyed call is due after 0.05 s, which is frame 3, so four frames cover both
            // kinds.
            stepFrames(4);
            EXPECT_EQ(calls, 1); // removal with clean-up stopped it
            EXPECT_TRUE(aliveAfterRemoval);
            EXPECT_TRUE(nodeGone);
            EXPECT_EQ(parentGone, parentToo);
            if (!parentToo)
                m_scene->removeChild(parent);
            // Gives anything held until the end of a frame the chance to go while this round's
            // flags still exist.
            stepFrames(1);
        }
    }
}

TEST_F(SchedulerTest, WholeFrameIntervalsAndDelaysEndOnTheirFrame)
{
    constexpr int kLongRun = 4 * 3600; // four minutes of calls
    for (const WholeFrames& c : kWholeFrameDurations) {
        SCOPED_TRACE(c.seconds);
        Node* node = Node::create();
        m_scene->addChild(node);
        const unsigned start = director()->getTotalFrames();
        std::vector<int> repeated, once, delayed;
        node->schedule([&](float) { repeated.push_back(frameSince(start)); }, "interval", c.seconds);
        node->scheduleOnce([&](float) { once.push_back(frameSince(start)); }, "once", c.seconds);
        // A delay, then every frame: the first call comes with the delay, the second a frame later.
        node->schedule([&](float) { delayed.push_back(frameSince(start)); }, "delayed", 0, 1, c.seconds);
        // The division drops any remainder, so the run ends on a call. An interval of 3 frames
        // gives 4800 rounds, expected at 3, 6 and so on up to 14400, and any rounding error that
        // built up would shift a later entry.
        const int rounds = kLongRun / c.frame;
        stepFrames(rounds * c.frame);

        std::vector<int> expected;
        for (int round = 1; round <= rounds; ++round)
            expected.push_back(round * c.frame);
        EXPECT_EQ(repeated, expected);
        EXPECT_EQ(once, std::vector<int>{c.frame});
        EXPECT_EQ(delayed, (std::vector<int>{c.frame, c.frame + 1}));
        // The callbacks refer to this round's vectors, so they must stop before those go out of
        // scope.
        m_scene->removeChild(node);
    }
}
