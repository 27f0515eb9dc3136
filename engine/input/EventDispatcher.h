#pragma once

namespace engine {

class Node;

// Delivers touch and key events to listeners. (Being filled in by the input work.)
class EventDispatcher {
public:
    void removeEventListenersForTarget(Node* target);
};

} // namespace engine
