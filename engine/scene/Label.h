#pragma once

#include "engine/platform/TextStyle.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture.h"

#include <string>

namespace engine {

// Text in a TrueType or OpenType font, centred on its anchor (0.5, 0.5). Its content size is the
// rendered text's size in points, or the box it was given. The text is drawn at font size × content
// scale pixels so it stays crisp, and rendered again only after the text or its style changed, on the
// next frame drawn with pixels.
class Label : public Node {
public:
    // fontFile is found through the resource search paths; a missing font is logged once and the label
    // draws nothing.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                Size dimensions = Size::ZERO, TextHAlignment hAlign = TextHAlignment::Left,
                                TextVAlignment vAlign = TextVAlignment::Top);
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                     TextHAlignment hAlign, TextVAlignment vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    // The glyphs' own colour; setColor tints the label on top of it, as for any node.
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return m_style.color; }
    // An outline `width` points wide around every glyph; width 0 removes it.
    void enableOutline(Color4B color, int width);
    const TextStyle& getStyle() const { return m_style; }
    // Font, size, colours and layout box at once; an equal style changes nothing.
    void setStyle(const TextStyle& style);

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    const char* getTypeName() const override { return "Label"; }

protected:
    Label() = default;

private:
    void relayout();

    std::string m_text;
    TextStyle m_style;
    RefPtr<Texture> m_texture;
    bool m_textureStale = true;
};

} // namespace engine
