#pragma once

#include "engine/platform/Image.h"
#include "engine/platform/TextStyle.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Turns text into pixels with SDL2_ttf: UTF-8, lines split at '\n' and wrapped at the style's width,
// aligned in the style's box, with an optional outline. Needs no display. Fonts are found through
// FileUtils and opened once per file, pixel size and outline; a missing font is logged once and gives
// nothing.
class TextRasterizer {
public:
    static TextRasterizer* getInstance();

    // The size in pixels the text takes at the scale (pixels per point), without drawing it.
    Size measure(const std::string& text, const TextStyle& style, float scale);
    // Straight-alpha pixels of that size; empty when there is nothing to draw or no font.
    Image render(const std::string& text, const TextStyle& style, float scale);

private:
    struct Line {
        std::string text;
        int x = 0, y = 0; // top-left of the fill in the image, in pixels
    };
    struct Layout {
        TTF_Font* font = nullptr;
        TTF_Font* outlined = nullptr; // the same face with the outline, when there is one
        int outline = 0;
        int width = 0, height = 0;
        std::vector<Line> lines;
    };

    TextRasterizer() = default;
    ~TextRasterizer();
    Layout layout(const std::string& text, const TextStyle& style, float scale);
    TTF_Font* font(const std::string& file, int pixelSize, int outline);
    std::vector<std::string> wrap(TTF_Font* font, const std::string& paragraph, int maxWidth) const;

    std::map<std::tuple<std::string, int, int>, TTF_Font*> m_fonts; // by path, pixel size, outline
    std::set<std::string> m_missing;
};

} // namespace engine
