#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs actions on their target nodes. Stepped once per frame by the director, before the scheduler.
// A step may stop any action, its own included, and remove its node or an ancestor: what leaves the
// tree lives until the frame ends. A node with actions points at its own entry, so finding what a node
// runs costs nothing, and entries are walked in the order nodes got their first action.
class ActionManager {
public:
    struct Element;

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
    static Element* find(const Node* target);
    // Marks the element removed and unlinks it from its node: it leaves the list in the next purge.
    void retire(Element* e);
    void purgeRemovedElements();

    std::vector<Element*> m_elements; // in order of first action added
    bool m_updating = false;
    size_t m_removedElements = 0; // still in m_elements, to be purged
};

} // namespace engine
