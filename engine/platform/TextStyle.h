#pragma once

#include "engine/base/Color.h"
#include "engine/base/Size.h"

#include <string>

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// How a label's text looks. Sizes are in points; the rasterizer multiplies them by the content scale.
struct TextStyle {
    std::string fontFile;
    float fontSize = 12;
    Color4B color = Color4B(255, 255, 255, 255);
    Color4B outlineColor = Color4B(0, 0, 0, 255);
    float outlineWidth = 0; // 0: no outline
    // A box to lay the text out in: a width wraps lines at it; zero keeps the text's own size.
    Size dimensions;
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;

    bool operator==(const TextStyle& o) const
    {
        return fontFile == o.fontFile && fontSize == o.fontSize && color == o.color &&
               outlineColor == o.outlineColor && outlineWidth == o.outlineWidth && dimensions == o.dimensions &&
               hAlign == o.hAlign && vAlign == o.vAlign;
    }
    bool operator!=(const TextStyle& o) const { return !(*this == o); }
};

} // namespace engine
