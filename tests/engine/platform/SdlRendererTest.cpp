#include "engine/base/Rect.h"
#include "engine/platform/Image.h"
#include "engine/platform/SdlRenderer.h"

#include <gtest/gtest.h>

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
    const uint32_t mixed = image.pixel(5, 5);
    EXPECT_NEAR(int(mixed >> 24), 128, 2);
    EXPECT_NEAR(int(mixed >> 8 & 0xff), 100, 2);
    EXPECT_EQ(image.pixel(50, 5), 0x0064c8ffu);
}

TEST_F(SdlRendererTest, OneDrawCallPerRunOfTextureAndBlend)
{
    Image white(1, 1);
    white.setPixel(0, 0, 0xffffffff);
    TextureHandle a = m_renderer->createTexture(white);
    TextureHandle b = m_renderer->createTexture(white);
    Vertex v[4];
    quad(v, Rect(0, 0, 1, 1), Color4B());
    struct Step {
        TextureHandle texture;
        BlendMode blend;
    };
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
        EXPECT_EQ(m_renderer->getDrawCallCount(), c.calls);
    }
    m_renderer->destroyTexture(a);
    m_renderer->destroyTexture(b);
}

} // namespace

// The window shows the frame as drawn: colours keep their channels through the present, whatever the
// window's own format.
TEST(SdlRendererWindowTest, PresentShowsTheFrameInTheWindow)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("present", 0, 0, 64, 32, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto renderer = SdlRenderer::createForWindow(window, Size(64, 32));
        ASSERT_NE(renderer, nullptr);
        // Left half orange, right half a blue-green: a swapped channel shows in either.
        const Color4B left(255, 128, 0, 255), right(0, 64, 192, 255);
        Vertex v[4];
        renderer->beginFrame(32, 16);
        for (const auto& [r, c] : {std::pair(Rect(0, 0, 16, 16), left), std::pair(Rect(16, 0, 16, 16), right)}) {
            v[0] = {Vec2(r.getMinX(), r.getMinY()), 0, 1, c};
            v[1] = {Vec2(r.getMaxX(), r.getMinY()), 1, 1, c};
            v[2] = {Vec2(r.getMinX(), r.getMaxY()), 0, 0, c};
            v[3] = {Vec2(r.getMaxX(), r.getMaxY()), 1, 0, c};
            renderer->drawQuad(nullptr, v, BlendMode::Alpha);
        }
        renderer->endFrame();
        renderer->present();
        SDL_Surface* shown = SDL_GetWindowSurface(window);
        ASSERT_NE(shown, nullptr) << SDL_GetError();
        auto at = [&](int x, int y) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, static_cast<const uint8_t*>(shown->pixels) + y * shown->pitch + x * 4, 4);
            Uint8 r = 0, g = 0, b = 0;
            SDL_GetRGB(pixel, shown->format, &r, &g, &b);
            return Color4B(r, g, b, 255);
        };
        for (const auto& [x, c] : {std::pair(shown->w / 4, left), std::pair(shown->w * 3 / 4, right)}) {
            const Color4B got = at(x, shown->h / 2);
            EXPECT_EQ(got.r, c.r);
            EXPECT_EQ(got.g, c.g);
            EXPECT_EQ(got.b, c.b);
        }
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
