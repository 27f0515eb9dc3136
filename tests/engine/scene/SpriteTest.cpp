/*
 * Checks what a sprite hands to the renderer: the corners of its quad, their texture coordinates
 * and colour, and the size it reports. Drawing tests pass a sprite to drawn(), which puts it in a
 * running scene and steps one frame, and then compare the recorded quad corner by corner. Expected
 * positions follow from a content scale of 2, which halves pixel sizes, and from the centred
 * anchor, which puts half the size on either side of (100, 200).
 */
#include "AtlasFixture.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

namespace {

// Fractions of the whole texture, with v growing down the image, so a picture's bottom edge has
// the larger v.
struct UV {
    float u, v;
};

class SpriteTest : public AtlasFixture {
protected:
    // Draws the sprite alone at (100, 200) and returns its quad.
    RecordingRenderer::Quad drawn(Sprite* sprite)
    {
        sprite->setPosition(100, 200);
        runScene()->addChild(sprite);
        stepFrames(1);
        EXPECT_EQ(m_renderer.getQuads().size(), 1u);
        // EXPECT_EQ does not leave the function, so an empty list gives a default quad instead of
        // being indexed.
        return m_renderer.getQuads().empty() ? RecordingRenderer::Quad{} : m_renderer.getQuads()[0];
    }

    static void expectUVs(const RecordingRenderer::Quad& quad, const UV (&expected)[4])
    {
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(quad.corners[i].u, expected[i].u) << "corner " << i;
            EXPECT_FLOAT_EQ(quad.corners[i].v, expected[i].v) << "corner " << i;
        }
    }

    static void expectPositions(const RecordingRenderer::Quad& quad, Rect r)
    {
        // Corners run bottom-left, bottom-right, top-left, top-right, with y pointing up.
        EXPECT_EQ(quad.corners[0].position, Vec2(r.getMinX(), r.getMinY()));
        EXPECT_EQ(quad.corners[1].position, Vec2(r.getMaxX(), r.getMinY()));
        EXPECT_EQ(quad.corners[2].position, Vec2(r.getMinX(), r.getMaxY()));
        EXPECT_EQ(quad.corners[3].position, Vec2(r.getMaxX(), r.getMaxY()));
    }
};

} // namespace

TEST_F(SpriteTest, ContentSizeIsTheOriginalSizeInPoints)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(4, 3)); // 8 × 6 pixels at content scale 2
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getSpriteFrameName(), "trimmed.png");
    sprite->setSpriteFrame("plain.png");
    EXPECT_EQ(sprite->getContentSize(), Size(2, 3));
}

TEST_F(SpriteTest, DrawsOneQuadWithItsTextureColourAndOpacity)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
    sprite->setColor(Color3B(255, 0, 0));
    sprite->setOpacity(128);
    const RecordingRenderer::Quad quad = drawn(sprite);
    // The handle is asked for after the frame because a texture is uploaded on its first draw. The
    // null check that follows matters, since two null handles would compare equal.
    EXPECT_EQ(quad.texture, sprite->getTexture()->getHandle());
    EXPECT_NE(quad.texture, nullptr);
    EXPECT_EQ(quad.blend, BlendMode::Alpha);
    expectPositions(quad, Rect(99, 198.5f, 2, 3));
    // The frame is 4 × 6 pixels, so the atlas is 16 × 8: 4 / 16 = 0.25 and 6 / 8 = 0.75.
    expectUVs(quad, {{0, 0.75f}, {0.25f, 0.75f}, {0, 0}, {0.25f, 0}});
    // Opacity goes into alpha alone: the red stays 255 and is not scaled by 128.
    for (const Vertex& corner : quad.corners)
        EXPECT_EQ(corner.color, Color4B(255, 0, 0, 128));
}

