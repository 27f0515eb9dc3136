// Whatever path a quad takes through the renderer (straight from its texture, from a flipped, turned or
// scaled copy of its region, through a transform, cut by the frame's edge), the frame shows it as the
// quad says.
#include "engine/base/Rect.h"
#include "engine/platform/Image.h"
#include "engine/platform/SdlRenderer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A 64 × 32 frame over a 32 × 16 design: two pixels per point.
class SdlRendererSoftwareTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_renderer = SdlRenderer::createOffscreen(Size(64, 32));
        ASSERT_NE(m_renderer, nullptr);
        // 4 × 2 texels: top row red, green, blue, white; bottom row black, yellow, cyan, magenta.
        Image texels(4, 2);
        const uint32_t colours[8] = {0xff0000ff, 0x00ff00ff, 0x0000ffff, 0xffffffff,
                                     0x000000ff, 0xffff00ff, 0x00ffffff, 0xff00ffff};
        for (int i = 0; i < 8; ++i)
            texels.setPixel(i % 4, i / 4, colours[i]);
        m_texture = m_renderer->createTexture(texels);
        ASSERT_NE(m_texture, nullptr);
    }

    void TearDown() override { m_renderer->destroyTexture(m_texture); }

    // The whole texture on r (points), its corners' texture coordinates given in the order BL BR TL TR.
    Image draw(Rect r, const float (&uv)[4][2], Color4B color = Color4B())
    {
        const Vec2 at[4] = {Vec2(r.getMinX(), r.getMinY()), Vec2(r.getMaxX(), r.getMinY()),
                            Vec2(r.getMinX(), r.getMaxY()), Vec2(r.getMaxX(), r.getMaxY())};
        Vertex v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = {at[i], uv[i][0], uv[i][1], color};
        m_renderer->beginFrame(32, 16);
        m_renderer->drawQuad(m_texture, v, BlendMode::Alpha);
        m_renderer->endFrame();
        Image frame;
        EXPECT_TRUE(m_renderer->readPixels(frame));
        return frame;
    }

    std::unique_ptr<SdlRenderer> m_renderer;
    TextureHandle m_texture = nullptr;
};

constexpr float kStraight[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};

TEST_F(SdlRendererSoftwareTest, FlipsTintsAndQuarterTurnsShowAsTheQuadSays)
{
    // Each texel is 4 × 4 pixels on a 16 × 8 point quad at the frame's top-left corner.
    const Rect r(0, 8, 8, 8);
    const struct {
        const char* what;
        float uv[4][2];
        int x, y; // a pixel in the quad's top-left texel
        uint32_t expected;
    } cases[] = {
        {"as it is", {{0, 1}, {1, 1}, {0, 0}, {1, 0}}, 1, 1, 0xff0000ffu},
        {"flipped across x", {{1, 1}, {0, 1}, {1, 0}, {0, 0}}, 1, 1, 0xffffffffu},
        {"flipped across y", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 1, 1, 0x000000ffu},
        {"flipped both ways", {{1, 0}, {0, 0}, {1, 1}, {0, 1}}, 1, 1, 0xff00ffffu},
        // A quarter turn clockwise: the texture's left column runs along the quad's top edge.
        {"turned a quarter", {{1, 1}, {1, 0}, {0, 1}, {0, 0}}, 1, 1, 0x000000ffu},
        {"turned a quarter, far end", {{1, 1}, {1, 0}, {0, 1}, {0, 0}}, 14, 1, 0xff0000ffu},
    };
    for (const auto& c : cases)
        EXPECT_EQ(draw(r, c.uv).pixel(c.x, c.y), c.expected) << c.what;
    // A tint multiplies the texels, flipped or not.
    const float flipped[4][2] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};
    EXPECT_EQ(draw(r, flipped, Color4B(255, 0, 255, 255)).pixel(1, 1), 0xff00ffffu);
}

TEST_F(SdlRendererSoftwareTest, AScaledQuadAcrossTheEdgeShowsWhatItWouldInside)
{
    // 16 × 8 points (32 × 16 pixels) of 4 × 2 texels: 8 pixels a texel. Inside, then 5 points (10 pixels)
    // past the left edge.
    const Image inside = draw(Rect(10, 4, 16, 8), kStraight);
    const Image across = draw(Rect(-5, 4, 16, 8), kStraight);
    for (int y = 8; y < 24; ++y)
        for (int x = 0; x < 22; ++x)
            ASSERT_EQ(across.pixel(x, y), inside.pixel(x + 30, y)) << x << "," << y;
}

TEST_F(SdlRendererSoftwareTest, FramesNotRasterisedLeaveThePixelsAsTheyWere)
{
    const Image drawn = draw(Rect(0, 0, 32, 16), kStraight);
    m_renderer->setRasterizing(false);
    EXPECT_FALSE(m_renderer->drawsPixels());
    const Image kept = draw(Rect(0, 0, 8, 8), kStraight, Color4B(0, 0, 0, 255));
    EXPECT_EQ(m_renderer->getDrawCallCount(), 1); // the draw pass still ran
    for (int y = 0; y < 32; y += 7)
        for (int x = 0; x < 64; x += 9)
            ASSERT_EQ(kept.pixel(x, y), drawn.pixel(x, y));
}

} // namespace
