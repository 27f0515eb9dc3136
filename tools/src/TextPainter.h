#pragma once

#include "tools/src/Canvas.h"

#include <map>
#include <string>

struct _TTF_Font;

namespace assets {

// Renders words with one font face for buttons, badges and pages.
class TextPainter {
public:
    // Throws std::runtime_error when the face cannot be opened.
    explicit TextPainter(std::string fontPath);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // UTF-8 text at a size in device pixels; an outline, when given, surrounds the glyphs.
    Canvas render(const std::string& text, int pixelSize, Rgba color, int outline = 0, Rgba outlineColor = {});
    // Draws text centred on (cx, cy) of the target.
    void drawCentred(Canvas& target, const std::string& text, int pixelSize, float cx, float cy, Rgba color,
                     int outline = 0, Rgba outlineColor = {});

private:
    _TTF_Font* font(int pixelSize, int outline);
    Canvas renderOnce(const std::string& text, int pixelSize, int outline, Rgba color);

    std::string m_fontPath;
    std::map<std::pair<int, int>, _TTF_Font*> m_fonts;
};

} // namespace assets
