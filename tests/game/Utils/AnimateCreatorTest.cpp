/*
 * Checks how AnimateCreator turns sprite frame names into cached animations. The fixture loads one
 * atlas into the shared frame cache; the cases then ask for animations by numbered pattern or by
 * explicit list and read the frame names back. Several results hinge on the animation cache: a
 * complete animation is stored under its pattern or first name and handed out again, while one
 * with frames missing is returned but not stored. The last case plays an animation on a sprite in
 * a running scene.
 */
#include "Classes/Utils/AnimateCreator.h"

#include "GameFixture.h"
#include "engine/actions/Animate.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

using engine::Animation;

class AnimateCreatorTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // Frames are found by name only while their atlas is loaded; without it an animation comes
        // out empty, as the missing-frames case shows.
        loadAtlas(kAtlas);
    }

    static engine::SpriteFrameCache* frames() { return engine::SpriteFrameCache::getInstance(); }

    static std::vector<std::string> frameNames(const Animation* animation)
    {
        std::vector<std::string> names;
        for (const auto& frame : animation->getFrames())
            names.push_back(frame->getName());
        return names;
    }

    static constexpr const char* kAtlas = "main_gameimage_pnt.plist";
};

TEST_F(AnimateCreatorTest, PatternGivesTheFrameRangeInEitherDirection)
{
    // Both ends are inclusive and first may be the larger: 3 to 1 gives effect frames 3, 2, 1, and
    // 2 to 2 gives a single frame.
    const struct {
        const char* pattern;
        int first;
        int last;
        std::vector<std::string> frames;
    } cases[] = {
        {"main_player_run_%d.png", 1, 4,
         {"main_player_run_1.png", "main_player_run_2.png", "main_player_run_3.png", "main_player_run_4.png"}},
        {"main_effect_%d.png", 3, 1, {"main_effect_3.png", "main_effect_2.png", "main_effect_1.png"}},
        {"main_player_jump_%d.png", 2, 2, {"main_player_jump_2.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        Animation* animation = AnimateCreator::createAnimation(c.pattern, c.first, c.last, 0.15f);
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(frameNames(animation), c.frames);
        EXPECT_EQ(animation->getDelayPerUnit(), 0.15f);
        EXPECT_EQ(animation->getLoops(), 1u);
        EXPECT_FALSE(animation->getRestoreOriginalFrame());
        // The cache key is the raw pattern with its %d still in it, not a formatted frame name.
        EXPECT_EQ(engine::AnimationCache::getInstance()->getAnimation(c.pattern), animation);
    }
}

TEST_F(AnimateCreatorTest, TheFirstRequestForAPatternFixesItsFramesAndDelay)
{
    Animation* first = AnimateCreator::createAnimation("main_player_run_%d.png", 1, 4, 0.1f);
    // The pattern alone is the key, so this range and delay are ignored and the four frames at 0.1
    // s come back.
    Animation* second = AnimateCreator::createAnimation("main_player_run_%d.png", 2, 1, 0.5f);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->getFrames().size(), 4u);
    EXPECT_EQ(second->getDelayPerUnit(), 0.1f);
}

TEST_F(AnimateCreatorTest, ListIsTakenInOrderAndKeyedByItsFirstName)
{
    const std::vector<std::string> names{"main_enemy_3_2.png", "main_enemy_3_1.png"};
    Animation* animation = AnimateCreator::createAnimation(names, 0.1f);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(frameNames(animation), names);
    // Only the first name is compared, so a shorter list with another delay still gets the
    // two-frame animation built above.
    EXPECT_EQ(AnimateCreator::createAnimation({"main_enemy_3_2.png"}, 0.3f), animation);
    // An empty list has no first name to use as a key and gives null.
    EXPECT_EQ(AnimateCreator::createAnimation(std::vector<std::string>(), 0.1f), nullptr);
}

TEST_F(AnimateCreatorTest, MissingFramesAreLeftOutAndTheAnimationIsBuiltAgainLater)
{
    Animation* partial = AnimateCreator::createAnimation("main_effect_die_%d.png", 1, 5, 0.1f);
    // Three of the five requested names yield a frame. The incomplete result stays out of the
    // cache, so a later request can pick up frames loaded since.
    EXPECT_EQ(partial->getFrames().size(), 3u);
    EXPECT_EQ(engine::AnimationCache::getInstance()->getAnimation("main_effect_die_%d.png"), nullptr);

    frames()->removeSpriteFramesFromFile(kAtlas);
    // With no frame found at all the result is an empty animation, not null. It is not cached
    // either, so the same request after reloading finds both frames.
    EXPECT_TRUE(AnimateCreator::createAnimation("main_player_jump_%d.png", 1, 2, 0.315f)->getFrames().empty());
    ASSERT_TRUE(frames()->addSpriteFramesWithFile(kAtlas));
    Animation* jump = AnimateCreator::createAnimation("main_player_jump_%d.png", 1, 2, 0.315f);
    EXPECT_EQ(jump->getFrames().size(), 2u);
    EXPECT_EQ(engine::AnimationCache::getInstance()->getAnimation("main_player_jump_%d.png"), jump);
}

TEST_F(AnimateCreatorTest, AnimatePlaysTheFramesOnASprite)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("main_player_die.png");
    runScene()->addChild(sprite);
    sprite->runAction(AnimateCreator::createAnimate("main_player_jump_%d.png", 1, 2, 0.315f));

    stepFrames(1);
    EXPECT_EQ(sprite->getSpriteFrameName(), "main_player_jump_1.png");
    stepFrames(20); // 0.35 s
    EXPECT_EQ(sprite->getSpriteFrameName(), "main_player_jump_2.png");
    stepFrames(20);
    // 41 steps at 60 per second make about 0.68 s, past the 2 × 0.315 = 0.63 s of the animation.
    // The original frame is not restored, so the last picture stays.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->getSpriteFrameName(), "main_player_jump_2.png");
}
