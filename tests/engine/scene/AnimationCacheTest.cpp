/*
 * Checks that an Animation holds its frames in order and that AnimationCache keeps animations by
 * name until they are replaced or removed. The cache is a singleton shared by the tests, so the
 * fixture clears the one name they use.
 */
#include "EngineFixture.h"

#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"

using namespace engine;

namespace {

class AnimationCacheTest : public EngineFixture {
protected:
    void TearDown() override
    {
        // Runs even when a test stops early at an ASSERT, so no entry is left for the next test,
        // and comes before the base fixture's own teardown.
        AnimationCache::getInstance()->removeAnimation("main_player_run_%d.png");
        EngineFixture::TearDown();
    }

    static SpriteFrame* frame(float x)
    {
        return SpriteFrame::create(Texture::create(Image(8, 8)), Rect(x, 0, 2, 2));
    }
};

} // namespace

TEST_F(AnimationCacheTest, AnAnimationKeepsItsFramesInOrderAndLeavesOutMissingOnes)
{
    SpriteFrame* first = frame(0);
    SpriteFrame* second = frame(2);
    Animation* animation = Animation::createWithSpriteFrames({first, nullptr, second}, 0.1f, 3);
    ASSERT_EQ(animation->getFrames().size(), 2u);
    EXPECT_EQ(animation->getFrames()[0].get(), first);
    EXPECT_EQ(animation->getFrames()[1].get(), second);
    // Only the two frames kept count: 2 × 0.1 = 0.2 seconds for one loop, whatever the loop count
    // of 3.
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.2f);
    EXPECT_EQ(animation->getLoops(), 3u);
    EXPECT_FALSE(animation->getRestoreOriginalFrame());
}

TEST_F(AnimationCacheTest, KeepsAnimationsByNameAcrossFrames)
{
    AnimationCache* cache = AnimationCache::getInstance();
    EXPECT_EQ(cache->getAnimation("main_player_run_%d.png"), nullptr);
    Animation* run = Animation::createWithSpriteFrames({frame(0), frame(2)}, 0.1f);
    cache->addAnimation(run, "main_player_run_%d.png");
    stepFrames(1); // the autorelease pool drains; the cache holds the animation
    ASSERT_EQ(cache->getAnimation("main_player_run_%d.png"), run);
    EXPECT_EQ(run->getFrames().size(), 2u);

    Animation* replacement = Animation::createWithSpriteFrames({frame(4)}, 0.2f);
    cache->addAnimation(replacement, "main_player_run_%d.png");
    // Adding under a name already taken replaces the entry.
    EXPECT_EQ(cache->getAnimation("main_player_run_%d.png"), replacement);
    cache->removeAnimation("main_player_run_%d.png");
    EXPECT_EQ(cache->getAnimation("main_player_run_%d.png"), nullptr);
}
