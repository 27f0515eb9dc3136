/*
 * Fills a rectangle the size of the node with one colour: initWithColor stores size, colour and
 * opacity as ordinary node state, and draw reads that state afresh on each call, so later changes
 * need no extra step.
 */
#include "engine/scene/LayerColor.h"

#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

LayerColor* LayerColor::create(Color4B color)
{
    const Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height)
{
    auto* layer = new LayerColor();
    return autoreleased(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::initWithColor(Color4B color, float width, float height)
{
    if (!Layer::init())
        return false;
    setContentSize(Size(width, height));
    // The alpha is kept apart from the colour: Color4B(255, 0, 0, 128) becomes colour (255, 0, 0)
    // and opacity 128, and each follows its own cascade.
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform)
{
    const Size s = getContentSize();
    const Color4B c = getDrawColor();
    // The corners go lower-left, lower-right, upper-left, upper-right, already transformed.
    const Vertex quad[4] = {{transform.apply(Vec2(0, 0)), 0, 0, c},
                            {transform.apply(Vec2(s.width, 0)), 0, 0, c},
                            {transform.apply(Vec2(0, s.height)), 0, 0, c},
                            {transform.apply(Vec2(s.width, s.height)), 0, 0, c}};
    renderer.drawQuad(nullptr, quad, BlendMode::Alpha);
}

} // namespace engine
