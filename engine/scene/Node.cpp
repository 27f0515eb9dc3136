/*
 * Runs the scene tree: placement, inherited colour and opacity, child ownership, lifecycle and
 * drawing. A parent holds a reference to each child, while m_parent is a plain pointer back.
 * Colour and opacity changes are pushed down the tree at once, but a change of draw order only
 * sets m_sortDirty and is settled when getSortedChildren is next called. The four enter and exit
 * hooks move m_stage from Off through Entering, Entered and Exiting back to Off, resuming and
 * pausing the node's actions and callbacks on the way.
 */
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
unsigned s_nextOrderOfArrival = 0;
}

Node* Node::create()
{
    auto* node = new Node();
    return autoreleased(node, node->init());
}

Node::Node() = default;

Node::~Node()
{
    // Callbacks such as the one in scheduleUpdateWithPriority capture a bare this, so everything
    // registered for the node has to go before its memory does.
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    for (Node* child : m_children) {
        // A child that someone else retains outlives this node and must not keep a pointer to it.
        child->m_parent = nullptr;
        child->release();
    }
}

bool Node::init()
{
    return true;
}

void Node::setPosition(Vec2 position)
{
    m_position = position;
}

void Node::setAnchorPoint(Vec2 anchor)
{
    m_anchorPoint = anchor;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    m_ignoreAnchor = ignore;
}

void Node::setContentSize(Size size)
{
    m_contentSize = size;
}

void Node::setScaleX(float sx)
{
    m_scaleX = sx;
}

void Node::setScaleY(float sy)
{
    m_scaleY = sy;
}

void Node::setRotation(float degreesClockwise)
{
    m_rotation = degreesClockwise;
}