TEST_F(SpriteTest, FlipsSwapTextureCoordinatesAndKeepTheBoundingBox)
{
    const struct {
        bool x, y;
        UV uv[4];
    } cases[] = {
        {true, false, {{0.25f, 0.75f}, {0, 0.75f}, {0.25f, 0}, {0, 0}}},
        {false, true, {{0, 0}, {0.25f, 0}, {0, 0.75f}, {0.25f, 0.75f}}},
        {true, true, {{0.25f, 0}, {0, 0}, {0.25f, 0.75f}, {0, 0.75f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flip x " << c.x << " y " << c.y);
        Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
        sprite->setPosition(100, 200);
        const Rect before = sprite->getBoundingBox();
        sprite->setFlippedX(c.x);
        sprite->setFlippedY(c.y);
        EXPECT_EQ(sprite->getBoundingBox(), before);
        // drawn() expects a single quad, so each case needs runScene() to give a scene without the
        // sprites of earlier cases.
        const RecordingRenderer::Quad quad = drawn(sprite);
        expectPositions(quad, Rect(99, 198.5f, 2, 3));
        expectUVs(quad, c.uv);
    }
}

TEST_F(SpriteTest, ARotatedFrameTurnsItsTextureCoordinatesBack)
{
    // Shown 6 × 2 pixels, stored turned clockwise as 2 × 6 at (4, 0): the picture's bottom-left is the
    // stored top-left.
    const RecordingRenderer::Quad quad = drawn(Sprite::createWithSpriteFrameName("turned.png"));
    expectPositions(quad, Rect(98.5f, 199.5f, 3, 1));
    // Stored u runs from 4 / 16 to 6 / 16 and v from 0 to 6 / 8. Moving right in the shown picture
    // moves down in the stored one, so corners 0 and 1 share u 0.25 while v goes from 0 to 0.75.
    expectUVs(quad, {{0.25f, 0}, {0.25f, 0.75f}, {0.375f, 0}, {0.375f, 0.75f}});
}

TEST_F(SpriteTest, ATrimmedFrameSitsAtItsOffsetMirroredWithTheSprite)
{
    // 2 × 2 points inside 4 × 3, its centre moved by (0.5, -0.5) from the middle.
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    Vertex corners[4];
    ASSERT_TRUE(sprite->getLocalQuad(corners));
    // Centred, the part would start at (1, 0.5); the offset takes it to (1.5, 0). Flipping mirrors
    // it inside the 4 × 3 box: 4 - 3.5 = 0.5 and 3 - 2 = 1.
    EXPECT_EQ(corners[0].position, Vec2(1.5f, 0));
    EXPECT_EQ(corners[3].position, Vec2(3.5f, 2));
    sprite->setFlippedX(true);
    sprite->setFlippedY(true);
    ASSERT_TRUE(sprite->getLocalQuad(corners));
    EXPECT_EQ(corners[0].position, Vec2(0.5f, 1));
    EXPECT_EQ(corners[3].position, Vec2(2.5f, 3));
}

TEST_F(SpriteTest, MissingPicturesGiveNullOrKeepWhatIsShown)
{
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Sprite::createWithSpriteFrameName("main_nothing.png"), nullptr);
    EXPECT_EQ(Sprite::create(m_files.path("nothing.png")), nullptr);
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
    sprite->setSpriteFrame("main_nothing.png");
    EXPECT_EQ(sprite->getSpriteFrameName(), "plain.png");
    ::testing::internal::GetCapturedStderr();

    Sprite* empty = Sprite::create();
    EXPECT_EQ(empty->getSpriteFrameName(), "");
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);
    runScene()->addChild(empty);
    stepFrames(1);
    EXPECT_TRUE(m_renderer.getQuads().empty());
}

TEST_F(SpriteTest, AnImageFileShowsWholeAndIsNamedAfterTheFile)
{
    const std::string file = m_files.writePng("badge.png", 6, 4, [](int, int) { return 0xffffffffu; });
    const RecordingRenderer::Quad quad = drawn(Sprite::create(file));
    expectPositions(quad, Rect(98.5f, 199, 3, 2));
    expectUVs(quad, {{0, 1}, {1, 1}, {0, 0}, {1, 0}});
    // The sprite went straight into drawn(), so it is fetched back as the scene's first child.
    const Sprite* sprite = static_cast<Sprite*>(director()->getRunningScene()->getChildren()[0]);
    EXPECT_EQ(sprite->getSpriteFrameName(), file);
}
