/*
 * Renders text with SDL_ttf into Canvas pictures. Fonts are opened on first use per size and
 * outline and kept until destruction, so repeated calls share them. An outlined text is two
 * renderings, the wider outline shape below and the plain glyphs above.
 */
#include "tools/src/TextPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <stdexcept>

namespace assets {

TextPainter::TextPainter(std::string fontPath) : m_fontPath(std::move(fontPath))
{
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start the font renderer: ") + TTF_GetError());
    font(16, 0); // fail now, not halfway through the art, when the face is missing
}

// Fonts must be closed before TTF_Quit shuts the library down.
TextPainter::~TextPainter()
{
    for (auto& [key, f] : m_fonts)
        TTF_CloseFont(f);
    TTF_Quit();
}

TTF_Font* TextPainter::font(int pixelSize, int outline)
{
    // The outline is a setting of the open font, so each outline width needs its own handle.
    auto key = std::make_pair(pixelSize, outline);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end())
        return it->second;
    TTF_Font* f = TTF_OpenFont(m_fontPath.c_str(), pixelSize);
    if (!f)
        throw std::runtime_error("cannot open font " + m_fontPath + ": " + TTF_GetError());
    TTF_SetFontOutline(f, outline);
    m_fonts[key] = f;
    return f;
}

Canvas TextPainter::renderOnce(const std::string& text, int pixelSize, int outline, Rgba color)
{
    SDL_Color c{color.r, color.g, color.b, color.a};
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font(pixelSize, outline), text.c_str(), c);
    if (!glyphs)
        throw std::runtime_error("cannot render '" + text + "': " + TTF_GetError());
    // RGBA32 fixes the byte order as red, green, blue, alpha on any platform, which the copy below
    // relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba)
        throw std::runtime_error(std::string("cannot convert text picture: ") + SDL_GetError());
    Canvas out(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, which can exceed 4 × width.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            out.set(x, y, Rgba(row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]));
    }
    SDL_FreeSurface(rgba);
    return out;
}

Canvas TextPainter::render(const std::string& text, int pixelSize, Rgba color, int outline, Rgba outlineColor)
{
    Canvas fill = renderOnce(text, pixelSize, 0, color);
    if (outline <= 0)
        return fill;
    Canvas out = renderOnce(text, pixelSize, outline, outlineColor);
    // The outlined picture is larger by the outline on each side, so this offset lines the glyphs
    // up.
    out.draw(fill, outline, outline);
    return out;
}

void TextPainter::drawCentred(Canvas& target, const std::string& text, int pixelSize, float cx, float cy, Rgba color,
                              int outline, Rgba outlineColor)
{
    Canvas words = render(text, pixelSize, color, outline, outlineColor);
    // Adding 0.5 before truncation rounds a non-negative position to the nearest pixel: centre 100
    // and width 31 give 85.
    target.draw(words, int(cx - words.width() / 2.0f + 0.5f), int(cy - words.height() / 2.0f + 0.5f));
}

} // namespace assets
