/*
 * Paints each backdrop on a new canvas from gradients, polygons and circles, and returns it. The
 * methods keep no state between calls and can run in any order; they share only the colours and
 * the roof helper, which both pagoda pictures use. Y grows downwards, and later shapes cover
 * earlier ones, so the drawing order is the layering.
 */
#include "tools/src/BackdropPainter.h"

#include "tools/src/Dice.h"

#include <cmath>

namespace assets {

namespace {

constexpr float kPi = 3.14159265f;
const Rgba kRoof = Rgba::hex(0x2b1b2e);
const Rgba kTowerWall = Rgba::hex(0x5b2433);
const Rgba kWindow = Rgba::hex(0xffc861);

// A curved roof: eaves wider than the body, tips turned up.
void roof(Canvas& c, float cx, float y, float half, float height)
{
    // y is the ridge and half the reach of the eaves to either side of cx; the ridge itself spans
    // 0.35 of that reach each way.
    c.fillPolygon({cx - half, y + height, cx - half * 0.7f, y + height * 0.55f, cx - half * 0.35f, y,
                   cx + half * 0.35f, y, cx + half * 0.7f, y + height * 0.55f, cx + half, y + height,
                   cx + half * 0.8f, y + height * 0.85f, cx - half * 0.8f, y + height * 0.85f},
                  kRoof);
    c.fillRect(int(cx - half * 0.8f), int(y + height * 0.8f), int(half * 1.6f), 3, Rgba::hex(0xd9a441));
}

} // namespace

Canvas BackdropPainter::duskSky(int width, int height)
{
    Canvas c(width, height);
    // The second gradient starts on the colour the first ends with, so no seam shows at the split:
    // row 288 of 480.
    int split = height * 6 / 10;
    c.verticalGradient(0, 0, width, split, Rgba::hex(0x1b1f4a), Rgba::hex(0x7a3b6b));
    c.verticalGradient(0, split, width, height - split, Rgba::hex(0x7a3b6b), Rgba::hex(0xf29e5c));
    // The stars share one sequence of draws, so a draw added or moved shifts all the stars after
    // it.
    Dice dice(3);
    for (int k = 0; k < 90; ++k) {
        // One draw per statement: the order of a call's arguments is the compiler's choice, and the
        // stars must fall where they fall on every build. The brightness is drawn before the size.
        float x = dice.unit() * width, y = dice.unit() * height * 0.5f;
        auto alpha = uint8_t(dice.between(90, 230));
        float radius = dice.between(1.0f, 2.6f);
        c.fillCircle(x, y, radius, Rgba(255, 250, 230, alpha));
    }
    // A full moon big enough to light the title's best score, a black line right-aligned at the top
    // right (up to six digits), wherever each screen shape puts it; its crater stays below that line.
    float mx = width * 0.8f, my = height * 0.156f, r = width * 0.21f;
    // Halo, disc, crater, in that order, or the disc would hide the crater. The radius follows the
    // width only, and the disc's right edge lies at 1.01 of the width.
    c.fillCircle(mx, my, r * 1.12f, Rgba(255, 240, 200, 32));
    c.fillCircle(mx, my, r, Rgba::hex(0xfff1c9));
    c.fillCircle(mx - r * 0.35f, my + r * 0.6f, r * 0.12f, Rgba::hex(0xf2e2b8));
    // Far hills.
    for (int x = 0; x < width; ++x) {
        // The two waves together move the skyline between 0.735 and 0.825 of the height. Their
        // lengths are fixed in pixels, about 524 and 203, so a wider picture shows more hills, not
        // broader ones.
        float top = height * 0.78f - std::sin(x * 0.012f) * height * 0.03f - std::sin(x * 0.031f + 1) * height * 0.015f;
        c.fillRect(x, int(top), 1, height - int(top), Rgba::hex(0x5a3350));
    }
    return c;
}

Canvas BackdropPainter::ground(int width, int height)
{
    Canvas c(width, height);
    c.verticalGradient(0, 10, width, height - 10, Rgba::hex(0x3c5a2e), Rgba::hex(0x1c2a16));
    // Blade tips cycle through rows 0, 3 and 6 (x = 0, 6, 12), while their feet at row 12 overlap
    // the gradient, which starts at row 10, so no gap opens between grass and soil.
    for (int x = 0; x < width; x += 6)
        c.fillPolygon({float(x), 12, float(x + 3), float((x / 6) % 3 * 3), float(x + 6), 12}, Rgba::hex(0x4f7a3a));
    c.fillRect(0, height / 2, width, 8, Rgba::hex(0x8a8f96));
    for (int x = 0; x < width; x += 48)
        c.fillRect(x, height / 2, 2, 8, Rgba::hex(0x5f646b));
    return c;
}

Canvas BackdropPainter::pagoda(int width, int height)
{
    Canvas c(width, height);
    const int tiers = 5;
    float tierHeight = float(height) / tiers;
    for (int k = 0; k < tiers; ++k) {
        // Tiers are stacked from the ground up, each one's bottom being the top of the one below.
        // The half-width of the wall shrinks from 0.36 to 0.22 of the picture's width.
        float bottom = height - k * tierHeight;
        float body = width * (0.36f - 0.035f * k);
        float cx = width / 2.0f;
        c.fillRect(int(cx - body), int(bottom - tierHeight * 0.75f), int(body * 2), int(tierHeight * 0.75f), kTowerWall);
        for (int w = -1; w <= 1; ++w)
            c.fillRoundRect(cx + w * body * 0.55f - 8, bottom - tierHeight * 0.55f, 16, tierHeight * 0.3f, 6, kWindow);
        // The roof overlaps its wall: with tiers 96 high, the wall starts 24 below the tier's top
        // and the roof reaches down to about 31.
        roof(c, cx, bottom - tierHeight, body * 1.45f, tierHeight * 0.32f);
    }
    return c;
}

Canvas BackdropPainter::pagodaTop(int width, int height)
{
    Canvas c(width, height);
    float cx = width / 2.0f;
    // The spire ends at half the height, exactly where the roof's ridge begins, so the two must
    // move together.
    c.fillRect(int(cx - 3), 0, 6, height / 2, Rgba::hex(0xd9a441));
    for (int k = 0; k < 4; ++k)
        c.fillCircle(cx, height * (0.1f + 0.09f * k), width * 0.035f, Rgba::hex(0xd9a441));
    roof(c, cx, height * 0.5f, width * 0.5f, height * 0.4f);
    return c;
}

Canvas BackdropPainter::bamboo(int width, int height)
{
    Canvas c(width, height);
    Dice dice(5);
    for (int k = 0; k < 14; ++k) {
        // Even stems stand in the left quarter and odd ones in the right, which leaves the middle
        // half free of stems.
        bool left = k % 2 == 0;
        float x = left ? dice.between(0.0f, width * 0.25f) : dice.between(width * 0.75f, float(width));
        float top = dice.between(0.0f, height * 0.5f);
        float w = dice.between(8, 14);
        Rgba stem = Rgba::hex(0x1d3b24).mix(Rgba::hex(0x2f5a34), dice.unit());
        c.fillRect(int(x), int(top), int(w), height - int(top), stem);
        // Joints start 30 below the stem's top and repeat every 44: a top at 100 puts them at 130,
        // 174, 218 and so on.
        for (float y = top + 30; y < height; y += 44)
            c.fillRect(int(x) - 1, int(y), int(w) + 2, 3, stem.darker(0.4f));
        for (int leaf = 0; leaf < 2; ++leaf) {
            // The first leaf points left and the second right.
            float ly = top + dice.between(0, 40), d = (leaf ? 1.0f : -1.0f) * 34;
            c.fillPolygon({x + w / 2, ly, x + w / 2 + d, ly - 8, x + w / 2 + d * 0.7f, ly + 4}, stem.lighter(0.1f));
        }
    }
    for (int k = 0; k < 8; ++k) {
        float x = dice.between(0, float(width)), r = dice.between(18, 36);
        // Centres lie 0.3 of a radius below the bottom edge, so a bush of radius 30 rises 21
        // pixels and covers the stems' feet.
        c.fillCircle(x, height + r * 0.3f, r, Rgba::hex(0x20331c));
    }
    return c;
}

Canvas BackdropPainter::sunburst(int width, int height)
{
    Canvas c(width, height);
    c.verticalGradient(0, 0, width, height, Rgba::hex(0xffd36b), Rgba::hex(0xe8742f));
    // Longer than the way to any corner, so the rays' outer ends fall outside the picture: at 320
    // × 480 the reach is 800 and the farthest corner about 330 away.
    float cx = width / 2.0f, cy = height * 0.4f, reach = float(width + height);
    const int rays = 16;
    // Steps of two paint every other sector: eight rays of 22.5 degrees with equal gaps.
    for (int k = 0; k < rays; k += 2) {
        float a0 = 2 * kPi * k / rays, a1 = 2 * kPi * (k + 1) / rays;
        c.fillPolygon({cx, cy, cx + std::cos(a0) * reach, cy + std::sin(a0) * reach, cx + std::cos(a1) * reach,
                       cy + std::sin(a1) * reach},
                      Rgba(255, 255, 255, 45));
    }
    return c;
}

Canvas BackdropPainter::panel(int width, int height, Rgba fill, Rgba border)
{
    Canvas c(width, height);
    float w = float(width), h = float(height);
    c.fillRoundRect(0, 6, w, h - 6, 24, Rgba(0, 0, 0, 70));
    c.fillRoundRect(0, 0, w, h - 6, 24, border);
    // The border ends at h - 6 and the fill at h - 14, which leaves an even 8-pixel frame all
    // round; the shadow shows in the 6 rows below.
    c.fillRoundRect(8, 8, w - 16, h - 22, 18, fill);
    c.fillRoundRect(14, 14, w - 28, 4, 2, Rgba(255, 255, 255, 90));
    return c;
}

Canvas BackdropPainter::shade(int width, int height)
{
    Canvas c(width, height, Rgba(10, 8, 20, 200));
    return c;
}

} // namespace assets