AffineTransform Node::getNodeToParentTransform() const
{
    // The rightmost factor acts on a point first: anchor shift, scale, rotation, then position. A
    // 100 by 40 node at (200, 100) with anchor (0.5, 0.5) and no scale or rotation puts its
    // lower-left corner at (150, 80).
    AffineTransform t = AffineTransform::translation(m_position.x, m_position.y);
    if (m_rotation != 0)
        t = t * AffineTransform::rotation(m_rotation);
    if (m_scaleX != 1 || m_scaleY != 1)
        t = t * AffineTransform::scaling(m_scaleX, m_scaleY);
    // When the anchor is ignored, the position is that of the lower-left corner, which is also the
    // pivot for rotation and scale.
    if (!m_ignoreAnchor)
        t = t * AffineTransform::translation(-m_anchorPoint.x * m_contentSize.width,
                                             -m_anchorPoint.y * m_contentSize.height);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform is applied first and the
    // root's last.
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const
{
    // The box is in the parent's space and covers the node's own content size, not its children.
    return getNodeToParentTransform().apply(Rect(Vec2::ZERO, m_contentSize));
}

// Colour and opacity

Color3B Node::parentDisplayedColor() const
{
    // White is the neutral factor, so a missing parent or one that does not cascade leaves the
    // child's colour as it is.
    return m_parent && m_parent->m_cascadeColor ? m_parent->m_displayedColor : Color3B::WHITE;
}

uint8_t Node::parentDisplayedOpacity() const
{
    return m_parent && m_parent->m_cascadeOpacity ? m_parent->m_displayedOpacity : 255;
}

void Node::setColor(Color3B color)
{
    m_color = color;
    updateDisplayedColor(parentDisplayedColor());
}

void Node::setOpacity(uint8_t opacity)
{
    m_opacity = opacity;
    updateDisplayedOpacity(parentDisplayedOpacity());
}

void Node::updateDisplayedColor(Color3B parentColor)
{
    // Products are computed as int and scaled back to 0..255, rounding down: 128 under 128 gives
    // 16384 / 255 = 64, and 255 leaves the other factor unchanged.
    m_displayedColor = Color3B(uint8_t(m_color.r * parentColor.r / 255), uint8_t(m_color.g * parentColor.g / 255),
                               uint8_t(m_color.b * parentColor.b / 255));
    // Children are visited even when nothing cascades, so that switching the cascade off clears
    // the tint they had inherited.
    const Color3B passed = m_cascadeColor ? m_displayedColor : Color3B::WHITE;
    for (Node* child : m_children)
        child->updateDisplayedColor(passed);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity)
{
    m_displayedOpacity = uint8_t(m_opacity * parentOpacity / 255);
    const uint8_t passed = m_cascadeOpacity ? m_displayedOpacity : 255;
    for (Node* child : m_children)
        child->updateDisplayedOpacity(passed);
}

void Node::setCascadeColorEnabled(bool on)
{
    m_cascadeColor = on;
    updateDisplayedColor(parentDisplayedColor());
}

void Node::setCascadeOpacityEnabled(bool on)
{
    m_cascadeOpacity = on;
    updateDisplayedOpacity(parentDisplayedOpacity());
}

// Hierarchy

void Node::addChild(Node* child)
{
    // Arguments are evaluated before the called overload can test for null, hence the checks here.
    addChild(child, child ? child->m_localZOrder : 0, child ? child->m_tag : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder)
{
    addChild(child, localZOrder, child ? child->m_tag : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    // A child that already has a parent is ignored, not moved; it must be removed from the old one
    // first.
    if (!child || child->m_parent || child == this)
        return;
    insertChild(child, localZOrder, tag);
}

void Node::insertChild(Node* child, int localZOrder, int tag)
{
    // This reference is given up in detachChild or in the destructor.
    child->retain();
    child->m_tag = tag;
    child->m_localZOrder = localZOrder;
    // Breaks ties between equal z-orders. A child that is removed and added again gets a new
    // number and is drawn above its equals.
    child->m_orderOfArrival = ++s_nextOrderOfArrival;
    child->m_parent = this;
    m_children.push_back(child);
    m_sortDirty = true;
    // The colour setters only push downwards from the changed node, so a new child has to pick up
    // the parent's current values here.
    child->updateDisplayedColor(m_cascadeColor ? m_displayedColor : Color3B::WHITE);
    child->updateDisplayedOpacity(m_cascadeOpacity ? m_displayedOpacity : 255);
    catchUp(child);
}

// Each hook may change the tree, so every step checks again that the child is still here and behind.
void Node::catchUp(Node* child)
{
    // Brings a new child up to its parent's stage: under an Entering parent it gets onEnter only,
    // under an Entered one also onEnterTransitionDidFinish, and under an Exiting one
    // onExitTransitionDidStart as well. Its onExit then comes with the parent's.
    if (m_stage != Stage::Off && child->m_stage == Stage::Off)
        child->onEnter();
    if ((m_stage == Stage::Entered || m_stage == Stage::Exiting) && child->m_parent == this &&
        child->m_stage == Stage::Entering)
        child->onEnterTransitionDidFinish();
    if (m_stage == Stage::Exiting && child->m_parent == this && child->m_stage == Stage::Entered)
        child->onExitTransitionDidStart();
}

void Node::setName(const std::string& name)
{
    if (name.empty())
        m_name.reset();
    else
        m_name = std::make_unique<std::string>(name);
}

const std::string& Node::getName() const
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return m_name ? *m_name : none;
}

Node* Node::getChildByTag(int tag) const
{
    // Looks at direct children only; among duplicate tags the one earliest in the list is
    // returned.
    for (Node* child : m_children)
        if (child->m_tag == tag)
            return child;
    return nullptr;
}

// The child leaves the list before its exit hooks run, so the hooks may add or remove any child (this
// one included) and the list stays whole. The parent's hold goes through the autorelease pool: code
// running on behalf of the child, or of a node below it, may have removed it, and nothing is destroyed
// before the frame ends.
void Node::removeChild(Node* child, bool cleanup)
{
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    m_children.erase(it);
    m_sortDirty = true;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

// Takes the children there are now; one that an exit hook adds stays.
void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    NodeList leaving;
    // With the list already empty, a hook that calls removeChild on a departing sibling finds
    // nothing, so no child is detached twice.
    leaving.swap(m_children);
    m_sortDirty = true;
    for (auto it = leaving.rbegin(); it != leaving.rend(); ++it)
        detachChild(*it, cleanup);
}

void Node::detachChild(Node* child, bool cleanup)
{
    if (child->isRunning()) {
        // The hooks run while m_parent is still set, so they can reach the parent.
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the actions and callbacks stay registered, paused by onExit, and resume if
    // the child enters a scene again.
    if (cleanup)
        child->cleanup();
    child->m_parent = nullptr;
    // Hands the reference taken in insertChild to the pool, so there is no matching release here.
    child->autorelease();
}

void Node::reorderChild(Node* child, int localZOrder)
{
    if (child && child->m_parent == this)
        child->setLocalZOrder(localZOrder);
}

void Node::setLocalZOrder(int z)
{
    if (m_localZOrder == z)
        return;
    // The arrival number is kept, so among its new equals the node is placed by when it was added.
    m_localZOrder = z;
    if (m_parent)
        m_parent->m_sortDirty = true;
}

const Node::NodeList& Node::getSortedChildren() const
{
    if (m_sortDirty) {
        // Arrival numbers differ between siblings, so the order does not depend on std::sort being
        // stable. A child at z 1 added before one at z 0 fails the sorted check and leads to a
        // separate sorted copy; m_children itself keeps the order of adding.
        const auto drawsBefore = [](const Node* a, const Node* b) {
            return a->m_localZOrder != b->m_localZOrder ? a->m_localZOrder < b->m_localZOrder
                                                        : a->m_orderOfArrival < b->m_orderOfArrival;
        };
        // Children added in turn at one z-order, the usual case, are drawn straight from their list.
        m_childrenInOrder = std::is_sorted(m_children.begin(), m_children.end(), drawsBefore);
        if (m_childrenInOrder) {
            m_sortedChildren.reset();
        } else {
            if (!m_sortedChildren)
                m_sortedChildren = std::make_unique<NodeList>();
            *m_sortedChildren = m_children;
            std::sort(m_sortedChildren->begin(), m_sortedChildren->end(), drawsBefore);
        }
        m_sortDirty = false;
    }
    return m_childrenInOrder ? m_children : *m_sortedChildren;
}

// Lifecycle

void Node::onEnter()
{
    // The stage is set before any child is visited, so a child added by a hook, and thus absent
    // from the snapshot, is entered through catchUp instead.
    m_stage = Stage::Entering;
    resume();
    // Children may remove siblings from their hooks; walk a retained snapshot.
    const NodeList children = m_children;
    for (Node* child : children)
        child->retain();
    for (Node* child : children) {
        // An earlier sibling's hook may have removed this child, or it may have been entered
        // already.
        if (child->m_parent == this && child->m_stage == Stage::Off)
            child->onEnter();
        child->release();
    }
}

void Node::onEnterTransitionDidFinish()
{
    m_stage = Stage::Entered;
    const NodeList children = m_children;
    for (Node* child : children)
        child->retain();
    for (Node* child : children) {
        if (child->m_parent == this && child->m_stage == Stage::Entering)
            child->onEnterTransitionDidFinish();
        child->release();
    }
}

void Node::onExitTransitionDidStart()
{
    m_stage = Stage::Exiting;
    const NodeList children = m_children;
    for (Node* child : children)
        child->retain();
    for (Node* child : children) {
        // A child still Entering is included, since the exit can start before the enter transition
        // has finished.
        if (child->m_parent == this && (child->m_stage == Stage::Entering || child->m_stage == Stage::Entered))
            child->onExitTransitionDidStart();
        child->release();
    }
}

void Node::onExit()
{
    pause();
    // Being Off before the walk means that a child added by an exit hook is not entered.
    m_stage = Stage::Off;
    const NodeList children = m_children;
    for (Node* child : children)
        child->retain();
    for (Node* child : children) {
        if (child->m_parent == this && child->m_stage != Stage::Off)
            child->onExit();
        child->release();
    }
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    // Goes through the whole subtree, whether or not it is running.
    for (Node* child : m_children)
        child->cleanup();
}

// Actions

Action* Node::runAction(Action* action)
{
    // An action given to a node that is not running is added paused, and the resume in onEnter
    // starts it. A null action is just returned.
    if (action)
        Director::getInstance()->getActionManager()->addAction(action, this, !isRunning());
    return action;
}

void Node::stopAllActions()
{
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const
{
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// Scheduling

void Node::scheduleUpdateWithPriority(int priority)
{
    Director::getInstance()->getScheduler()->scheduleUpdate(this, priority, !isRunning(),
                                                            [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate()
{
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval, unsigned repeat,
                    float delay)
{
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, key, interval, repeat, delay,
                                                      !isRunning());
}

void Node::scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay)
{
    schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key)
{
    Director::getInstance()->getScheduler()->unschedule(key, this);
}

void Node::unscheduleAllCallbacks()
{
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const
{
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::pause()
{
    // Affects this node alone; in the lifecycle, children are paused and resumed by their own
    // onExit and onEnter.
    Director* director = Director::getInstance();
    director->getScheduler()->pauseTarget(this);
    director->getActionManager()->pauseTarget(this);
}

void Node::resume()
{
    Director* director = Director::getInstance();
    director->getScheduler()->resumeTarget(this);
    director->getActionManager()->resumeTarget(this);
}

// Drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform)
{
    if (!m_visible)
        return;
    // The parent's transform comes in ready-made, so drawing does not climb to the root for each
    // node as getNodeToWorldTransform does.
    const AffineTransform transform = parentTransform * getNodeToParentTransform();
    const NodeList& children = getSortedChildren();
    size_t i = 0;
    // Children with negative z-order are drawn behind the node and the rest in front: for z-orders
    // -1, 0 and 2 the first is visited, then the node draws, then the other two. The second loop
    // carries on from the same index, which relies on the list being sorted.
    for (; i < children.size() && children[i]->m_localZOrder < 0; ++i)
        children[i]->visit(renderer, transform);
    draw(renderer, transform);
    for (; i < children.size(); ++i)
        children[i]->visit(renderer, transform);
}

void Node::draw(Renderer&, const AffineTransform&) {}

} // namespace engine
