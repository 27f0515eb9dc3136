/*
 * Runs each kind of fade from a set opacity and checks it halfway, at its end and again as a
 * clone.
 */
#include "ActionFixture.h"

#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"

using namespace engine;

namespace {

class FadeToTest : public ActionFixture {};

struct FadeCase {
    const char* name;
    uint8_t from;
    FadeTo* (*create)(float);
    uint8_t halfway;
    uint8_t end;
};

} // namespace

TEST_F(FadeToTest, ChangesOpacityFromWhereItStarts)
{
    // Halfway is the mean of both ends, with a half rounded up: 0 to 255 gives 127.5, so 128, and
    // 155 to 255 gives 205.
    const FadeCase cases[] = {
        {"in", 0, [](float d) -> FadeTo* { return FadeIn::create(d); }, 128, 255},
        {"in from half", 155, [](float d) -> FadeTo* { return FadeIn::create(d); }, 205, 255},
        {"out", 255, [](float d) -> FadeTo* { return FadeOut::create(d); }, 128, 0},
        {"to 100", 200, [](float d) -> FadeTo* { return FadeTo::create(d, 100); }, 150, 100},
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        node->setOpacity(c.from);
        // The reference keeps the fade for cloning after the node has let go of it.
        RefPtr<FadeTo> fade = c.create(0.5f);
        node->runAction(fade.get());
        stepFrames(15);
        EXPECT_EQ(node->getOpacity(), c.halfway);
        // The fade lasts 30 frames; 15 and 16 make 31, one to spare for rounding.
        stepFrames(16);
        EXPECT_EQ(node->getOpacity(), c.end);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        // A clone is the same kind of fade.
        node->setOpacity(c.from);
        node->runAction(fade->clone());
        stepFrames(31);
        EXPECT_EQ(node->getOpacity(), c.end);
    }
}
