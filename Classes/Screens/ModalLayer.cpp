#include "Classes/Screens/ModalLayer.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"

bool ModalLayer::init()
{
    return Layer::init();
}

void ModalLayer::onEnter()
{
    Layer::onEnter();
    // Bound to the layer: whatever is drawn above it (its own menus) hears a touch first, the layer
    // claims it next, and nothing beneath ever sees it.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    listener->setSwallowTouches(true);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    m_touchListener = listener;
}

void ModalLayer::onExit()
{
    if (m_touchListener)
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_touchListener);
    m_touchListener = nullptr;
    Layer::onExit();
}

bool ModalLayer::onTouchBegan(const engine::Touch&)
{
    return true;
}

void ModalLayer::menuCloseCallBack(engine::Ref*)
{
    removeFromParentAndCleanup(true);
}
