/*
 * Makes frames over a texture they keep a reference to, with their geometry stored in pixels. The
 * getters for points divide by the director's content scale factor on each call, so a frame needs
 * no update when that factor changes. Both factories return null without a texture.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/scene/Director.h"
#include "engine/scene/Texture.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rectInPixels, bool rotated, Vec2 offsetInPixels,
                                 Size originalSizeInPixels)
{
    if (!texture)
        return nullptr;
    auto* frame = new SpriteFrame(texture, rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture)
{
    if (!texture)
        return nullptr;
    // No original size is passed, so the constructor falls back to the rect size and the frame
    // counts as untrimmed.
    return create(texture, Rect(0, 0, float(texture->getPixelWidth()), float(texture->getPixelHeight())));
}

SpriteFrame::SpriteFrame(Texture* texture, const Rect& rectInPixels, bool rotated, Vec2 offsetInPixels,
                         Size originalSizeInPixels)
    : m_texture(texture),
      m_rectInPixels(rectInPixels),
      m_rotated(rotated),
      m_offsetInPixels(offsetInPixels),
      m_originalSizeInPixels(originalSizeInPixels == Size::ZERO ? rectInPixels.size : originalSizeInPixels)
{
}

Rect SpriteFrame::getRect() const
{
    const float scale = Director::getInstance()->getContentScaleFactor();
    // At a scale factor of 2, a 64 × 96 pixel rect becomes 32 × 48 points.
    return Rect(m_rectInPixels.origin / scale, m_rectInPixels.size / scale);
}

Vec2 SpriteFrame::getOffset() const
{
    return m_offsetInPixels / Director::getInstance()->getContentScaleFactor();
}

Size SpriteFrame::getOriginalSize() const
{
    return m_originalSizeInPixels / Director::getInstance()->getContentScaleFactor();
}

} // namespace engine
