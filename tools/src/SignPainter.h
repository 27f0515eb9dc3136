#pragma once

#include "tools/src/Canvas.h"

#include <string>

namespace assets {

class TextPainter;

// Pictures made mostly of words: the logo, badges, the prompt, the score box and the help page.
// Sizes in device pixels.
class SignPainter {
public:
    static Canvas logo(TextPainter& font, int width, int height);
    static Canvas badge(TextPainter& font, int width, int height, const std::string& text, Rgba fill);
    static Canvas words(TextPainter& font, int width, int height, const std::string& text, Rgba color);
    static Canvas scoreBox(int width, int height);
    // How to play, with the fighter and an enemy shown as they appear in the tower.
    static Canvas helpPage(TextPainter& font, int width, int height, const Canvas& fighter, const Canvas& enemy,
                           const Canvas& jumpButton, const Canvas& spinButton);
};

} // namespace assets
