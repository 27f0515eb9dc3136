/*
 * Draws coloured and textured quads through SdlRenderer and checks the pixels that come back, the
 * number of draw calls and what a window ends up showing. The fixture gives each of its tests a
 * new offscreen renderer, and a test puts its draws between beginFrame and endFrame before it
 * reads pixels or the call count. The window test draws one scene through an offscreen renderer
 * and through a window renderer, then uses Letterbox to find which frame pixel each window pixel
 * should show.
 */
#include "engine/base/Rect.h"
#include "engine/platform/Image.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/SdlRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

using namespace engine;

namespace {

// A 64 × 32 frame over a 32 × 16 design: two pixels per point.
class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_renderer = SdlRenderer::createOffscreen(Size(64, 32));
        ASSERT_NE(m_renderer, nullptr);
    }

    // Fills the corners in the order min-y left, min-y right, max-y left, max-y right. Design y
    // grows upwards while v = 0 is the texture's top row, so the max-y corners take v = 0 and the
    // picture stands upright.
    static void quad(Vertex (&out)[4], Rect r, Color4B c)
    {
        out[0] = {Vec2(r.getMinX(), r.getMinY()), 0, 1, c};
        out[1] = {Vec2(r.getMaxX(), r.getMinY()), 1, 1, c};
        out[2] = {Vec2(r.getMinX(), r.getMaxY()), 0, 0, c};
        out[3] = {Vec2(r.getMaxX(), r.getMaxY()), 1, 0, c};
    }

    Image frame()
    {
        Image image;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return nothing and cannot be
        // used in a function that returns a value.
        EXPECT_TRUE(m_renderer->readPixels(image));
        return image;
    }

    std::unique_ptr<SdlRenderer> m_renderer;
};

TEST_F(SdlRendererTest, MapsDesignPointsToPixelsWithYUp)
{
    Vertex v[4];
    quad(v, Rect(0, 0, 4, 2), Color4B(255, 0, 0, 255)); // bottom-left corner, 8 × 4 pixels
    m_renderer->beginFrame(32, 16);
    m_renderer->drawQuad(nullptr, v, BlendMode::Alpha);
    m_renderer->endFrame();
    const Image image = frame();
    ASSERT_EQ(image.getWidth(), 64);
    // Pixels read as 0xRRGGBBAA with row 0 at the top, so the quad's 4 rows are 28 to 31 and its 8
    // columns 0 to 7. The last two checks take the first column and the first row outside it,
    // which must still be opaque black.
    EXPECT_EQ(image.pixel(0, 31), 0xff0000ffu);
    EXPECT_EQ(image.pixel(7, 28), 0xff0000ffu);
    EXPECT_EQ(image.pixel(8, 28), 0x000000ffu);
    EXPECT_EQ(image.pixel(0, 27), 0x000000ffu);
}

TEST_F(SdlRendererTest, TexturesAreSampledTopRowFirstAndTinted)
{
    Image texels(1, 2);
    texels.setPixel(0, 0, 0xffffffff); // top: white
    texels.setPixel(0, 1, 0x00ff00ff); // bottom: green
    TextureHandle texture = m_renderer->createTexture(texels);
    ASSERT_NE(texture, nullptr);
    Vertex v[4];
    // The quad covers the left 32 × 32 pixels, so each of the two texels fills 16 rows. Rows 5 and
    // 26 lie well away from the boundary at row 16.
    quad(v, Rect(0, 0, 16, 16), Color4B(255, 0, 255, 255));
    m_renderer->beginFrame(32, 16);
    m_renderer->drawQuad(texture, v, BlendMode::Alpha);
    m_renderer->endFrame();
    const Image image = frame();
    EXPECT_EQ(image.pixel(10, 5), 0xff00ffffu);  // white tinted magenta
    EXPECT_EQ(image.pixel(10, 26), 0x000000ffu); // green tinted magenta: no channel left
    m_renderer->destroyTexture(texture);
}

