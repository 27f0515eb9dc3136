/*
 * Turns touches and keys into handler calls on listeners bound to nodes. A delivery borrows a
 * scratch level, fills it with retained listeners and rechecks each one just before calling it,
 * since an earlier handler may have changed the bindings. The beginning of a touch walks the
 * running scene from the top and settles which one-by-one listeners claimed it and whether it was
 * swallowed. That record in m_touches steers the later moves and the end, which go to the claimers
 * without another walk for one-by-one listeners. A touch that was not swallowed then goes to the
 * all-at-once listeners too.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/base/Log.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

EventDispatcher::EventDispatcher() : m_touches(kFingers), m_scratch(1)
{
    // A hand's fingers and a screen's listeners have room from the start: the session's first touch
    // allocates nothing either.
    for (TouchState& finger : m_touches)
        finger.claimers.reserve(kListeners);
    Scratch& first = m_scratch.front();
    first.listeners.reserve(kListeners);
    first.claimers.reserve(kListeners);
    first.touches.reserve(kFingers);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!listener || !node) {
        log("EventDispatcher: a listener needs both a listener and a node; ignored");
        return;
    }
    // The search ignores the node, so one listener object serves one node at a time; a second node
    // needs a listener of its own.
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

// A binding keeps a raw node pointer that isListening follows, so a node's bindings have to go
// before the node does.
void EventDispatcher::removeEventListenersForTarget(Node* target)
{
    m_bindings.erase(std::remove_if(m_bindings.begin(), m_bindings.end(),
                                    [target](const Binding& b) { return b.node == target; }),
                     m_bindings.end());
}

// A delivery in progress keeps its own list, but isListening then finds no binding and skips what
// is left of it.
void EventDispatcher::removeAllEventListeners()
{
    m_bindings.clear();
    for (TouchState& finger : m_touches) {
        finger.claimers.clear();
        finger.down = false;
    }
}

// The scratch lists of the delivery at the current depth, for as long as it runs.
class EventDispatcher::ScratchInUse {
public:
    explicit ScratchInUse(EventDispatcher& dispatcher)
        : m_dispatcher(dispatcher)
    {
        // Depth counts the deliveries in progress: with one level in use, a dispatch made by a
        // handler takes m_scratch[1], added when first needed.
        if (m_dispatcher.m_scratch.size() == m_dispatcher.m_depth)
            m_dispatcher.m_scratch.emplace_back();
        m_scratch = &m_dispatcher.m_scratch[m_dispatcher.m_depth++];
    }
    ~ScratchInUse()
    {
        // Nothing stays retained by a delivery that is over.
        m_scratch->listeners.clear();
        m_scratch->claimers.clear();
        m_scratch->touches.clear();
        --m_dispatcher.m_depth;
    }
    ScratchInUse(const ScratchInUse&) = delete;
    ScratchInUse& operator=(const ScratchInUse&) = delete;
    Scratch* operator->() const { return m_scratch; }

private:
    EventDispatcher& m_dispatcher;
    Scratch* m_scratch;
};

void EventDispatcher::dispatchTouchBegan(int id, Vec2 location)
{
    // A new finger dropped here takes no slot, so its later moves and its end find no touch and do
    // nothing, even once the transition is over.
    if (Director::getInstance()->isTransitioning())
        return;
    // A finger that begins again lost its end somewhere (a trip to the background, two inputs on one
    // finger): whoever claimed it hears it cancelled, or a menu would wait for its end for ever.
    if (const TouchState* lost = findTouch(id))
        dispatchTouchUpdate(Phase::Cancelled, id, lost->touch.getLocation());
    ScratchInUse scratch(*this);
    const Touch touch(id, location);
    bool swallowed = false;
    listenersOnTopFirst(EventListener::Type::TouchOneByOne, scratch->listeners);
    for (const RefPtr<EventListener>& entry : scratch->listeners) {
        // An earlier handler in this loop may have removed or disabled this one.
        if (!isListening(entry.get()))
            continue;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.get());
        if (!listener->onTouchBegan || !listener->onTouchBegan(touch))
            continue;
        // Claiming without swallowing lets the touch go on to listeners further down, so one touch
        // can have several claimers.
        scratch->claimers.push_back(entry);
        if (listener->isSwallowTouches()) {
            swallowed = true;
            break;
        }
    }
    // Handlers may have begun and ended other touches: the slot is taken only now.
    auto slot = std::find_if(m_touches.begin(), m_touches.end(), [](const TouchState& t) { return !t.down; });
    // An eleventh finger grows the vector, which may move the slots: a TouchState pointer must not
    // be kept across handler calls.
    if (slot == m_touches.end())
        slot = m_touches.emplace(m_touches.end());
    slot->touch = touch;
    slot->claimers.assign(scratch->claimers.begin(), scratch->claimers.end());
    slot->swallowed = swallowed;
    slot->down = true;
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
    // During a transition an end or a cancel still frees the slot, though no claimer is told; a
    // move leaves the touch as it was.
    if (Director::getInstance()->isTransitioning()) {
        if (phase != Phase::Moved)
            forgetTouch(id);
        return;
    }
    state->touch.moveTo(location);
    // Handlers may begin or end other touches; work from copies.
    ScratchInUse scratch(*this);
    const Touch touch = state->touch;
    scratch->claimers.assign(state->claimers.begin(), state->claimers.end());
    const bool swallowed = state->swallowed;
    // Forgotten before the handlers run, so one that begins the same id again gets a fresh touch
    // that this delivery does not wipe.
    if (phase != Phase::Moved)
        forgetTouch(id);

    for (const RefPtr<EventListener>& entry : scratch->claimers) {
        if (!isListening(entry.get()))
            continue;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.get());
        // The reference points into the listener, which the scratch list keeps alive even if the
        // handler removes it.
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
    // When called from a touch dispatch this takes the next level, so the caller's claimers stay
    // untouched.
    ScratchInUse scratch(*this);
    listenersOnTopFirst(EventListener::Type::TouchAllAtOnce, scratch->listeners);
    if (scratch->listeners.empty())
        return;
    scratch->touches.push_back(touch);
    for (const RefPtr<EventListener>& entry : scratch->listeners) {
        if (!isListening(entry.get()))
            continue;
        auto* listener = static_cast<EventListenerTouchAllAtOnce*>(entry.get());
        const auto& handler = phase == Phase::Began   ? listener->onTouchesBegan
                              : phase == Phase::Moved ? listener->onTouchesMoved
                              : phase == Phase::Ended ? listener->onTouchesEnded
                                                      : listener->onTouchesCancelled;
        if (handler)
            handler(scratch->touches);
    }
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed)
{
    ScratchInUse scratch(*this);
    listenersOnTopFirst(EventListener::Type::Keyboard, scratch->listeners);
    for (const RefPtr<EventListener>& entry : scratch->listeners) {
        if (!isListening(entry.get()))
            continue;
        auto* listener = static_cast<EventListenerKeyboard*>(entry.get());
        const auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler)
            handler(code);
    }
}

void EventDispatcher::listenersOnTopFirst(EventListener::Type type, std::vector<RefPtr<EventListener>>& out) const
{
    out.clear();
    // With no listener of this type bound, the walk over the whole scene is spared.
    const bool any = std::any_of(m_bindings.begin(), m_bindings.end(),
                                 [type](const Binding& b) { return b.listener->getType() == type; });
    if (Scene* scene = Director::getInstance()->getRunningScene(); scene && any)
        collectOnTopFirst(scene, type, out);
}

// Drawing order backwards: children at zero and above from the last drawn, the node, then the children
// below zero.
void EventDispatcher::collectOnTopFirst(Node* node, EventListener::Type type,
                                        std::vector<RefPtr<EventListener>>& out) const
{
    const Node::NodeList& children = node->getSortedChildren();
    // Children at -1, 0 and 2 are offered as 2, 0, the node itself, then -1: the first loop stops
    // at the first negative one and the last loop goes on from there.
    auto it = children.rbegin();
    for (; it != children.rend() && (*it)->getLocalZOrder() >= 0; ++it)
        collectOnTopFirst(*it, type, out);
    // Runs for each node visited, so a walk costs nodes times bindings.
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
    // The binding is looked up afresh, so a listener removed and bound again during the delivery
    // is judged by its new node.
    const auto it = std::find_if(m_bindings.begin(), m_bindings.end(),
                                 [listener](const Binding& b) { return b.listener.get() == listener; });
    return it != m_bindings.end() && it->node->isRunning();
}

EventDispatcher::TouchState* EventDispatcher::findTouch(int id)
{
    // A freed slot keeps its old id, so down has to be tested as well.
    const auto it = std::find_if(m_touches.begin(), m_touches.end(),
                                 [id](const TouchState& t) { return t.down && t.touch.getId() == id; });
    return it != m_touches.end() ? &*it : nullptr;
}

void EventDispatcher::forgetTouch(int id)
{
    if (TouchState* state = findTouch(id)) {
        state->down = false;
        state->claimers.clear(); // its listeners are no longer retained
    }
}

} // namespace engine
