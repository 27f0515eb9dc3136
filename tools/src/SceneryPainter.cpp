/*
 * Paints scenery pieces, each on a new Canvas that is returned to the caller. The functions keep
 * no state between calls and work from back to front, so the order of the drawing calls decides
 * what stays visible. Some sizes are fractions of the width or height and stretch with the canvas,
 * while borders, joints and spikes are fixed pixel counts. The two large walls vary their tones
 * with Dice, and the two pieces with a written character borrow the caller's TextPainter.
 */
#include "tools/src/SceneryPainter.h"

#include "tools/src/Dice.h"
#include "tools/src/TextPainter.h"

#include <cmath>

namespace assets {

namespace {

const Rgba kGold = Rgba::hex(0xd9a441);
const Rgba kInk = Rgba::hex(0x1c1412);
const Rgba kWood = Rgba::hex(0x6b4226);
const Rgba kPaper = Rgba::hex(0xf1e3c2);

// Round shading across a width: light from the left, as on a lacquered post.
void shadeRound(Canvas& c, int x, int y, int w, int h, Rgba base)
{
    for (int i = 0; i < w; ++i) {
        float u = (i + 0.5f) / w;
        // The cosine peaks at u = 0.35, left of the middle, and turns negative near u = 0.87,
        // where lightening gives way to darkening.
        float light = std::cos((u - 0.35f) * 3.0f);
        Rgba col = light > 0 ? base.lighter(0.35f * light * light) : base.darker(0.5f * -light);
        // The last fifth gets extra shade that grows from 0 towards 0.4 at the right rim, which
        // makes the edge turn away.
        c.fillRect(x + i, y, 1, h, col.darker(u > 0.8f ? (u - 0.8f) * 2.0f : 0.0f));
    }
}

} // namespace

Canvas SceneryPainter::plankWall(int width, int height)
{
    Canvas c(width, height, Rgba::hex(0x4d2421));
    // The starting number is fixed, so nothing in this function makes the wall differ between
    // runs.
    Dice dice(11);
    const int plank = 40;
    for (int x = 0; x < width; x += plank) {
        Rgba tone = Rgba::hex(0x5e2c27).mix(Rgba::hex(0x6a332b), dice.unit());
        c.fillRect(x + 2, 0, plank - 2, height, tone);
        // Grain: faint streaks down each plank.
        for (int k = 0; k < 5; ++k) {
            // A draw of 0.5 puts the streak 4 + 16 = 20 pixels into the plank. Each plank takes
            // one draw for its tone and five for its streaks, so an added draw would change the
            // planks after it.
            int gx = x + 4 + int(dice.unit() * (plank - 8));
            c.fillRect(gx, 0, 2, height, tone.darker(0.12f));
        }
        // The dark seam fills the 2 pixels that the plank left free at its left side.
        c.fillRect(x, 0, 2, height, Rgba::hex(0x3a1a18));
    }
    // Darker towards both sides so the middle of the tower glows.
    for (int x = 0; x < width; ++x) {
        // edge is 0 in the middle and nearly 1 at the sides. Squaring keeps the centre clear:
        // halfway out, the alpha is 27 of at most 110. This pass comes last so that it covers
        // planks, grain and seams alike.
        float edge = std::abs((x + 0.5f) / width - 0.5f) * 2.0f;
        c.fillRect(x, 0, 1, height, Rgba(0, 0, 0, uint8_t(110 * edge * edge)));
    }
    return c;
}

Canvas SceneryPainter::stoneWall(int width, int height)
{
    Canvas c(width, height, Rgba::hex(0x262b33));
    Dice dice(23);
    const int bw = 80, bh = 40;
    for (int row = 0; row * bh < height; ++row) {
        // Odd rows start 40 pixels to the left, half a block, so that upright joints do not line
        // up from row to row.
        int shift = (row % 2) * bw / 2;
        for (int x = -shift; x < width; x += bw) {
            Rgba tone = Rgba::hex(0x3b4350).mix(Rgba::hex(0x465061), dice.unit());
            // The block is inset by 2 pixels on each side, so 4 pixels of the dark background show
            // as mortar between neighbours.
            c.fillRoundRect(float(x + 2), float(row * bh + 2), float(bw - 4), float(bh - 4), 4, tone);
            // A thin light strip marks the upper edge; it stops short of the sides to stay clear
            // of the rounded corners.
            c.fillRect(x + 4, row * bh + 3, bw - 8, 3, tone.lighter(0.12f));
        }
    }
    for (int x = 0; x < width; ++x) {
        // The same side shading as on the plank wall, slightly stronger at 120.
        float edge = std::abs((x + 0.5f) / width - 0.5f) * 2.0f;
        c.fillRect(x, 0, 1, height, Rgba(0, 0, 0, uint8_t(120 * edge * edge)));
    }
    return c;
}

Canvas SceneryPainter::floorBeam(int width, int height)
{
    Canvas c(width, height);
    c.verticalGradient(0, 0, width, height, Rgba::hex(0xb0773c), Rgba::hex(0x5a3517));
    c.fillRect(0, 0, width, 3, Rgba::hex(0xe8b86a));
    c.fillRect(0, height - 3, width, 3, Rgba::hex(0x3a210e));
    c.fillRect(0, height / 2 - 1, width, 2, kGold.withAlpha(160));
    // Joints stand at 40, 120, 200 and so on. They cut through the gold line but leave the 3-pixel
    // edges at top and bottom unbroken.
    for (int x = 40; x < width; x += 80)
        c.fillRect(x, 3, 2, height - 6, Rgba::hex(0x4a2b12));
    return c;
}

Canvas SceneryPainter::spikeWall(int width, int height)
{
    Canvas c(width, height);
    const int spike = 32, spikeHeight = 32;
    // The given height includes the spikes: the top 32 rows belong to them, and the wall fills the
    // rest.
    c.verticalGradient(0, spikeHeight, width, height - spikeHeight, Rgba::hex(0x3a3f4a), Rgba::hex(0x0e1014));
    c.fillRect(0, spikeHeight, width, 6, Rgba::hex(0x8b1e1e));
    c.fillRect(0, spikeHeight + 6, width, 2, kGold);
    for (int x = 0; x < width; x += spike) {
        float l = float(x), r = float(x + spike), m = x + spike / 2.0f;
        // The first triangle is the whole spike in the light tone; the second darkens its right
        // half, and the third puts a white glint on the top 2 pixels.
        c.fillPolygon({l, float(spikeHeight), m, 0.0f, r, float(spikeHeight)}, Rgba::hex(0x9aa3ad));
        c.fillPolygon({m, 0.0f, r, float(spikeHeight), m, float(spikeHeight)}, Rgba::hex(0x5f6670));
        c.fillPolygon({m - 1, 2.0f, m + 1, 2.0f, m, 0.0f}, Rgba::hex(0xffffff));
    }
    // Rivets along the wall.
    for (int y = spikeHeight + 40; y < height; y += 80)
        for (int x = 20 + (y / 80 % 2) * 40; x < width; x += 80)
            c.fillCircle(float(x), float(y), 4, Rgba::hex(0x545b66));
    return c;
}

Canvas SceneryPainter::column(int width, int height, Rgba base)
{
    Canvas c(width, height);
    shadeRound(c, 0, 0, width, height, base);
    return c;
}

Canvas SceneryPainter::bracket(int width, int height)
{
    Canvas c(width, height);
    float w = float(width), h = float(height);
    // The right side drops to 35% of the height and then slants in to 55% of the width at the
    // bottom. The gold top strip and the darker left face are laid over this shape.
    c.fillPolygon({0, 0, w, 0, w, h * 0.35f, w * 0.55f, h, 0, h}, kWood);
    c.fillPolygon({0, 0, w, 0, w, h * 0.12f, 0, h * 0.12f}, kGold);
    c.fillPolygon({0, h * 0.12f, w * 0.3f, h * 0.12f, w * 0.3f, h, 0, h}, kWood.darker(0.3f));
    return c;
}

Canvas SceneryPainter::pilaster(int width, int height, Rgba base)
{
    Canvas c(width, height);
    // The shaft leaves 8 rows free at each end for the gold caps.
    shadeRound(c, 0, 8, width, height - 16, base);
    c.fillRect(0, 0, width, 8, kGold);
    c.fillRect(0, height - 8, width, 8, kGold.darker(0.3f));
    return c;
}

Canvas SceneryPainter::lantern(int width, int height)
{
    Canvas c(width, height);
    float w = float(width), h = float(height);
    c.fillRect(width / 2 - 1, 0, 2, int(h * 0.15f), kInk);
    c.fillRect(int(w * 0.3f), int(h * 0.15f), int(w * 0.4f), int(h * 0.08f), kGold);
    // The body starts at 20% of the height and so covers the lower part of the cap, which reaches
    // to 23%.
    c.fillRoundRect(w * 0.05f, h * 0.2f, w * 0.9f, h * 0.62f, w * 0.4f, Rgba::hex(0xd63a2a));
    c.fillRoundRect(w * 0.2f, h * 0.24f, w * 0.25f, h * 0.5f, w * 0.12f, Rgba::hex(0xf07a4a));
    // The ribs sit at 0.355, 0.51 and 0.665 of the height, which divides the body's 0.62 into four
    // equal parts.
    for (int k = 1; k < 4; ++k)
        c.fillRect(int(w * 0.08f), int(h * (0.2f + 0.155f * k)), int(w * 0.84f), 2, Rgba::hex(0x8e2018));
    c.fillRect(int(w * 0.3f), int(h * 0.8f), int(w * 0.4f), int(h * 0.07f), kGold);
    // The height is what remains below the starting row, so rounding cannot leave a gap at the
    // bottom.
    c.fillRect(width / 2 - 2, int(h * 0.87f), 4, height - int(h * 0.87f), kGold.darker(0.2f));
    return c;
}

Canvas SceneryPainter::scroll(int width, int height, TextPainter& brush)
{
    Canvas c(width, height);
    c.fillRect(0, 0, width, 8, kWood.darker(0.3f));
    // The paper is 4 pixels narrower than the rods on both sides, so the rods stick out.
    c.fillRect(4, 8, width - 8, height - 16, kPaper);
    c.fillRect(4, 8, 4, height - 16, kPaper.darker(0.12f));
    c.fillRect(0, height - 8, width, 8, kWood.darker(0.3f));
    // The character's size follows the width alone: a scroll 60 pixels wide asks for size 45.
    brush.drawCentred(c, "武", width * 3 / 4, width / 2.0f, height * 0.45f, kInk);
    // The red seal ends 4 pixels inside the paper's right edge and 12 pixels above the lower rod.
    c.fillRect(width - 18, height - 30, 10, 10, Rgba::hex(0xc0392b));
    return c;
}

Canvas SceneryPainter::roundWindow(int width, int height)
{
    Canvas c(width, height);
    // One pixel is taken off the radius to keep the rim inside the canvas.
    float cx = width / 2.0f, cy = height / 2.0f, r = std::min(width, height) / 2.0f - 1;
    c.fillCircle(cx, cy, r, Rgba::hex(0x7b5b3a));
    c.fillCircle(cx, cy, r * 0.82f, Rgba::hex(0x1d2740));
    c.fillCircle(cx - r * 0.2f, cy - r * 0.2f, r * 0.3f, Rgba::hex(0xf4e6b0).withAlpha(200));
    // The bars come after the moon so that they cross it. The outer ones end about 0.89 r from the
    // centre, between the pane's edge at 0.82 r and the rim, so their ends merge with the frame.
    for (int k = -1; k <= 1; ++k) {
        c.fillRect(int(cx + k * r * 0.4f) - 2, int(cy - r * 0.8f), 4, int(r * 1.6f), Rgba::hex(0x7b5b3a));
        c.fillRect(int(cx - r * 0.8f), int(cy + k * r * 0.4f) - 2, int(r * 1.6f), 4, Rgba::hex(0x7b5b3a));
    }
    return c;
}

Canvas SceneryPainter::shoji(int width, int height)
{
    Canvas c(width, height, kWood);
    c.fillRect(6, 6, width - 12, height - 12, Rgba::hex(0xf3d9a0));
    c.verticalGradient(6, 6, width - 12, height - 12, Rgba::hex(0xf7e2ad), Rgba::hex(0xe2b66c));
    // Integer steps: a width of 100 gives 22 and bars at 6, 28, 50 and 72. The first bar touches
    // the frame, which looks 3 pixels thicker there.
    for (int x = 6; x < width - 6; x += (width - 12) / 4)
        c.fillRect(x, 6, 3, height - 12, kWood);
    for (int y = 6; y < height - 6; y += (height - 12) / 3)
        c.fillRect(6, y, width - 12, 3, kWood);
    return c;
}

Canvas SceneryPainter::banner(int width, int height, TextPainter& brush)
{
    Canvas c(width, height);
    float w = float(width), h = float(height);
    c.fillRect(0, 0, width, 6, kGold);
    // Both lower corners reach the full height while the middle stops at 86%, which cuts the
    // swallow tail.
    c.fillPolygon({w * 0.12f, 6, w * 0.88f, 6, w * 0.88f, h, w * 0.5f, h * 0.86f, w * 0.12f, h}, Rgba::hex(0x23395d));
    // The fold's inner edge ends at 93% of the height, above the slanted cut at about 97% there,
    // so it stays on the cloth.
    c.fillPolygon({w * 0.12f, 6, w * 0.2f, 6, w * 0.2f, h * 0.93f, w * 0.12f, h}, Rgba::hex(0x1a2a45));
    c.fillCircle(w * 0.5f, h * 0.42f, w * 0.24f, kGold);
    // Size and centre are chosen to fit the disc, and the cloth's colour makes the character look
    // cut out of the gold.
    brush.drawCentred(c, "拳", int(w * 0.32f), w * 0.5f, h * 0.42f, Rgba::hex(0x23395d));
    return c;
}

Canvas SceneryPainter::stoneLantern(int width, int height)
{
    Canvas c(width, height);
    float w = float(width), h = float(height);
    Rgba stone = Rgba::hex(0x7d858f);
    // Drawn from the ground up, with neighbouring parts overlapping a little: the shelf covers the
    // top of the post, and the roof covers the top of the lamp house.
    c.fillRect(int(w * 0.15f), int(h * 0.88f), int(w * 0.7f), height - int(h * 0.88f), stone.darker(0.2f));
    c.fillRect(int(w * 0.38f), int(h * 0.5f), int(w * 0.24f), int(h * 0.38f), stone);
    c.fillRect(int(w * 0.2f), int(h * 0.42f), int(w * 0.6f), int(h * 0.1f), stone.darker(0.1f));
    c.fillRect(int(w * 0.26f), int(h * 0.22f), int(w * 0.48f), int(h * 0.2f), stone);
    c.fillRect(int(w * 0.36f), int(h * 0.26f), int(w * 0.28f), int(h * 0.12f), Rgba::hex(0xffcf6b));
    c.fillPolygon({0, h * 0.24f, w * 0.5f, h * 0.06f, w, h * 0.24f}, stone.darker(0.15f));
    c.fillCircle(w * 0.5f, h * 0.05f, w * 0.08f, stone.darker(0.15f));
    return c;
}

Canvas SceneryPainter::gong(int width, int height)
{
    Canvas c(width, height);
    float w = float(width), h = float(height);
    c.fillRect(0, 0, width, int(h * 0.08f), kWood);
    c.fillRect(0, 0, int(w * 0.1f), height, kWood);
    c.fillRect(width - int(w * 0.1f), 0, int(w * 0.1f), height, kWood);
    c.fillRect(int(w * 0.48f), int(h * 0.08f), int(w * 0.04f), int(h * 0.1f), kInk);
    // The disc is sized by the width only, so the canvas must be at least about 0.73 times as high
    // as it is wide to hold it.
    float r = w * 0.33f;
    c.fillCircle(w * 0.5f, h * 0.55f, r, Rgba::hex(0xb8862e));
    c.fillRing(w * 0.5f, h * 0.55f, r * 0.75f, r * 0.68f, Rgba::hex(0x8a6120));
    c.fillCircle(w * 0.5f, h * 0.55f, r * 0.3f, Rgba::hex(0xe0b65a));
    return c;
}

Canvas SceneryPainter::latticeWindow(int width, int height)
{
    Canvas c(width, height, Rgba::hex(0x4b3a2a));
    c.fillRect(6, 6, width - 12, height - 12, Rgba::hex(0x24324a));
    float step = 18.0f;
    // Starts a full height left of the canvas, because a bar leans that far sideways and the lower
    // left corner would otherwise stay empty.
    for (float d = -float(height); d < float(width); d += step) {
        c.fillPolygon({d, 6, d + 3, 6, d + 3 + height, float(height - 6), d + height, float(height - 6)},
                      Rgba::hex(0x6b5238));
        c.fillPolygon({d + height, 6, d + height + 3, 6, d + 3, float(height - 6), d, float(height - 6)},
                      Rgba::hex(0x6b5238));
    }
    // The bars run over the left and right borders, so the frame is painted again and laid on top.
    Canvas frame(width, height);
    frame.fillRect(0, 0, width, 6, Rgba::hex(0x4b3a2a));
    frame.fillRect(0, height - 6, width, 6, Rgba::hex(0x4b3a2a));
    frame.fillRect(0, 0, 6, height, Rgba::hex(0x4b3a2a));
    frame.fillRect(width - 6, 0, 6, height, Rgba::hex(0x4b3a2a));
    c.draw(frame, 0, 0);
    return c;
}

} // namespace assets
