#pragma once

#include "engine/platform/Image.h"
#include "engine/platform/TextStyle.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Turns text into pixels with SDL2_ttf: UTF-8, lines split at '\n' and wrapped at the style's width,
// aligned in the style's box, with an optional outline. Needs no display. Fonts are found through
// FileUtils and opened once per name, pixel size and outline (a label's relayout then looks nothing up);
// a missing font is logged once and gives nothing. A pixel font's lines are measured from its face's own
// glyph table (advances, extents, kerning), filled with the digits when the face opens and with a label's
// text when it is first measured, so a counting label measures without SDL_ttf shaping each line through
// a fresh buffer; a smooth font's advances fall between pixels, which only SDL_ttf's measure sums as it
// draws.
class TextRasterizer {
public:
    static TextRasterizer* getInstance();

    // The size in pixels the text takes at the scale (pixels per point), without drawing it.
    Size measure(const std::string& text, const TextStyle& style, float scale);
    // Straight-alpha pixels of that size; empty when there is nothing to draw or no font.
    Image render(const std::string& text, const TextStyle& style, float scale);

    // A pixel font, drawn on a grid of `pixelsPerEm` pixels per em: its sizes snap to whole multiples
    // of that grid, so each of its pixels covers whole screen pixels, and its glyphs are drawn without
    // smoothing. Known by its file name, whatever folder a style names it in.
    void setPixelFont(const std::string& file, int pixelsPerEm);

private:
    struct Line {
        std::string text;
        int x = 0, y = 0; // top-left of the fill in the image, in pixels
    };
    struct Face;
    struct Layout {
        Face* face = nullptr;
        TTF_Font* font = nullptr;
        TTF_Font* outlined = nullptr; // the same face with the outline, when there is one
        bool crisp = false;           // a pixel font: no smoothing
        int outline = 0;
        int width = 0, height = 0;
        std::vector<Line> lines;
    };

    // What a line's width needs of a glyph, in pixels.
    struct Glyph {
        uint32_t codepoint = 0;
        int minX = 0, maxX = 0, advance = 0;
    };
    // An open font: one handle per face, size and outline, and the glyphs measured with it.
    struct Face {
        std::string file; // the name the style gives
        int pixelSize = 0, outline = 0;
        TTF_Font* font = nullptr;
        bool crisp = false;        // a pixel font: whole-pixel advances, measured from the glyph table
        std::vector<Glyph> glyphs; // by codepoint
        const Glyph& glyph(uint32_t codepoint);
        // What SDL_ttf's TTF_SizeUTF8 gives for the line: from the pen's start or the leftmost ink to the
        // pen's end or the rightmost ink. For a face without an outline.
        int width(const std::string& line);
    };

    TextRasterizer() = default;
    ~TextRasterizer();
    // The layout is the rasterizer's own, kept with its lists between calls: valid until the next one.
    const Layout& layout(const std::string& text, const TextStyle& style, float scale);
    Face* face(const std::string& file, int pixelSize, int outline);
    // The pixel font's grid, or 0 for a smooth font.
    int pixelGrid(const std::string& file) const;
    // Appends the paragraph's lines, wrapped to the width.
    void wrap(Face& face, const std::string& paragraph, int maxWidth, std::vector<std::string>& lines) const;

    std::vector<std::unique_ptr<Face>> m_faces;
    std::set<std::string> m_missing;
    std::map<std::string, int, std::less<>> m_pixelGrids; // by file name
    Layout m_layout;
    std::vector<std::string> m_lines;
    std::vector<int> m_widths;
};

} // namespace engine
