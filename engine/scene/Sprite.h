#pragma once

#include "engine/platform/Renderer.h"
#include "engine/scene/Node.h"

#include <string>
#include <string_view>

namespace engine {

class SpriteFrame;
class Texture;

// A node that shows one sprite frame, centred on its anchor (0.5, 0.5). Its content size is the
// frame's original size in points. Flips mirror the picture only; the bounding box stays the same.
class Sprite : public Node {
public:
    // An empty sprite: draws nothing until it is given a frame.
    static Sprite* create();
    // An image file found through the search paths; null when it cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null when the frame cache does not know the name.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    // The initialisers return false when the picture is missing; the sprite is then a valid empty
    // sprite, so derived nodes may carry on without their image.
    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture* texture);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& frameName);

    // Shows the frame and takes its original size as content size. Null clears the picture.
    void setSpriteFrame(SpriteFrame* frame);
    // A name the frame cache does not know leaves the current frame (the cache logs it).
    void setSpriteFrame(std::string_view frameName);
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    // The shown frame's name, empty without one.
    const std::string& getSpriteFrameName() const;
    Texture* getTexture() const;

    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }

    // The picture as drawn, in the sprite's own space: corners bottom-left, bottom-right, top-left,
    // top-right, with texture coordinates and white colour. False when there is no picture.
    bool getLocalQuad(Vertex (&corners)[4]) const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    const char* getTypeName() const override { return "Sprite"; }

protected:
    Sprite() = default;

private:
    RefPtr<SpriteFrame> m_frame;
    bool m_flippedX = false;
    bool m_flippedY = false;
};

} // namespace engine
