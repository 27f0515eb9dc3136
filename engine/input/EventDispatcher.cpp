#include "engine/input/EventDispatcher.h"

#include "engine/base/Log.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!listener || !node) {
        log("EventDispatcher: a listener needs both a listener and a node; ignored");
        return;
    }
    const bool known = std::any_of(m_bindings.begin(), m_bindings.end(),
                                   [listener](const Binding& b) { return b.listener.get() == listener; });
    if (known) {
        log("EventDispatcher: listener added twice; the second time is ignored");
        return;
    }
    m_bindings.push_back({listener, node});
}

// Bindings go at once: a delivery in progress walks its own retained list and re-checks each listener.
void EventDispatcher::removeEventListener(EventListener* listener)
{
    m_bindings.erase(std::remove_if(m_bindings.begin(), m_bindings.end(),
                                    [listener](const Binding& b) { return b.listener.get() == listener; }),
                     m_bindings.end());
}

void EventDispatcher::removeEventListenersForTarget(Node* target)
{
    m_bindings.erase(std::remove_if(m_bindings.begin(), m_bindings.end(),
                                    [target](const Binding& b) { return b.node == target; }),
                     m_bindings.end());
}

void EventDispatcher::removeAllEventListeners()
{
    m_bindings.clear();
    m_touches.clear();
}

void EventDispatcher::dispatchTouchBegan(int id, Vec2 location)
{
    if (Director::getInstance()->isTransitioning())
        return;
    // A finger that begins again lost its end somewhere (a trip to the background, two inputs on one
    // finger): whoever claimed it hears it cancelled, or a menu would wait for its end for ever.
    if (const TouchState* lost = findTouch(id))
        dispatchTouchUpdate(Phase::Cancelled, id, lost->touch.getLocation());
    TouchState state{Touch(id, location), {}, false};
    for (const RefPtr<EventListener>& entry : listenersOnTopFirst(EventListener::Type::TouchOneByOne)) {
        if (!isListening(entry.get()))
            continue;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.get());
        if (!listener->onTouchBegan || !listener->onTouchBegan(state.touch))
            continue;
        state.claimers.emplace_back(listener);
        if (listener->isSwallowTouches()) {
            state.swallowed = true;
            break;
        }
    }
    const Touch touch = state.touch;
    const bool swallowed = state.swallowed;
    m_touches.push_back(std::move(state));
    if (!swallowed)
        dispatchToAllAtOnce(Phase::Began, touch);
}

void EventDispatcher::dispatchTouchMoved(int id, Vec2 location)
{
    dispatchTouchUpdate(Phase::Moved, id, location);
}

void EventDispatcher::dispatchTouchEnded(int id, Vec2 location)
{
    dispatchTouchUpdate(Phase::Ended, id, location);
}

void EventDispatcher::dispatchTouchCancelled(int id, Vec2 location)
{
    dispatchTouchUpdate(Phase::Cancelled, id, location);
}

void EventDispatcher::dispatchTouchUpdate(Phase phase, int id, Vec2 location)
{
    TouchState* state = findTouch(id);
    if (!state)
        return;
    if (Director::getInstance()->isTransitioning()) {
        if (phase != Phase::Moved)
            forgetTouch(id);
        return;
    }
    state->touch.moveTo(location);
    // Handlers may begin or end other touches; work from copies.
    const Touch touch = state->touch;
    const auto claimers = state->claimers;
    const bool swallowed = state->swallowed;
    if (phase != Phase::Moved)
        forgetTouch(id);

    for (const RefPtr<EventListenerTouchOneByOne>& listener : claimers) {
        if (!isListening(listener.get()))
            continue;
        const auto& handler = phase == Phase::Moved ? listener->onTouchMoved
                              : phase == Phase::Ended ? listener->onTouchEnded : listener->onTouchCancelled;
        if (handler)
            handler(touch);
    }
    if (!swallowed)
        dispatchToAllAtOnce(phase, touch);
}

void EventDispatcher::dispatchToAllAtOnce(Phase phase, const Touch& touch)
{
    const std::vector<Touch> touches{touch};
    for (const RefPtr<EventListener>& entry : listenersOnTopFirst(EventListener::Type::TouchAllAtOnce)) {
        if (!isListening(entry.get()))
            continue;
        auto* listener = static_cast<EventListenerTouchAllAtOnce*>(entry.get());
        const auto& handler = phase == Phase::Began   ? listener->onTouchesBegan
                              : phase == Phase::Moved ? listener->onTouchesMoved
                              : phase == Phase::Ended ? listener->onTouchesEnded
                                                      : listener->onTouchesCancelled;
        if (handler)
            handler(touches);
    }
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed)
{
    for (const RefPtr<EventListener>& entry : listenersOnTopFirst(EventListener::Type::Keyboard)) {
        if (!isListening(entry.get()))
            continue;
        auto* listener = static_cast<EventListenerKeyboard*>(entry.get());
        const auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler)
            handler(code);
    }
}

std::vector<RefPtr<EventListener>> EventDispatcher::listenersOnTopFirst(EventListener::Type type) const
{
    std::vector<RefPtr<EventListener>> out;
    const bool any = std::any_of(m_bindings.begin(), m_bindings.end(),
                                 [type](const Binding& b) { return b.listener->getType() == type; });
    if (Scene* scene = Director::getInstance()->getRunningScene(); scene && any)
        collectOnTopFirst(scene, type, out);
    return out;
}

// Drawing order backwards: children at zero and above from the last drawn, the node, then the children
// below zero.
void EventDispatcher::collectOnTopFirst(Node* node, EventListener::Type type,
                                        std::vector<RefPtr<EventListener>>& out) const
{
    const std::vector<Node*>& children = node->getSortedChildren();
    auto it = children.rbegin();
    for (; it != children.rend() && (*it)->getLocalZOrder() >= 0; ++it)
        collectOnTopFirst(*it, type, out);
    for (const Binding& binding : m_bindings)
        if (binding.node == node && binding.listener->getType() == type)
            out.push_back(binding.listener);
    for (; it != children.rend(); ++it)
        collectOnTopFirst(*it, type, out);
}

bool EventDispatcher::isListening(const EventListener* listener) const
{
    if (!listener->isEnabled())
        return false;
    const auto it = std::find_if(m_bindings.begin(), m_bindings.end(),
                                 [listener](const Binding& b) { return b.listener.get() == listener; });
    return it != m_bindings.end() && it->node->isRunning();
}

EventDispatcher::TouchState* EventDispatcher::findTouch(int id)
{
    const auto it = std::find_if(m_touches.begin(), m_touches.end(),
                                 [id](const TouchState& t) { return t.touch.getId() == id; });
    return it != m_touches.end() ? &*it : nullptr;
}

void EventDispatcher::forgetTouch(int id)
{
    m_touches.erase(std::remove_if(m_touches.begin(), m_touches.end(),
                                   [id](const TouchState& t) { return t.touch.getId() == id; }),
                    m_touches.end());
}

} // namespace engine
