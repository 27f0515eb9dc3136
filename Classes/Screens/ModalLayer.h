#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
}

// A full-screen layer that, while it is in the scene, claims every touch that reaches it, so nothing
// drawn beneath it reacts; what is drawn above it (its own menus) still hears the touch first. Dialogs
// derive from it and close themselves with menuCloseCallBack.
class ModalLayer : public engine::Layer
{
public:
    ~ModalLayer() override = default;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Claims the touch, whatever it is.
    bool onTouchBegan(const engine::Touch& touch) override;
    const char* getTypeName() const override { return "ModalLayer"; }

    // Removes the layer from its parent with clean-up.
    virtual void menuCloseCallBack(engine::Ref* sender);

protected:
    ModalLayer() = default;

private:
    // Registered on entry, removed on exit.
    engine::EventListenerTouchOneByOne* m_touchListener = nullptr;
};
