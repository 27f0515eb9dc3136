#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

// What lies under a dialog in the screen tests: a layer that claims and counts every touch it is offered.
class TouchCountingLayer : public engine::Layer {
public:
    static TouchCountingLayer* create()
    {
        auto* layer = new TouchCountingLayer();
        if (!engine::autoreleased(layer, layer->init()))
            return nullptr;
        layer->setTouchEnabled(true);
        return layer;
    }

    bool onTouchBegan(const engine::Touch&) override
    {
        ++touches;
        return true;
    }

    int touches = 0;
};
