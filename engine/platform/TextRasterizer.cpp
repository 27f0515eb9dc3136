/*
 * Turns styled text into pixels in memory. Measuring and drawing both go through one layout step,
 * which picks the faces, splits and wraps the text and places each line, so a measured size
 * matches the image drawn later. Opened faces and their glyph tables stay cached in the single
 * instance until it is destroyed. The layout result is shared too: the next measure or render
 * overwrites it, so its reference must not be kept. A pixel font has to be declared before its
 * first use, because a cached face keeps the mode it was opened with.
 */
#include "engine/platform/TextRasterizer.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Straight-alpha "over" of the glyphs onto the image at (x, y), clipped to the image, in integers.
void composite(SDL_Surface* rendered, Image& image, int x, int y)
{
    // SDL_ttf renders blended text as ARGB8888; anything else is converted first.
    SDL_Surface* converted = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                                 ? nullptr
                                 : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    const SDL_Surface* glyphs = converted ? converted : rendered;
    // No converted surface means either that none was needed or that the conversion failed; the
    // format tells them apart, and a failure leaves the image untouched.
    if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888 && !converted)
        return;
    for (int sy = 0; sy < glyphs->h; ++sy) {
        // Rows and columns may fall outside the image, even at negative positions, when the text
        // is larger than its box and is centred or aligned to the far edge.
        const int dy = y + sy;
        if (dy < 0 || dy >= image.getHeight())
            continue;
        // The pitch is in bytes and may include padding, so the row is found by bytes before the
        // cast to pixels.
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(glyphs->pixels) +
                                                            size_t(sy) * size_t(glyphs->pitch));
        for (int sx = 0; sx < glyphs->w; ++sx) {
            const int dx = x + sx;
            const uint32_t argb = src[sx];
            const uint32_t sa = argb >> 24;
            // Skipping clear pixels also keeps a255 above zero: with sa and the image's alpha both
            // 0, the division below would be by zero.
            if (dx < 0 || dx >= image.getWidth() || sa == 0)
                continue;
            uint8_t* dst = image.data() + (size_t(dy) * size_t(image.getWidth()) + size_t(dx)) * 4;
            const uint32_t sc[3] = {(argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff};
            // Weights in 255ths squared: the glyph's sa × 255, what shows of the image da × (255 − sa).
            const uint32_t under = dst[3] * (255 - sa);
            const uint32_t a255 = sa * 255 + under; // the result's alpha × 255
            // Half of a255 rounds to nearest. White at sa 128 over opaque black: under is 255 ×
            // 127 = 32385, a255 is 32640 + 32385 = 65025, each colour comes to 128 and the alpha
            // stays 255. The largest sum is near 16.6 million, well within 32 bits.
            for (int c = 0; c < 3; ++c)
                dst[c] = uint8_t((sc[c] * sa * 255 + dst[c] * under + a255 / 2) / a255);
            dst[3] = uint8_t((a255 + 127) / 255);
        }
    }
    // Only the copy made here is freed; the caller still owns the surface it passed.
    if (converted)
        SDL_FreeSurface(converted);
}

// Byte length of the UTF-8 sequence starting with this byte.
size_t codepointLength(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
}

// The codepoint at `at`, which moves past it; a broken sequence is one U+FFFD per byte, as the shaper
// reads it.
uint32_t nextCodepoint(std::string_view text, size_t& at)
{
    constexpr uint32_t kReplacement = 0xfffd;
    char32_t point = 0;
    const size_t length = utf8SequenceAt(text, at, point);
    // Moving on by at least one byte is what ends the loop in Face::width on broken text.
    at += length ? length : 1;
    return length ? uint32_t(point) : kReplacement;
}

} // namespace

TextRasterizer* TextRasterizer::getInstance()
{
    static TextRasterizer instance;
    return &instance;
}

TextRasterizer::~TextRasterizer()
{
    // The unique_ptrs free the Face objects but not the SDL_ttf handles inside, so these are
    // closed while the list still exists.
    for (const auto& face : m_faces)
        TTF_CloseFont(face->font);
}

// A binary search in a sorted table, filled on first use. An insertion may move the table, so the
// returned reference holds only until the next call.
const TextRasterizer::Glyph& TextRasterizer::Face::glyph(uint32_t codepoint)
{
    const auto at = std::lower_bound(glyphs.begin(), glyphs.end(), codepoint,
                                     [](const Glyph& g, uint32_t cp) { return g.codepoint < cp; });
    if (at != glyphs.end() && at->codepoint == codepoint)
        return *at;
    // A codepoint the font lacks measures as its missing glyph, as SDL_ttf draws it.
    Glyph g;
    g.codepoint = codepoint;
    int minY = 0, maxY = 0;
    // On failure the glyph is stored with zero extents and advance, so the font is not asked
    // again.
    if (TTF_GlyphMetrics32(font, codepoint, &g.minX, &g.maxX, &minY, &maxY, &g.advance) != 0)
        g = Glyph{codepoint};
    return *glyphs.insert(at, g);
}

