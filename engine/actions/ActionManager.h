#pragma once

#include "engine/base/PoolAllocator.h"

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs actions on their target nodes. Stepped once per frame by the director, before the scheduler.
// A step may stop any action, its own included, and remove its node or an ancestor: what leaves the
// tree lives until the frame ends.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Element;
    Element* find(const Node* target) const;
    void purgeRemovedElements();

    std::vector<Element*> m_elements; // in order of first action added
    // Its entries come and go with each node's first and last action: from the small-object pool.
    std::unordered_map<const Node*, Element*, std::hash<const Node*>, std::equal_to<const Node*>,
                       PoolAllocator<std::pair<const Node* const, Element*>>>
        m_byTarget;
    std::vector<Element*> m_freeElements;
    bool m_updating = false;
    size_t m_removedElements = 0; // still in m_elements, to be purged
};

} // namespace engine
