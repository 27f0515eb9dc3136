/*
 * Turns one sprite frame into a textured quad and builds sprites from an image file, a texture, a
 * frame or a cached frame name. The initialisers that take a picture run init first and then hand
 * the frame to setSpriteFrame, which holds it and takes over its size. On drawing, getLocalQuad
 * works out corner positions in points and texture coordinates from the pixel rectangle; draw then
 * transforms and colours the corners and passes them to the renderer. Without a frame or a texture
 * handle nothing is drawn.
 */
#include "engine/scene/Sprite.h"

#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

#include <utility>

namespace engine {

Sprite* Sprite::create()
{
    auto* sprite = new Sprite();
    return autoreleased(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& file)
{
    auto* sprite = new Sprite();
    return autoreleased(sprite, sprite->initWithFile(file));
}

Sprite* Sprite::createWithTexture(Texture* texture)
{
    auto* sprite = new Sprite();
    return autoreleased(sprite, sprite->initWithTexture(texture));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    auto* sprite = new Sprite();
    return autoreleased(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    auto* sprite = new Sprite();
    return autoreleased(sprite, sprite->initWithSpriteFrameName(frameName));
}

bool Sprite::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& file)
{
    if (!init())
        return false;
    SpriteFrame* frame = SpriteFrame::createWithTexture(TextureCache::getInstance()->addImage(file));
    if (!frame)
        return false;
    // Without this getSpriteFrameName would return an empty name, as it does for a sprite made
    // from a bare texture.
    frame->setName(file);
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture* texture)
{
    return initWithSpriteFrame(SpriteFrame::createWithTexture(texture));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!init())
        return false;
    setSpriteFrame(frame);
    return frame != nullptr;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName)
{
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    m_frame = frame;
    // Clearing the frame leaves the content size as it was, so a layout built around the sprite
    // does not collapse.
    if (frame)
        setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(std::string_view frameName)
{
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName))
        setSpriteFrame(frame);
}

const std::string& Sprite::getSpriteFrameName() const
{
    static const std::string none;
    return m_frame ? m_frame->getName() : none;
}

Texture* Sprite::getTexture() const
{
    return m_frame ? m_frame->getTexture() : nullptr;
}

bool Sprite::getLocalQuad(Vertex (&corners)[4]) const
{
    if (!m_frame)
        return false;
    const Texture* texture = m_frame->getTexture();
    const Rect shown = m_frame->getRect();
    const Size original = m_frame->getOriginalSize();
    const Vec2 offset = m_frame->getOffset();

    // The trimmed picture sits around the original centre, moved by the offset (mirrored with the sprite).
    const float cx = original.width / 2 + (m_flippedX ? -offset.x : offset.x);
    const float cy = original.height / 2 + (m_flippedY ? -offset.y : offset.y);
    // With an original size of 100 × 80, a shown size of 60 × 40 and an offset of (10, -5), the
    // centre is (60, 35) and the corners span x 30 to 90, y 15 to 55. Flipped in x, the centre
    // moves to 40 and the span to 10 to 70, its mirror image about x = 50.
    const float x0 = cx - shown.size.width / 2, x1 = cx + shown.size.width / 2;
    const float y0 = cy - shown.size.height / 2, y1 = cy + shown.size.height / 2;
    corners[0].position = Vec2(x0, y0);
    corners[1].position = Vec2(x1, y0);
    corners[2].position = Vec2(x0, y1);
    corners[3].position = Vec2(x1, y1);

    // Texture coordinates run right and down from the texture's top-left corner.
    const Rect& r = m_frame->getRectInPixels();
    const float tw = float(texture->getPixelWidth()), th = float(texture->getPixelHeight());
    const bool rotated = m_frame->isRotated();
    // The rect holds the size as shown, so a turned picture swaps its sides here: 64 × 96 shown
    // covers 96 × 64 pixels, and at the origin of a 256 × 256 texture right is 0.375 and bottom
    // 0.25.
    const float storedWidth = rotated ? r.size.height : r.size.width;
    const float storedHeight = rotated ? r.size.width : r.size.height;
    const float left = r.origin.x / tw, right = (r.origin.x + storedWidth) / tw;
    const float top = r.origin.y / th, bottom = (r.origin.y + storedHeight) / th;
    struct UV { float u, v; };
    // Stored turned clockwise: the picture's bottom-left is the stored top-left, and so on round.
    UV uv[4] = {{left, bottom}, {right, bottom}, {left, top}, {right, top}};
    if (rotated) {
        uv[0] = {left, top};
        uv[1] = {left, bottom};
        uv[2] = {right, top};
        uv[3] = {right, bottom};
    }
    // Flips swap coordinates between the picture's corners after the turn is undone, so they work
    // alike for rotated and upright frames; both together turn the picture by 180°.
    if (m_flippedX) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    if (m_flippedY) {
        std::swap(uv[0], uv[2]);
        std::swap(uv[1], uv[3]);
    }
    for (int i = 0; i < 4; ++i) {
        corners[i].u = uv[i].u;
        corners[i].v = uv[i].v;
        corners[i].color = Color4B();
    }
    return true;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform)
{
    Vertex corners[4];
    if (!getLocalQuad(corners))
        return;
    // Asked for on each draw, since the first request may upload the texture and a new renderer
    // needs a new handle.
    TextureHandle handle = m_frame->getTexture()->getHandle();
    if (!handle)
        return;
    const Color4B color = getDrawColor();
    for (Vertex& corner : corners) {
        corner.position = transform.apply(corner.position);
        corner.color = color;
    }
    renderer.drawQuad(handle, corners, BlendMode::Alpha);
}

} // namespace engine