int TextRasterizer::Face::width(const std::string& line)
{
    if (!crisp) {
        int w = 0, h = 0;
        return line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0 ? 0 : w;
    }
    // Left starts at 0 and goes negative only when ink hangs before the pen's start. Two glyphs
    // with extents 0 to 5 and advance 6, without kerning, end with right at 11 and the pen at 12:
    // the width is 12.
    int pen = 0, left = 0, right = 0;
    uint32_t previous = 0;
    for (size_t at = 0; at < line.size();) {
        const uint32_t cp = nextCodepoint(line, at);
        const Glyph& g = glyph(cp);
        if (previous)
            pen += TTF_GetFontKerningSizeGlyphs32(font, previous, cp);
        left = std::min(left, pen + g.minX);
        right = std::max(right, pen + g.maxX);
        pen += g.advance;
        previous = cp;
    }
    return std::max(right, pen) - left;
}

TextRasterizer::Face* TextRasterizer::face(const std::string& file, int pixelSize, int outline)
{
    // One handle per face, size and outline: switching an outline on and off would throw away the
    // rendered glyphs each time.
    for (const auto& face : m_faces)
        if (face->pixelSize == pixelSize && face->outline == outline && face->file == file)
            return face.get();
    const std::string& path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        // The set only silences repeated messages, whichever step failed; the font itself is tried
        // again at the next call.
        if (m_missing.insert(file).second)
            log("font %s not found: its labels draw nothing", file.c_str());
        return nullptr;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (m_missing.insert(file).second)
            log("cannot start the font renderer: %s", TTF_GetError());
        return nullptr;
    }
    TTF_Font* opened = TTF_OpenFont(path.c_str(), pixelSize);
    if (!opened) {
        if (m_missing.insert(file).second)
            log("cannot open font %s: %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    TTF_SetFontOutline(opened, outline);
    if (pixelGrid(file) > 0)
        TTF_SetFontHinting(opened, TTF_HINTING_MONO);
    auto made = std::make_unique<Face>();
    made->file = file;
    made->pixelSize = pixelSize;
    made->outline = outline;
    made->font = opened;
    made->crisp = pixelGrid(file) > 0;
    // A label counting (a score) measures its digits later: load them now, with the face.
    if (made->crisp)
        for (uint32_t digit = '0'; digit <= '9'; ++digit)
            made->glyph(digit);
    // Each face lives in its own allocation, so pointers handed out earlier stay valid when the
    // list grows. The layout relies on this when it opens the outlined face after the plain one.
    m_faces.push_back(std::move(made));
    return m_faces.back().get();
}

namespace {

std::string_view fileName(std::string_view file)
{
    const size_t slash = file.rfind('/');
    return slash == std::string_view::npos ? file : file.substr(slash + 1);
}

} // namespace

void TextRasterizer::setPixelFont(const std::string& file, int pixelsPerEm)
{
    // A grid of zero or less is stored as 0, which reads as a smooth font. Faces already open keep
    // their old mode.
    m_pixelGrids[std::string(fileName(file))] = std::max(0, pixelsPerEm);
}

int TextRasterizer::pixelGrid(const std::string& file) const
{
    const auto found = m_pixelGrids.find(fileName(file));
    return found == m_pixelGrids.end() ? 0 : found->second;
}

// Fills lines greedily, word by word. With room for five equal characters, "to abcdefg" gives
// "to", "abcde" and "fg"; the unfinished "fg" stays open for the next word.
void TextRasterizer::wrap(Face& face, const std::string& paragraph, int maxWidth,
                          std::vector<std::string>& lines) const
{
    std::string current;
    auto fits = [&](const std::string& s) { return face.width(s) <= maxWidth; };
    size_t start = 0;
    // The test includes the end, so an empty paragraph passes once and a trailing space is kept if
    // it fits.
    while (start <= paragraph.size()) {
        size_t end = paragraph.find(' ', start);
        if (end == std::string::npos)
            end = paragraph.size();
        const std::string word = paragraph.substr(start, end - start);
        start = end + 1;
        const std::string joined = current.empty() ? word : current + " " + word;
        if (fits(joined)) {
            current = joined;
            continue;
        }
        if (!current.empty())
            lines.push_back(current);
        current.clear();
        // A word wider than the box (or text without spaces) breaks between characters.
        for (size_t i = 0; i < word.size();) {
            const size_t n = codepointLength(static_cast<unsigned char>(word[i]));
            const std::string longer = current + word.substr(i, n);
            // A line takes its first character even if that alone is too wide; otherwise an empty
            // line would be added before it.
            if (!current.empty() && !fits(longer)) {
                lines.push_back(current);
                current = word.substr(i, n);
            } else {
                current = longer;
            }
            i += n;
        }
    }
    // Added even when empty: blank lines keep their height, and the layout can count on at least
    // one line.
    lines.push_back(current);
}

const TextRasterizer::Layout& TextRasterizer::layout(const std::string& text, const TextStyle& style, float scale)
{
    Layout& out = m_layout;
    out.lines.clear();
    const int boxW = int(std::lround(style.dimensions.width * scale));
    const int boxH = int(std::lround(style.dimensions.height * scale));
    int pixelSize = std::max(1, int(std::lround(style.fontSize * scale)));
    const int grid = pixelGrid(style.fontFile);
    // Snaps to the nearest multiple of the grid, never below one: with a grid of 16, size 37
    // becomes 32 and size 5 becomes 16.
    if (grid > 0)
        pixelSize = grid * std::max(1, int(std::lround(float(pixelSize) / float(grid))));
    out.crisp = grid > 0;
    out.face = face(style.fontFile, pixelSize, 0);
    out.font = out.face ? out.face->font : nullptr;
    out.outline = std::max(0, int(std::lround(style.outlineWidth * scale)));
    // If the outlined face cannot be opened, the fill is still drawn and the outline's margin
    // stays in the layout.
    Face* outlined = out.outline > 0 && out.font ? face(style.fontFile, pixelSize, out.outline) : nullptr;
    out.outlined = outlined ? outlined->font : nullptr;
    // Without a font or text the size is the box alone, zero along a side that has none, and no
    // lines are left to draw.
    if (!out.font || text.empty()) {
        out.width = boxW;
        out.height = boxH;
        return out;
    }

    std::vector<std::string>& lines = m_lines;
    lines.clear();
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string paragraph = text.substr(start, end - start);
        if (boxW > 0)
            wrap(*out.face, paragraph, std::max(1, boxW - 2 * out.outline), lines);
        else
            lines.push_back(paragraph);
        start = end + 1;
    }

    const int o = out.outline;
    const int lineSkip = TTF_FontLineSkip(out.font);
    // Every line but the last counts a line skip, the last the full font height: three lines with
    // skip 20, height 18 and outline 2 take 40 + 18 + 4 = 62.
    const int textH = int(lines.size() - 1) * lineSkip + TTF_FontHeight(out.font) + 2 * o;
    std::vector<int>& widths = m_widths;
    widths.clear();
    int textW = 0;
    for (const std::string& line : lines) {
        widths.push_back(out.face->width(line) + 2 * o);
        textW = std::max(textW, widths.back());
    }
    out.width = boxW > 0 ? boxW : textW;
    out.height = boxH > 0 ? boxH : textH;

    // Negative when the text is taller than the box: 62 in a box of 50 leaves -12, so centred text
    // starts at -6 and loses both ends to clipping.
    const int free = out.height - textH;
    const int top = style.vAlign == TextVAlignment::Top ? 0 : style.vAlign == TextVAlignment::Center ? free / 2 : free;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int room = out.width - widths[i];
        const int left =
            style.hAlign == TextHAlignment::Left ? 0 : style.hAlign == TextHAlignment::Center ? room / 2 : room;
        // The position is that of the fill, moved in by the outline; render subtracts the outline
        // again to place the larger glyphs.
        out.lines.push_back({lines[i], left + o, top + int(i) * lineSkip + o});
    }
    return out;
}

