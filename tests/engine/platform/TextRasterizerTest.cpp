#include "engine/platform/TextRasterizer.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

const char* kFont = "/usr/share/fonts/opentype/mplus/Mplus1-Regular.otf";
const char* kPixelFont = "/usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf";

TextStyle style(float size, const char* file = kFont)
{
    TextStyle s;
    s.fontFile = file;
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
    s.fontFile = kPixelFont;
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

namespace {

// Lines are measured from each face's glyph table, not by SDL_ttf; its own measure of the same line,
// shaped, is what they must come to: the game's strings and every digit at the game's sizes, in its
// pixel font and in a smooth one. Broken UTF-8 is left out: SDL_ttf reads it one way with HarfBuzz and
// another without (the browser build's), and no label of the game shows it.
TEST(TextRasterizerPixelFontTest, MeasuresLinesAsSdlTtfDoes)
{
    TextRasterizer* text = TextRasterizer::getInstance();
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
    const struct {
        const char* file;
        int grid;
    } fonts[] = {{kPixelFont, 16}, {kFont, 0}};
    const char* lines[] = {"0 階", "7 階", "1234567890 階", "best 0 階", "best 58 階", "Top 3 Scores", "1", "2", "3",
                           "4096", "階", " ", "  two  spaces ", "AVA To Wa", "é ü ß"};
    for (const auto& font : fonts) {
        text->setPixelFont(font.file, font.grid);
        for (const float points : {17.f, 18.f, 20.f, 30.f, 40.f, 11.5f}) {
            int pixels = int(std::lround(points * 2));
            if (font.grid > 0)
                pixels = font.grid * std::max(1, int(std::lround(float(pixels) / float(font.grid))));
            TTF_Font* reference = TTF_OpenFont(font.file, pixels);
            ASSERT_NE(reference, nullptr) << font.file;
            if (font.grid > 0)
                TTF_SetFontHinting(reference, TTF_HINTING_MONO);
            for (const char* line : lines) {
                int w = 0, h = 0;
                ASSERT_EQ(TTF_SizeUTF8(reference, line, &w, &h), 0);
                EXPECT_EQ(text->measure(line, style(points, font.file), 2).width, float(w))
                    << font.file << " at " << points << " points: \"" << line << "\"";
            }
            TTF_CloseFont(reference);
        }
    }
    text->setPixelFont(kPixelFont, 0);
}

} // namespace
