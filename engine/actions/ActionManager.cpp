#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/PoolAllocator.h"
#include "engine/base/PoolObject.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

// From the small-object pool, beside the node's actions that were made just before it.
struct ActionManager::Element : PoolObject {
    Node* target = nullptr;
    std::vector<Action*, PoolAllocator<Action*>> actions; // retained; null marks one removed while stepping
    bool paused = false;
    bool removed = false;
};

ActionManager::ActionManager()
{
    // Room for a screen's worth of nodes with actions from the start, so a frame that sets more of them
    // going than any before allocates nothing (their entries come from the pool).
    constexpr size_t kElements = 128;
    m_elements.reserve(kElements);
}

ActionManager::~ActionManager()
{
    removeAllActions();
    purgeRemovedElements();
}

ActionManager::Element* ActionManager::find(const Node* target)
{
    return target ? target->m_actionElement : nullptr;
}

void ActionManager::retire(Element* e)
{
    e->target->m_actionElement = nullptr;
    e->removed = true;
    ++m_removedElements;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target)
        return;
    Element* e = find(target);
    if (!e) {
        e = new Element();
        e->target = target;
        e->paused = paused;
        target->m_actionElement = e;
        m_elements.push_back(e);
    }
    action->retain();
    e->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action)
{
    if (!action)
        return;
    Element* e = find(action->getTarget());
    if (!e)
        return;
    const auto it = std::find(e->actions.begin(), e->actions.end(), action);
    if (it == e->actions.end())
        return;
    *it = nullptr;
    action->stop();
    action->release();
    if (!m_updating)
        e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Element* e = find(target);
    if (!e)
        return;
    for (Action* a : e->actions)
        if (a && a->getTag() == tag) {
            removeAction(a);
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Element* e = find(target);
    if (!e)
        return;
    for (Action*& a : e->actions) {
        if (!a)
            continue;
        Action* action = a;
        a = nullptr;
        action->stop();
        action->release();
    }
    retire(e);
    // Purged in bulk, once as many are removed as still run: stopping every node of a scene stays linear.
    if (!m_updating && 2 * m_removedElements > m_elements.size())
        purgeRemovedElements();
}

void ActionManager::removeAllActions()
{
    // Letting an action go may destroy a node, whose own clean-up marks its element and may purge the
    // list: then the walk starts again over what is left.
    for (size_t i = 0; i < m_elements.size();) {
        const size_t count = m_elements.size();
        if (!m_elements[i]->removed)
            removeAllActionsFromTarget(m_elements[i]->target);
        i = m_elements.size() == count ? i + 1 : 0;
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    if (const Element* e = find(target))
        for (Action* a : e->actions)
            if (a && a->getTag() == tag)
                return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const Element* e = find(target);
    return e ? size_t(std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a != nullptr; }))
             : 0;
}

void ActionManager::pauseTarget(Node* target)
{
    if (Element* e = find(target))
        e->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Element* e = find(target))
        e->paused = false;
}

void ActionManager::update(float dt)
{
    m_updating = true;
    // Actions added during this step (to new or existing targets) start stepping next frame.
    const size_t elementCount = m_elements.size();
    for (size_t i = 0; i < elementCount; ++i) {
        Element* e = m_elements[i];
        if (e->removed || e->paused)
            continue;
        // A call-back may remove the node, with clean-up: it lives until the frame ends, like every node
        // that leaves the tree.
        const size_t actionCount = e->actions.size();
        for (size_t j = 0; j < actionCount && !e->removed; ++j) {
            Action* action = e->actions[j];
            if (!action)
                continue;
            action->retain();
            action->step(dt);
            // The step may have removed it (stop by tag, stopAllActions, removal with clean-up).
            if (!e->removed && e->actions[j] == action && action->isDone()) {
                e->actions[j] = nullptr;
                action->stop();
                action->release();
            }
            action->release();
        }
        if (!e->removed) {
            e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
            if (e->actions.empty())
                retire(e);
        }
    }
    m_updating = false;
    purgeRemovedElements();
}

void ActionManager::purgeRemovedElements()
{
    if (m_removedElements == 0)
        return;
    size_t kept = 0;
    for (Element* e : m_elements) {
        if (e->removed)
            delete e;
        else
            m_elements[kept++] = e;
    }
    m_elements.resize(kept);
    m_removedElements = 0;
}

} // namespace engine
