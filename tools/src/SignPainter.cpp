/*
 * Draws the game's lettered pictures, each on its own canvas that is returned by value, so no call
 * depends on an earlier one. Shapes go down from back to front: border first, fill over it, then
 * the text through the caller's TextPainter. Positions are mostly fractions of the width and
 * height, so a picture scales with the size asked for, while thin borders and the shadow offset
 * stay fixed in pixels.
 */
#include "tools/src/SignPainter.h"

#include "tools/src/BackdropPainter.h"
#include "tools/src/TextPainter.h"

namespace assets {

namespace {

const Rgba kOutline = Rgba::hex(0x24140c);
const Rgba kGold = Rgba::hex(0xffd05a);
const Rgba kInk = Rgba::hex(0x2a1a10);

// Keeps the top-left pixel of each factor × factor block without averaging, so no new colours
// appear. Leftover columns and rows are dropped: 101 pixels at factor 2 give 50. The factor must
// not be zero.
Canvas shrunk(const Canvas& picture, int factor)
{
    Canvas out(picture.width() / factor, picture.height() / factor);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.set(x, y, picture.at(x * factor, y * factor));
    return out;
}

} // namespace

Canvas SignPainter::logo(TextPainter& font, int width, int height)
{
    Canvas c(width, height);
    Canvas title = font.render("ミルザード", height * 45 / 100, kGold, height / 24, Rgba::hex(0x7a1410));
    // Same size and outline width as the title, so the two pictures match in shape; it has to be
    // drawn first to lie beneath.
    Canvas shadow = font.render("ミルザード", height * 45 / 100, kOutline, height / 24, kOutline);
    int x = (width - title.width()) / 2, y = height / 20;
    c.draw(shadow, x + 6, y + 8, 0.6f);
    c.draw(title, x, y);
    float ribbonY = height * 0.68f;
    c.fillRoundRect(width * 0.14f, ribbonY, width * 0.72f, height * 0.24f, 10, Rgba::hex(0x8b1e1e));
    c.fillRoundRect(width * 0.14f + 4, ribbonY + 4, width * 0.72f - 8, height * 0.24f - 8, 8, Rgba::hex(0xb8322a));
    font.drawCentred(c, "KUNG-FU TOWER", height * 15 / 100, width / 2.0f, ribbonY + height * 0.12f,
                     Rgba(255, 255, 255), 2, kOutline);
    return c;
}

Canvas SignPainter::badge(TextPainter& font, int width, int height, const std::string& text, Rgba fill)
{
    Canvas c(width, height);
    float w = float(width), h = float(height);
    c.fillRoundRect(0, 0, w, h, h / 2, kOutline);
    // Three pixels in on every side with a radius three smaller keeps the border equally thick
    // round the ends.
    c.fillRoundRect(3, 3, w - 6, h - 6, h / 2 - 3, fill);
    c.fillRoundRect(h / 3, 6, w - h / 1.5f, h * 0.15f, 3, Rgba(255, 255, 255, 110));
    // Long words shrink to stay clear of the rounded ends.
    int size = int(h * 0.55f);
    const int outline = std::max(1, height / 20);
    const float room = w - h * 0.8f;
    // A trial rendering measures the text with its outline. At 200 × 60 the size starts at 33 and
    // the room is 152, so a word 190 wide is redrawn at 26.
    const int wide = font.render(text, size, Rgba(255, 255, 255), outline, kOutline).width();
    if (float(wide) > room)
        size = int(float(size) * room / float(wide));
    font.drawCentred(c, text, size, w / 2, h / 2, Rgba(255, 255, 255), outline, kOutline);
    return c;
}

Canvas SignPainter::words(TextPainter& font, int width, int height, const std::string& text, Rgba color)
{
    Canvas c(width, height);
    // Only the height sets the text size here; the width just centres it.
    font.drawCentred(c, text, int(height * 0.7f), width / 2.0f, height / 2.0f, color, std::max(2, height / 14),
                     kOutline);
    return c;
}

Canvas SignPainter::scoreBox(int width, int height)
{
    Canvas c(width, height);
    float w = float(width), h = float(height);
    c.fillRoundRect(0, 0, w, h, h / 3, Rgba(20, 12, 8, 200));
    c.fillRoundRect(3, 3, w - 6, h - 6, h / 3 - 3, Rgba::hex(0xd9a441));
    c.fillRoundRect(7, 7, w - 14, h - 14, h / 3 - 6, Rgba(30, 18, 14, 235));
    return c;
}

Canvas SignPainter::helpPage(TextPainter& font, int width, int height, const Canvas& fighter, const Canvas& enemy,
                             const Canvas& jumpButton, const Canvas& spinButton)
{
    Canvas c = BackdropPainter::panel(width, height, Rgba::hex(0xf6ead0), Rgba::hex(0x8b1e1e));
    float w = float(width), h = float(height);
    font.drawCentred(c, "HOW TO PLAY", int(h * 0.075f), w / 2, h * 0.09f, Rgba::hex(0x8b1e1e));

    auto row = [&](float y, const Canvas& picture, const std::string& first, const std::string& second) {
        c.draw(picture, int(w * 0.2f - picture.width() / 2.0f), int(y - picture.height() / 2.0f));
        Canvas a = font.render(first, int(h * 0.05f), kInk);
        Canvas b = font.render(second, int(h * 0.042f), kInk);
        // The first line's picture ends at y and the second starts 2 pixels below, so the pair
        // straddles the centre of the picture beside it.
        c.draw(a, int(w * 0.38f), int(y - a.height()));
        c.draw(b, int(w * 0.38f), int(y + 2));
    };
    row(h * 0.27f, shrunk(jumpButton, 2), "JUMP", "up to the next floor");
    row(h * 0.46f, shrunk(spinButton, 2), "SPIN", "flip under the floor");
    row(h * 0.65f, fighter, "From under a floor,", "JUMP drops you down");
    row(h * 0.84f, enemy, "Dodge every enemy", "and the spikes below!");
    return c;
}

} // namespace assets