TEST_F(SdlRendererTest, BlendsByOpacityAndAddsInAdditiveMode)
{
    Vertex base[4], half[4], add[4];
    quad(base, Rect(0, 0, 32, 16), Color4B(0, 0, 200, 255));
    quad(half, Rect(0, 0, 16, 16), Color4B(255, 0, 0, 128));
    quad(add, Rect(16, 0, 16, 16), Color4B(0, 100, 0, 255));
    m_renderer->beginFrame(32, 16);
    m_renderer->drawQuad(nullptr, base, BlendMode::Alpha);
    m_renderer->drawQuad(nullptr, half, BlendMode::Alpha);
    m_renderer->drawQuad(nullptr, add, BlendMode::Additive);
    m_renderer->endFrame();
    const Image image = frame();
    // Opacity 128 / 255 is about 0.502: red gives 255 × 0.502 = 128, and the blue beneath keeps
    // 200 × 0.498, about 100. The tolerance of 2 leaves room for rounding.
    const uint32_t mixed = image.pixel(5, 5);
    EXPECT_NEAR(int(mixed >> 24), 128, 2);
    EXPECT_NEAR(int(mixed >> 8 & 0xff), 100, 2);
    // Column 50 is in the right half, where the sum is exact: green 100 (0x64) joins blue 200
    // (0xc8) without dimming it.
    EXPECT_EQ(image.pixel(50, 5), 0x0064c8ffu);
}

TEST_F(SdlRendererTest, OneDrawCallPerRunOfTextureAndBlend)
{
    Image white(1, 1);
    white.setPixel(0, 0, 0xffffffff);
    TextureHandle a = m_renderer->createTexture(white);
    // Same texel as the first texture but another handle, so a change from one to the other must
    // break a run even though the picture would be the same.
    TextureHandle b = m_renderer->createTexture(white);
    Vertex v[4];
    quad(v, Rect(0, 0, 1, 1), Color4B());
    struct Step {
        TextureHandle texture;
        BlendMode blend;
    };
    // Only neighbours may share a call. The second case returns to its first texture and still
    // costs 3, since joining the two outer quads would change the drawing order. In the third,
    // first the blend and then the texture changes.
    const struct {
        std::vector<Step> steps;
        int calls;
    } cases[] = {
        {{{a, BlendMode::Alpha}, {a, BlendMode::Alpha}, {a, BlendMode::Alpha}}, 1},
        {{{a, BlendMode::Alpha}, {b, BlendMode::Alpha}, {a, BlendMode::Alpha}}, 3},
        {{{a, BlendMode::Alpha}, {a, BlendMode::Additive}, {nullptr, BlendMode::Additive}}, 3},
        {{{nullptr, BlendMode::Alpha}, {nullptr, BlendMode::Alpha}, {b, BlendMode::Alpha}}, 2},
    };
    for (const auto& c : cases) {
        m_renderer->beginFrame(32, 16);
        for (const Step& s : c.steps)
            m_renderer->drawQuad(s.texture, v, s.blend);
        m_renderer->endFrame();
        // One renderer serves all the cases, so the count has to start again with each frame; a
        // running total would give 4 in the second case.
        EXPECT_EQ(m_renderer->getDrawCallCount(), c.calls);
    }
    m_renderer->destroyTexture(a);
    m_renderer->destroyTexture(b);
}

} // namespace