Size TextRasterizer::measure(const std::string& text, const TextStyle& style, float scale)
{
    const Layout& l = layout(text, style, scale);
    return Size(float(l.width), float(l.height));
}

Image TextRasterizer::render(const std::string& text, const TextStyle& style, float scale)
{
    const Layout& l = layout(text, style, scale);
    if (!l.font || l.lines.empty() || l.width <= 0 || l.height <= 0)
        return Image();
    Image image(l.width, l.height);
    const SDL_Color fill = {style.color.r, style.color.g, style.color.b, style.color.a};
    const SDL_Color edge = {style.outlineColor.r, style.outlineColor.g, style.outlineColor.b, style.outlineColor.a};
    for (const Line& line : l.lines) {
        // SDL_ttf reports an error for text of zero width; a blank line has already taken its
        // height in the layout.
        if (line.text.empty())
            continue;
        // The outlined glyphs are larger by the outline on every side; the fill goes on top of them.
        const auto draw = [&l](TTF_Font* font, const std::string& words, SDL_Color color) {
            // Solid text comes as a palette surface without smoothed edges, so it goes through the
            // conversion in composite.
            return l.crisp ? TTF_RenderUTF8_Solid(font, words.c_str(), color)
                           : TTF_RenderUTF8_Blended(font, words.c_str(), color);
        };
        if (l.outlined) {
            if (SDL_Surface* outlined = draw(l.outlined, line.text, edge)) {
                composite(outlined, image, line.x - l.outline, line.y - l.outline);
                SDL_FreeSurface(outlined);
            }
        }
        if (SDL_Surface* glyphs = draw(l.font, line.text, fill)) {
            composite(glyphs, image, line.x, line.y);
            SDL_FreeSurface(glyphs);
        }
    }
    return image;
}

} // namespace engine
