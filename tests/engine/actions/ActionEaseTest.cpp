/*
 * Checks the three sine eases around a plain move, first against sampled points of their curves
 * and then as running actions. The factories give the eases one function type, so a table or a
 * loop can go through them. The curve test calls start, update and stop by hand, while the end
 * test lets stepped frames drive the action.
 */
#include "ActionFixture.h"

#include "engine/actions/EaseSineIn.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/MoveBy.h"

using namespace engine;

namespace {

class ActionEaseTest : public ActionFixture {};

using EaseFactory = ActionEase* (*)(ActionInterval*);

struct EaseCase {
    const char* name;
    EaseFactory create;
    float t;
    float expected;
};

ActionEase* sineIn(ActionInterval* a) { return EaseSineIn::create(a); }
ActionEase* sineOut(ActionInterval* a) { return EaseSineOut::create(a); }
ActionEase* sineInOut(ActionInterval* a) { return EaseSineInOut::create(a); }

} // namespace

TEST_F(ActionEaseTest, ReshapesProgressAlongItsCurve)
{
    // The in values follow 1 - cos(t·π/2), the out values sin(t·π/2) and the in-out values (1 -
    // cos(t·π))/2: at t 0.25 these give 0.07612, 0.38268 and 0.14645.
    const EaseCase cases[] = {
        {"in", sineIn, 0, 0},          {"in", sineIn, 0.25f, 0.07612f},  {"in", sineIn, 0.5f, 0.29289f},
        {"in", sineIn, 0.75f, 0.61732f}, {"in", sineIn, 1, 1},
        {"out", sineOut, 0, 0},        {"out", sineOut, 0.25f, 0.38268f}, {"out", sineOut, 0.5f, 0.70711f},
        {"out", sineOut, 0.75f, 0.92388f}, {"out", sineOut, 1, 1},
        {"in-out", sineInOut, 0, 0},   {"in-out", sineInOut, 0.25f, 0.14645f}, {"in-out", sineInOut, 0.5f, 0.5f},
        {"in-out", sineInOut, 0.75f, 0.85355f}, {"in-out", sineInOut, 1, 1},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << c.t);
        // From x 0 and with a move of 1000, the node's x is the eased progress times 1000.
        node->setPosition(0, 0);
        ActionEase* ease = c.create(MoveBy::create(2, Vec2(1000, 0)));
        EXPECT_FLOAT_EQ(ease->getDuration(), 2);
        ease->startWithTarget(node);
        ease->update(c.t);
        EXPECT_NEAR(node->getPositionX(), c.expected * 1000, 0.01);
        ease->stop();
    }
}

TEST_F(ActionEaseTest, EndsExactlyWhereTheEasedActionWould)
{
    for (EaseFactory create : {sineIn, sineOut, sineInOut}) {
        node->setPosition(3, 4);
        node->runAction(create(MoveBy::create(0.45f, Vec2(97, -4))));
        // 0.45 s is 27 frames, and one more leaves room for rounding.
        stepFrames(28);
        EXPECT_EQ(node->getPosition(), Vec2(100, 0));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionEaseTest, WithNothingToEaseIsNull)
{
    EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
    EXPECT_EQ(EaseSineOut::create(nullptr), nullptr);
    EXPECT_EQ(EaseSineInOut::create(nullptr), nullptr);
}
