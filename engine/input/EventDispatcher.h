#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/input/EventListener.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <deque>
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
    EventDispatcher();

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
    // A finger that is down. Slots are reused, so a tap allocates nothing once the game has run a while.
    struct TouchState {
        Touch touch{0, Vec2()};
        std::vector<RefPtr<EventListener>> claimers; // one-by-one listeners
        bool swallowed = false;
        bool down = false;
    };
    // What one delivery works from: its own retained copies, since handlers may add, remove and
    // dispatch. A handler's own dispatch takes the next one; they are kept between deliveries.
    struct Scratch {
        std::vector<RefPtr<EventListener>> listeners;
        std::vector<RefPtr<EventListener>> claimers;
        std::vector<Touch> touches;
    };
    class ScratchInUse;
    static constexpr size_t kFingers = 10;
    static constexpr size_t kListeners = 64;

    void dispatchTouchUpdate(Phase phase, int id, Vec2 location);
    void dispatchToAllAtOnce(Phase phase, const Touch& touch);
    // Fills out (emptied first) with the listeners of the type, on top first.
    void listenersOnTopFirst(EventListener::Type type, std::vector<RefPtr<EventListener>>& out) const;
    void collectOnTopFirst(Node* node, EventListener::Type type, std::vector<RefPtr<EventListener>>& out) const;
    // False when the listener was removed, is disabled or its node is not running: it is skipped.
    bool isListening(const EventListener* listener) const;
    TouchState* findTouch(int id);
    void forgetTouch(int id);

    std::vector<Binding> m_bindings;
    std::vector<TouchState> m_touches;
    std::deque<Scratch> m_scratch; // by depth of dispatch; a deque, so deeper ones leave these in place
    size_t m_depth = 0;
};

} // namespace engine
