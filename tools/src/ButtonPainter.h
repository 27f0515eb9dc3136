#pragma once

#include "tools/src/Canvas.h"

#include <string>

namespace assets {

class TextPainter;

// Raised, rounded buttons with a word and an optional glyph. Sizes in device pixels.
class ButtonPainter {
public:
    enum class Glyph { None, Up, Turn, Pause, Left, Right };

    static Canvas button(TextPainter& font, int width, int height, const std::string& label, Rgba face,
                         Glyph glyph = Glyph::None, const std::string& smallLabel = "");
    // A round button showing only a glyph.
    static Canvas round(int size, Glyph glyph, Rgba face);

private:
    static void drawBody(Canvas& c, float x, float y, float w, float h, float radius, Rgba face);
    static void drawGlyph(Canvas& c, Glyph glyph, float cx, float cy, float size, Rgba color);
};

} // namespace assets