namespace {

// A 64 × 32 frame of everything a window must keep apart: a texture of distinct texels drawn texel for
// texel, scaled, flipped and tinted over a ground of two colours (a swapped channel, a shifted row or a
// stretched column shows).
void drawScene(SdlRenderer& renderer)
{
    // Red tells the column and green the row, with blue 0x80 and full alpha throughout: texel (2,
    // 1) is red 140, green 70, or 0x8c4680ff.
    Image texels(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            texels.setPixel(x, y, uint32_t(60 * x + 20) << 24 | uint32_t(60 * y + 10) << 16 | 0x80ff);
    TextureHandle texture = renderer.createTexture(texels);
    ASSERT_NE(texture, nullptr);
    // The u values are parameters so that passing 1, 0 mirrors the texture from left to right; v
    // stays fixed.
    const auto quad = [&](Rect r, Color4B c, float u0, float u1, TextureHandle t) {
        const Vertex v[4] = {{Vec2(r.getMinX(), r.getMinY()), u0, 1, c},
                             {Vec2(r.getMaxX(), r.getMinY()), u1, 1, c},
                             {Vec2(r.getMinX(), r.getMaxY()), u0, 0, c},
                             {Vec2(r.getMaxX(), r.getMaxY()), u1, 0, c}};
        renderer.drawQuad(t, v, BlendMode::Alpha);
    };
    renderer.beginFrame(32, 16);
    quad(Rect(0, 0, 16, 16), Color4B(255, 128, 0, 255), 0, 1, nullptr);
    quad(Rect(16, 0, 16, 16), Color4B(0, 64, 192, 255), 0, 1, nullptr);
    quad(Rect(1, 1, 2, 2), Color4B(), 0, 1, texture);                    // texel for texel
    quad(Rect(5, 1, 10, 12), Color4B(), 0, 1, texture);                  // scaled
    quad(Rect(18, 3, 8, 8), Color4B(255, 255, 255, 255), 1, 0, texture); // flipped
    quad(Rect(27, 9, 4, 6), Color4B(255, 0, 255, 255), 0, 1, texture);   // tinted
    renderer.endFrame();
    // Destroyed only after endFrame, so the texture outlives the frame that draws with it.
    renderer.destroyTexture(texture);
}

} // namespace

// The window's surface shows what the headless frame holds: pixel for pixel at the frame's size, each
// pixel as a 2 × 2 block at twice it, and in a window of another shape the nearest pixel, letterboxed in
// black.
TEST(SdlRendererWindowTest, TheWindowShowsTheHeadlessFrame)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const Size frameSize(64, 32);
    const auto headless = SdlRenderer::createOffscreen(frameSize);
    ASSERT_NE(headless, nullptr);
    drawScene(*headless);
    Image expected;
    ASSERT_TRUE(headless->readPixels(expected));
    // The last two sizes need bars: 100 × 100 shows the frame as 100 × 50 with 25 rows above and
    // below, and 50 × 7 shows it as 14 × 7 with 18 columns on either side.
    for (const SDL_Point size : {SDL_Point{64, 32}, SDL_Point{128, 64}, SDL_Point{100, 100}, SDL_Point{50, 7}}) {
        SDL_Window* window = SDL_CreateWindow("present", 0, 0, size.x, size.y, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        {
            // The inner block destroys the renderer before the surface is read and before its
            // window goes.
            auto renderer = SdlRenderer::createForWindow(window, frameSize);
            ASSERT_NE(renderer, nullptr);
            drawScene(*renderer);
            renderer->present();
        }
        const SDL_Surface* shown = SDL_GetWindowSurface(window);
        ASSERT_NE(shown, nullptr) << SDL_GetError();
        ASSERT_EQ(shown->w, size.x);
        const Letterbox box = Letterbox::fit(frameSize, Size(float(size.x), float(size.y)));
        // A window pixel shows the frame pixel under its centre; exactly between two, either.
        const auto candidates = [](float at, float side) {
            // In the 100-pixel-wide window, column 12 has its centre at 12.5 × 0.64 = 8.0, on the
            // edge between frame columns 7 and 8, so both are accepted. Clamping keeps the indices
            // inside the frame for points on the bars.
            const auto clamped = [side](float v) { return std::clamp(int(std::floor(v)), 0, int(side) - 1); };
            return std::pair(clamped(at), clamped(at - 0.001f));
        };
        int wrong = 0;
        for (int y = 0; y < shown->h; ++y) {
            for (int x = 0; x < shown->w; ++x) {
                Uint32 pixel = 0;
                // Rows are pitch bytes apart, which can be more than width × 4. The copy assumes 4
                // bytes per pixel, and the surface's own format then decides the channel order.
                std::memcpy(&pixel, static_cast<const uint8_t*>(shown->pixels) + y * shown->pitch + x * 4, 4);
                Uint8 r = 0, g = 0, b = 0;
                SDL_GetRGB(pixel, shown->format, &r, &g, &b);
                const uint32_t got = uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | 0xff;
                const Vec2 at = box.toFrame(Vec2(float(x) + 0.5f, float(y) + 0.5f));
                const auto [x0, x1] = candidates(at.x, frameSize.width);
                const auto [y0, y1] = candidates(at.y, frameSize.height);
                const bool onBar = x < box.x || y < box.y || x >= box.x + box.width || y >= box.y + box.height;
                const bool right = onBar ? got == 0x000000ffu
                                         : got == expected.pixel(x0, y0) || got == expected.pixel(x1, y0) ||
                                               got == expected.pixel(x0, y1) || got == expected.pixel(x1, y1);
                // Counted instead of checked one by one, so a bad window gives one message and not
                // thousands.
                wrong += right ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0) << "of " << size.x << "x" << size.y << " window pixels";
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
