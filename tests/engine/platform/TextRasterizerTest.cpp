#include "engine/platform/TextRasterizer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

const char* kFont = "/usr/share/fonts/opentype/mplus/Mplus1-Regular.otf";

TextStyle style(float size)
{
    TextStyle s;
    s.fontFile = kFont;
    s.fontSize = size;
    return s;
}

int opaqueColumns(const Image& image, int fromX, int toX)
{
    int n = 0;
    for (int x = fromX; x < toX; ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            if ((image.pixel(x, y) & 0xff) > 128) {
                ++n;
                break;
            }
    return n;
}

TEST(TextRasterizerTest, OutlineSurroundsTheFill)
{
    TextStyle s = style(24);
    s.color = Color4B(255, 0, 0, 255);
    s.outlineColor = Color4B(0, 0, 255, 255);
    s.outlineWidth = 3;
    const Image image = TextRasterizer::getInstance()->render("I", s, 1);
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(Size(float(image.getWidth()), float(image.getHeight())), TextRasterizer::getInstance()->measure("I", s, 1));

    // Along the middle row: transparent, then outline blue, fill red, outline blue, transparent.
    const int y = image.getHeight() / 2 + 2;
    std::string runs;
    for (int x = 0; x < image.getWidth(); ++x) {
        const uint32_t p = image.pixel(x, y);
        const char c = (p & 0xff) < 200 ? '.' : (p >> 24) > 200 ? 'r' : (p >> 8 & 0xff) > 200 ? 'b' : '?';
        if (c != '?' && (runs.empty() || runs.back() != c))
            runs += c;
    }
    EXPECT_EQ(runs, ".brb.") << "row " << y;
}

TEST(TextRasterizerTest, LinesWrapAndAlignInTheBox)
{
    TextStyle s = style(20);
    const Size oneLine = TextRasterizer::getInstance()->measure("GO", s, 1);
    EXPECT_GT(TextRasterizer::getInstance()->measure("GO\nGO", s, 1).height, oneLine.height * 1.5f);

    s.dimensions = Size(oneLine.width * 3, 0);
    const Size wrapped = TextRasterizer::getInstance()->measure("GO GO GO GO GO GO", s, 1);
    EXPECT_EQ(wrapped.width, oneLine.width * 3);
    EXPECT_GT(wrapped.height, oneLine.height * 1.5f);

    s.dimensions = Size(200, 40);
    const struct {
        TextHAlignment align;
        int left, right; // opaque columns in the left and right quarters
    } cases[] = {{TextHAlignment::Left, 1, 0}, {TextHAlignment::Center, 0, 0}, {TextHAlignment::Right, 0, 1}};
    for (const auto& c : cases) {
        s.hAlign = c.align;
        const Image image = TextRasterizer::getInstance()->render("GO", s, 1);
        ASSERT_EQ(image.getWidth(), 200);
        EXPECT_EQ(opaqueColumns(image, 0, 50) > 0, c.left == 1) << int(c.align);
        EXPECT_EQ(opaqueColumns(image, 150, 200) > 0, c.right == 1) << int(c.align);
        EXPECT_GT(opaqueColumns(image, 0, 200), 0);
    }
}

TEST(TextRasterizerTest, ScaleMultipliesEverySize)
{
    const Size one = TextRasterizer::getInstance()->measure("Skandor 階", style(12), 1);
    const Size two = TextRasterizer::getInstance()->measure("Skandor 階", style(12), 2);
    EXPECT_NEAR(two.width, one.width * 2, 3);
    EXPECT_NEAR(two.height, one.height * 2, 3);
    EXPECT_TRUE(TextRasterizer::getInstance()->render("", style(12), 1).empty());
}

} // namespace

namespace {

// A pixel font's sizes snap to whole multiples of its em grid, and its glyphs come out unsmoothed.
TEST(TextRasterizerPixelFontTest, SnapsToItsGridAndDrawsCrisp)
{
    TextRasterizer* text = TextRasterizer::getInstance();
    TextStyle s;
    s.fontFile = "/usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf";
    s.fontSize = 17;
    const char* best = "best 12 階";
    const Size smooth = text->measure(best, s, 2); // 34 pixels
    text->setPixelFont("fonts/DotGothic16-Regular.ttf", 16); // known by its file name alone
    const Size snapped = text->measure(best, s, 2);
    s.fontSize = 16;
    EXPECT_EQ(snapped, text->measure(best, s, 2)) << "34 pixels snap to 32";
    EXPECT_NE(snapped, smooth);

    const Image image = text->render(best, s, 2);
    ASSERT_FALSE(image.empty());
    int inked = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x) {
            const uint32_t alpha = image.pixel(x, y) & 0xff;
            EXPECT_TRUE(alpha == 0 || alpha == 255) << x << ", " << y << ": " << alpha;
            inked += alpha == 255;
        }
    EXPECT_GT(inked, 100);
    text->setPixelFont("DotGothic16-Regular.ttf", 0);
}

} // namespace
