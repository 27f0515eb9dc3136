/*
 * Checks which frame a sprite shows while an animation runs on it, and what it shows afterwards.
 * The fixture builds named frames on one texture, and the tests compare the name now shown with
 * the name due at that time. Samples are taken away from the instants where one frame gives way to
 * the next, as rounding may put those on either side.
 */
#include "ActionFixture.h"

#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// A sprite showing "idle" and four frames "f0" to "f3" to animate it with.
class AnimateTest : public ActionFixture {
protected:
    // The texture is cut into five 4 × 4 rectangles, one below the other. The first four become
    // the animation's frames and the last the idle one the sprite starts with.
    void SetUp() override
    {
        ActionFixture::SetUp();
        Texture* texture = Texture::create(Image(4, 20));
        for (int i = 0; i < 5; ++i) {
            SpriteFrame* frame = SpriteFrame::create(texture, Rect(0, float(i * 4), 4, 4));
            // Only the chosen side of the condition is evaluated, so the idle frame adds no entry
            // to the list.
            frame->setName(i == 4 ? "idle" : "f" + std::to_string(i));
            (i == 4 ? idle : frames.emplace_back()) = frame;
        }
        sprite = Sprite::createWithSpriteFrame(idle.get());
        m_scene->addChild(sprite);
    }

    // Four frames of 0.1 s make a round of 0.4 s, which is 24 steps at 60 frames a second.
    Animation* animation(unsigned loops = 1, bool restore = false)
    {
        std::vector<SpriteFrame*> list;
        for (const RefPtr<SpriteFrame>& frame : frames)
            list.push_back(frame.get());
        Animation* a = Animation::createWithSpriteFrames(list, 0.1f, loops);
        a->setRestoreOriginalFrame(restore);
        return a;
    }

    std::string shown() const { return sprite->getSpriteFrameName(); }

    std::vector<RefPtr<SpriteFrame>> frames;
    RefPtr<SpriteFrame> idle;
    Sprite* sprite = nullptr;
};

} // namespace

TEST_F(AnimateTest, ShowsEachFrameForItsDelay)
{
    auto* animate = Animate::create(animation());
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    sprite->runAction(animate);
    // Each picture lasts 6 steps: steps 1 to 5 show f0, 7 to 11 show f1, and 19 to 23 show f3.
    for (int frame = 1; frame <= 24; ++frame) {
        stepFrames(1);
        if (frame % 6 != 0) { // a frame boundary may land on either side of a 0.1 s step
            EXPECT_EQ(shown(), "f" + std::to_string(frame / 6)) << "frame " << frame;
        }
    }
    stepFrames(2);
    // Without the restore option the last frame stays on the sprite after the action ends.
    EXPECT_EQ(shown(), "f3");
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, LoopsAndGivesBackTheOriginalFrameWhenAsked)
{
    sprite->runAction(Animate::create(animation(2, true)));
    stepFrames(1, 0.05f); // off the frame boundaries
    stepFrames(2, 0.1f);
    // The half step puts each sample mid-frame: 0.25 s is f2, 0.45 s is f0 of the second loop,
    // 0.75 s is its f3, and 0.85 s is past the end at 0.8 s.
    EXPECT_EQ(shown(), "f2");
    stepFrames(2, 0.1f);
    EXPECT_EQ(shown(), "f0");
    stepFrames(3, 0.1f);
    EXPECT_EQ(shown(), "f3");
    stepFrames(1, 0.1f);
    EXPECT_EQ(shown(), "idle");
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, RepeatedForeverStaysInStep)
{
    sprite->runAction(RepeatForever::create(Animate::create(animation())));
    for (int frame = 1; frame <= 6000; ++frame) {
        stepFrames(1);
        // The third of six steps is the middle of a picture. Step 27, for example, gives 27 / 6 =
        // 4 and 4 % 4 = 0, so f0 again; 6000 steps make 250 rounds.
        if (frame % 6 == 3) {
            ASSERT_EQ(shown(), "f" + std::to_string(frame / 6 % 4)) << "frame " << frame;
        }
    }
}

TEST_F(AnimateTest, OnANodeThatIsNoSpriteDoesNothing)
{
    node->runAction(Animate::create(animation()));
    // Thirty steps outlast the 24 of the animation, so the action ends by itself even with no
    // sprite to change.
    stepFrames(30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}
