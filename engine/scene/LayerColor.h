#pragma once

#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour and opacity.
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    bool initWithColor(Color4B color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    const char* getTypeName() const override { return "LayerColor"; }

protected:
    LayerColor() = default;
};

} // namespace engine
