/*
 * A node the size of the visible area that passes touches and key releases on to its own handlers,
 * which do nothing here. Enabling input creates a listener whose lambdas capture the layer, keeps
 * it in a member and registers it with the dispatcher under this node; disabling undoes both. The
 * touch mode decides which of two listener types is made, so changing it while touches are on
 * swaps the listener.
 */
#include "engine/scene/Layer.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create()
{
    auto* layer = new Layer();
    return autoreleased(layer, layer->init());
}

bool Layer::init()
{
    if (!Node::init())
        return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Read once, at init: a view resized later does not resize the layer from here, and with no
    // view set the size is zero.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled)
{
    // A second enable would otherwise overwrite the member while the first listener stayed
    // registered, with no pointer left here to remove it by.
    if (enabled == isTouchEnabled())
        return;
    if (enabled)
        listenToTouches();
    else
        stopListening(m_touchListener);
}

void Layer::setTouchMode(TouchMode mode)
{
    if (mode == m_touchMode)
        return;
    // Stored before listening again, because listenToTouches picks the listener type from it.
    m_touchMode = mode;
    if (isTouchEnabled()) {
        stopListening(m_touchListener);
        listenToTouches();
    }
}

void Layer::setSwallowsTouches(bool swallow)
{
    // Kept even when no listener can take it now, as listenToTouches applies it to the next
    // one-by-one listener. The type check is what makes the cast below valid.
    m_swallowsTouches = swallow;
    if (m_touchListener && m_touchListener->getType() == EventListener::Type::TouchOneByOne)
        static_cast<EventListenerTouchOneByOne*>(m_touchListener.get())->setSwallowTouches(swallow);
}

// The listener calls back into this layer; the dispatcher drops it when the layer is destroyed.
void Layer::listenToTouches()
{
    if (m_touchMode == TouchMode::OneByOne) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(m_swallowsTouches);
        listener->onTouchBegan = [this](const Touch& touch) { return onTouchBegan(touch); };
        listener->onTouchMoved = [this](const Touch& touch) { onTouchMoved(touch); };
        listener->onTouchEnded = [this](const Touch& touch) { onTouchEnded(touch); };
        listener->onTouchCancelled = [this](const Touch& touch) { onTouchCancelled(touch); };
        m_touchListener = listener;
    } else {
        auto* listener = EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = [this](const std::vector<Touch>& touches) { onTouchesBegan(touches); };
        listener->onTouchesMoved = [this](const std::vector<Touch>& touches) { onTouchesMoved(touches); };
        listener->onTouchesEnded = [this](const std::vector<Touch>& touches) { onTouchesEnded(touches); };
        listener->onTouchesCancelled = [this](const std::vector<Touch>& touches) { onTouchesCancelled(touches); };
        m_touchListener = listener;
    }
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener.get(), this);
}

void Layer::stopListening(RefPtr<EventListener>& listener)
{
    // The dispatcher is told while the member still points to the listener; cleared first, it
    // would pass null and the listener would stay registered.
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
    listener = nullptr;
}

bool Layer::onTouchBegan(const Touch&)
{
    return false;
}

void Layer::onTouchMoved(const Touch&) {}
void Layer::onTouchEnded(const Touch&) {}
void Layer::onTouchCancelled(const Touch&) {}
void Layer::onTouchesBegan(const std::vector<Touch>&) {}
void Layer::onTouchesMoved(const std::vector<Touch>&) {}
void Layer::onTouchesEnded(const std::vector<Touch>&) {}
void Layer::onTouchesCancelled(const std::vector<Touch>&) {}

void Layer::setKeypadEnabled(bool enabled)
{
    if (enabled == isKeypadEnabled())
        return;
    if (!enabled) {
        stopListening(m_keyListener);
        return;
    }
    auto* listener = EventListenerKeyboard::create();
    // Only the release is connected, so a key press calls nothing on the layer.
    listener->onKeyReleased = [this](KeyCode key) { onKeyReleased(key); };
    m_keyListener = listener;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void Layer::onKeyReleased(KeyCode) {}

} // namespace engine
