/*
 * Draws buttons as a raised rounded body with a glyph, a label or both on top. Both public shapes
 * go through drawBody first and drawGlyph after it, since the body would cover whatever was there.
 * Text is measured and drawn by the caller's TextPainter; nothing is kept between calls.
 */
#include "tools/src/ButtonPainter.h"

#include "tools/src/TextPainter.h"

#include <cmath>

namespace assets {

namespace {

const Rgba kOutline = Rgba::hex(0x24140c);
const Rgba kWhite = Rgba(255, 255, 255);
constexpr float kPi = 3.14159265f;

} // namespace

void ButtonPainter::drawBody(Canvas& c, float x, float y, float w, float h, float radius, Rgba face)
{
    // Height of the darker edge left visible under the face: 7 at a height of 100, and never below
    // 3.
    const float depth = std::max(3.0f, h * 0.07f);
    c.fillRoundRect(x, y, w, h, radius, kOutline);
    c.fillRoundRect(x + 3, y + 3, w - 6, h - 6, radius - 3, face.darker(0.35f));
    // The face, lit from above, sits on its own darker edge.
    Canvas faceLayer(c.width(), c.height());
    // Only the alpha of this layer is used, as a mask that cuts the shading to the rounded
    // corners. It needs the size of c, because both are addressed with the same i and j.
    faceLayer.fillRoundRect(x + 3, y + 3, w - 6, h - 6 - depth, radius - 3, kWhite);
    for (int j = 0; j < c.height(); ++j) {
        float t = (j - y) / h;
        // The blend towards the plain face colour reaches 1 at five eighths of the height; at a
        // height of 100, row 25 gives 0.4.
        Rgba shade = face.lighter(0.35f).mix(face, t * 1.6f);
        for (int i = 0; i < c.width(); ++i) {
            Rgba m = faceLayer.at(i, j);
            if (m.a)
                c.blend(i, j, shade.withAlpha(m.a));
        }
    }
    c.fillRoundRect(x + radius * 0.6f, y + 6, w - radius * 1.2f, std::max(2.0f, h * 0.06f), 2, kWhite.withAlpha(110));
}

void ButtonPainter::drawGlyph(Canvas& c, Glyph glyph, float cx, float cy, float s, Rgba color)
{
    Rgba shadow = kOutline;
    // Draws the shape twice, the shadow 2 pixels lower and first, so that the coloured glyph lies
    // over it.
    auto both = [&](auto draw) {
        draw(2.0f, shadow);
        draw(0.0f, color);
    };
    switch (glyph) {
    case Glyph::None: break;
    case Glyph::Up:
        both([&](float o, Rgba col) {
            c.fillPolygon({cx, cy - s / 2 + o, cx + s / 2, cy + o, cx + s / 5, cy + o, cx + s / 5, cy + s / 2 + o,
                           cx - s / 5, cy + s / 2 + o, cx - s / 5, cy + o, cx - s / 2, cy + o},
                          col);
        });
        break;
    case Glyph::Turn:
        // A three-quarter ring from 45 to 315 degrees, open on the right. The inner edge is walked
        // backwards so that the outline closes without crossing itself; the arrowhead sits at the
        // 45-degree end, midway between the two radii, pointing up.
        both([&](float o, Rgba col) {
            std::vector<float> arc;
            const int n = 24;
            for (int k = 0; k <= n; ++k) {
                float a = kPi * 0.25f + 1.5f * kPi * k / n;
                arc.push_back(cx + std::cos(a) * s * 0.45f);
                arc.push_back(cy + o + std::sin(a) * s * 0.45f);
            }
            for (int k = n; k >= 0; --k) {
                float a = kPi * 0.25f + 1.5f * kPi * k / n;
                arc.push_back(cx + std::cos(a) * s * 0.25f);
                arc.push_back(cy + o + std::sin(a) * s * 0.25f);
            }
            c.fillPolygon(arc, col);
            float a = kPi * 0.25f;
            float ex = cx + std::cos(a) * s * 0.35f, ey = cy + o + std::sin(a) * s * 0.35f;
            c.fillPolygon({ex - s * 0.22f, ey + s * 0.05f, ex + s * 0.22f, ey + s * 0.05f, ex + s * 0.05f, ey - s * 0.3f},
                          col);
        });
        break;
    case Glyph::Pause:
        both([&](float o, Rgba col) {
            c.fillRoundRect(cx - s * 0.32f, cy - s * 0.4f + o, s * 0.22f, s * 0.8f, s * 0.05f, col);
            c.fillRoundRect(cx + s * 0.1f, cy - s * 0.4f + o, s * 0.22f, s * 0.8f, s * 0.05f, col);
        });
        break;
    case Glyph::Left:
    case Glyph::Right: {
        // d mirrors one triangle for both directions.
        float d = glyph == Glyph::Left ? -1.0f : 1.0f;
        both([&](float o, Rgba col) {
            c.fillPolygon({cx + d * s * 0.4f, cy + o, cx - d * s * 0.3f, cy - s * 0.4f + o, cx - d * s * 0.3f,
                           cy + s * 0.4f + o},
                          col);
        });
        break;
    }
    }
}

Canvas ButtonPainter::button(TextPainter& font, int width, int height, const std::string& label, Rgba face,
                             Glyph glyph, const std::string& smallLabel)
{
    Canvas c(width, height);
    const float h = float(height), w = float(width);
    drawBody(c, 0, 0, w, h, std::min(h * 0.3f, 24.0f), face);
    const float depth = std::max(3.0f, h * 0.07f);
    // Centre of the face without its lower edge: 46.5 at a height of 100. The depth repeats
    // drawBody's formula, so the two must change together.
    const float middle = (h - depth) / 2.0f;
    float textX = w / 2.0f;
    if (glyph != Glyph::None) {
        float s = h * 0.5f;
        drawGlyph(c, glyph, w * 0.22f, middle, s, kWhite);
        textX = w * 0.6f;
    }
    int size = int(h * (smallLabel.empty() ? 0.42f : 0.36f));
    // Long words shrink to keep a margin inside the face.
    const float room = (glyph == Glyph::None ? 0.84f : 0.56f) * w;
    // Each step renders the label again to measure it. Shrinking stops at size 8, even if the
    // label is still wider than the room.
    while (size > 8 && font.render(label, size, kWhite).width() > room)
        --size;
    int outline = std::max(1, size / 12);
    if (smallLabel.empty()) {
        font.drawCentred(c, label, size, textX, middle, kWhite, outline, kOutline);
    } else {
        font.drawCentred(c, label, size, textX, middle - h * 0.1f, kWhite, outline, kOutline);
        // Only the main label was fitted to the room; this one stays at a fifth of the height
        // whatever its length.
        font.drawCentred(c, smallLabel, int(h * 0.2f), textX, middle + h * 0.22f, kWhite, 1, kOutline);
    }
    return c;
}

Canvas ButtonPainter::round(int size, Glyph glyph, Rgba face)
{
    Canvas c(size, size);
    float s = float(size);
    // A radius of half the side turns the body into a disc; the glyph sits slightly above the
    // centre to allow for the lower edge.
    drawBody(c, 0, 0, s, s, s / 2, face);
    drawGlyph(c, glyph, s / 2, s * 0.46f, s * 0.5f, kWhite);
    return c;
}

} // namespace assets
