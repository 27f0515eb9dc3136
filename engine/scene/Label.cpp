/*
 * Splits a text change in two: the setters measure at once, so the content size is current when
 * they return, and draw renders the pixels later, if the renderer wants any. The stale flag links
 * the halves. An unchanged text or style stops at an equality check and costs neither step.
 */
#include "engine/scene/Label.h"

#include "engine/platform/Renderer.h"
#include "engine/platform/TextRasterizer.h"
#include "engine/scene/Director.h"

namespace engine {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                            TextHAlignment hAlign, TextVAlignment vAlign)
{
    auto* label = new Label();
    return autoreleased(label, label->initWithTTF(text, fontFile, fontSize, dimensions, hAlign, vAlign));
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                        TextHAlignment hAlign, TextVAlignment vAlign)
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_text = text;
    m_style.fontFile = fontFile;
    m_style.fontSize = fontSize;
    m_style.dimensions = dimensions;
    m_style.hAlign = hAlign;
    m_style.vAlign = vAlign;
    // Called directly, since setStyle would skip the layout for a style equal to the default one.
    relayout();
    return true;
}

void Label::setString(const std::string& text)
{
    if (text == m_text)
        return;
    m_text = text;
    relayout();
}

void Label::setTextColor(Color4B color)
{
    // A copy is edited because setStyle compares it with m_style; a change made in place would
    // look like no change and never reach the layout.
    TextStyle style = m_style;
    style.color = color;
    setStyle(style);
}

void Label::enableOutline(Color4B color, int width)
{
    TextStyle style = m_style;
    style.outlineColor = color;
    style.outlineWidth = float(width);
    setStyle(style);
}

void Label::setStyle(const TextStyle& style)
{
    if (style == m_style)
        return;
    m_style = style;
    relayout();
}

void Label::relayout()
{
    // Only the size now; the pixels wait for the next draw, so several changes in a row render once.
    const float scale = Director::getInstance()->getContentScaleFactor();
    // The measured size is in pixels, so a text 90 pixels wide at content scale 2 is 45 points
    // wide.
    setContentSize(TextRasterizer::getInstance()->measure(m_text, m_style, scale) / scale);
    m_textureStale = true;
}

void Label::draw(Renderer& renderer, const AffineTransform& transform)
{
    // Frames laid out without pixels leave the text to be rendered when one is drawn.
    if (m_textureStale && renderer.drawsPixels()) {
        // Cleared whatever the rendering yields, so a failed one is not tried again every frame
        // but only after the next relayout.
        m_textureStale = false;
        const float scale = Director::getInstance()->getContentScaleFactor();
        m_texture = Texture::create(TextRasterizer::getInstance()->render(m_text, m_style, scale));
    }
    TextureHandle handle = m_texture ? m_texture->getHandle() : nullptr;
    if (!handle)
        return;
    const Size s = getContentSize();
    const Color4B c = getDrawColor();
    // Texture v runs against the node's y: v 0, the image's top row, goes to the corners at
    // s.height.
    const Vertex quad[4] = {{transform.apply(Vec2(0, 0)), 0, 1, c},
                            {transform.apply(Vec2(s.width, 0)), 1, 1, c},
                            {transform.apply(Vec2(0, s.height)), 0, 0, c},
                            {transform.apply(Vec2(s.width, s.height)), 1, 0, c}};
    renderer.drawQuad(handle, quad, BlendMode::Alpha);
}

} // namespace engine
