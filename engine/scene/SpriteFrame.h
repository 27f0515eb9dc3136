#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"

#include <string>

namespace engine {

class Texture;

// A picture inside a texture. The rectangle is in texture pixels with its origin at the texture's
// top-left corner and the picture's size as shown. A rotated picture is stored turned 90° clockwise
// and occupies rect height × rect width in the texture. The offset (pixels, y up) moves the trimmed
// picture's centre from the centre of its original, untrimmed size.
class SpriteFrame : public Ref {
public:
    // An empty original size means the picture is untrimmed: its rect size.
    static SpriteFrame* create(Texture* texture, const Rect& rectInPixels, bool rotated = false,
                               Vec2 offsetInPixels = Vec2::ZERO, Size originalSizeInPixels = Size::ZERO);
    // The whole texture.
    static SpriteFrame* createWithTexture(Texture* texture);

    Texture* getTexture() const { return m_texture.get(); }
    const Rect& getRectInPixels() const { return m_rectInPixels; }
    bool isRotated() const { return m_rotated; }
    Vec2 getOffsetInPixels() const { return m_offsetInPixels; }
    Size getOriginalSizeInPixels() const { return m_originalSizeInPixels; }

    // The same in points (pixels ÷ the director's content scale factor).
    Rect getRect() const;
    Vec2 getOffset() const;
    Size getOriginalSize() const;

    // The name the frame is known by (atlas frame name or image file), for summaries and logs.
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }

private:
    SpriteFrame(Texture* texture, const Rect& rectInPixels, bool rotated, Vec2 offsetInPixels,
                Size originalSizeInPixels);

    RefPtr<Texture> m_texture;
    Rect m_rectInPixels;
    bool m_rotated;
    Vec2 m_offsetInPixels;
    Size m_originalSizeInPixels;
    std::string m_name;
};

} // namespace engine
