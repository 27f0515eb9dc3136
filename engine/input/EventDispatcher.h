#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/input/EventListener.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <vector>

namespace engine {

class Node;

// Delivers touches and keys to listeners bound to nodes. An event is offered in reverse draw order, the
// node drawn on top first: the running scene is walked as drawing walks it (children below zero, the
// node, the other children; ties in the order added), hidden nodes included, so hiding a node does not
// silence it (menus check their own visibility). Several listeners of one node are offered in the order
// they were added. Listeners of nodes outside the running scene hear nothing, and touches are dropped
// while a scene transition runs. One-by-one listeners are offered a touch before all-at-once ones.
// A handler may remove its node or any ancestor (what leaves the tree lives until the frame ends) and
// other listeners, which are then skipped.
class EventDispatcher {
public:
    // Retains the listener until it is removed or the node is destroyed.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target);
    // Also forgets the touches that are down.
    void removeAllEventListeners();

    // Input from the platform, in design points with the origin bottom-left. A finger is known by its id
    // from began until ended or cancelled.
    void dispatchTouchBegan(int id, Vec2 location);
    void dispatchTouchMoved(int id, Vec2 location);
    void dispatchTouchEnded(int id, Vec2 location);
    void dispatchTouchCancelled(int id, Vec2 location);
    void dispatchKey(KeyCode code, bool pressed);

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Binding {
        RefPtr<EventListener> listener;
        Node* node;
    };
    struct TouchState {
        Touch touch;
        std::vector<RefPtr<EventListenerTouchOneByOne>> claimers;
        bool swallowed;
    };

    void dispatchTouchUpdate(Phase phase, int id, Vec2 location);
    void dispatchToAllAtOnce(Phase phase, const Touch& touch);
    std::vector<RefPtr<EventListener>> listenersOnTopFirst(EventListener::Type type) const;
    void collectOnTopFirst(Node* node, EventListener::Type type, std::vector<RefPtr<EventListener>>& out) const;
    // False when the listener was removed, is disabled or its node is not running: it is skipped.
    bool isListening(const EventListener* listener) const;
    TouchState* findTouch(int id);
    void forgetTouch(int id);

    std::vector<Binding> m_bindings;
    std::vector<TouchState> m_touches;
};

} // namespace engine
