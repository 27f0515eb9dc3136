/*
 * Checks how interval actions turn stepped frame time into progress and on which frame they
 * finish. Most tests run an action on the fixture's node, step a counted number of frames and read
 * the position or the number of running actions. The last test records the frame of each call-back
 * instead, and compares the list with exact multiples of the duration.
 */
#include "ActionFixture.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"

#include <cmath>
#include <functional>
#include <vector>

using namespace engine;

namespace {

class ActionIntervalTest : public ActionFixture {};

} // namespace

TEST_F(ActionIntervalTest, FinishesWithinOneFrameOfItsDurationAt60Fps)
{
    for (float duration : {1.0f / 60, 0.1f, 0.315f, 0.45f, 0.5f, 2.0f}) {
        SCOPED_TRACE(duration);
        node->setPosition(0, 0);
        node->runAction(MoveBy::create(duration, Vec2(100, 0)));
        // The small subtraction keeps a product just above a whole number from being rounded up a
        // frame: 0.1 s stays at 6 frames, while 0.315 s, which is 18.9 frames, still gives 19.
        const int due = int(std::ceil(duration * 60 - 1e-3f));
        stepFrames(due - 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        EXPECT_LT(node->getPositionX(), 100);
        // Two steps take the run one frame past the due one, so an end on either frame passes.
        stepFrames(2);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    }
}

TEST_F(ActionIntervalTest, TheFirstStepCountsItsWholeFrame)
{
    auto* move = MoveBy::create(1, Vec2(60, 0));
    node->runAction(move);
    stepFrames(1);
    EXPECT_FLOAT_EQ(move->getElapsed(), kFrame);
    // 60 units in one second is one unit a frame, so a first step that counted no time would leave
    // x at 0.
    EXPECT_FLOAT_EQ(node->getPositionX(), 1);
}

TEST_F(ActionIntervalTest, ZeroOrBrokenDurationFinishesOnTheFirstStep)
{
    for (float duration : {0.0f, -1.0f, std::nanf("")}) {
        SCOPED_TRACE(duration);
        node->setPosition(0, 0);
        auto* move = MoveBy::create(duration, Vec2(5, 7));
        // A negative or NaN duration is stored as 0, and the whole move is then made in one step.
        EXPECT_EQ(move->getDuration(), 0);
        node->runAction(move);
        stepFrames(1);
        EXPECT_EQ(node->getPosition(), Vec2(5, 7));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionIntervalTest, WholeFrameDurationsEndOnTheirFrameInEveryKindOfAction)
{
    // Each kind marks the frames its parts end on; a run of rounds shows the ends do not drift.
    using Make = std::function<Action*(float d, std::function<void()> mark)>;
    // The rounds field is the number of marks expected from one run; 0 stands for an endless
    // action, whose count is worked out from the long run below.
    const struct {
        const char* kind;
        Make make;
        int rounds;
    } kinds[] = {
        {"move", [](float d, auto mark) { return Sequence::create(MoveBy::create(d, Vec2(1, 0)), CallFunc::create(mark)); }, 1},
        {"delays in a sequence",
         [](float d, auto mark) {
             return Sequence::create(DelayTime::create(d), CallFunc::create(mark), DelayTime::create(d),
                                     CallFunc::create(mark));
         },
         2},
        {"repeat", [](float d, auto mark) { return Repeat::create(Sequence::create(DelayTime::create(d), CallFunc::create(mark)), 3); }, 3},
        {"repeat forever",
         [](float d, auto mark) { return RepeatForever::create(Sequence::create(DelayTime::create(d), CallFunc::create(mark))); },
         0},
    };
    constexpr int kLongRun = 4 * 3600; // four minutes of rounds
    for (const auto& kind : kinds) {
        for (const WholeFrames& c : kWholeFrameDurations) {
            SCOPED_TRACE(testing::Message() << kind.kind << " of " << c.seconds << " s");
            // An endless action of the case before still holds references to that case's locals,
            // so it must be stopped before another frame is stepped.
            node->stopAllActions();
            const unsigned start = director()->getTotalFrames();
            std::vector<int> ends;
            node->runAction(kind.make(c.seconds, [&] { ends.push_back(frameSince(start)); }));
            // For the endless kind, 14400 frames hold 300 rounds of 0.8 s (48 frames) or 4 rounds
            // of 60 s.
            const int rounds = kind.rounds > 0 ? kind.rounds : kLongRun / c.frame;
            // The extra frame would show up a mark that came one frame late or one round too many.
            stepFrames(rounds * c.frame + 1);
            std::vector<int> expected;
            for (int round = 1; round <= rounds; ++round)
                expected.push_back(round * c.frame);
            EXPECT_EQ(ends, expected);
        }
    }
}
