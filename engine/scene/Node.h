#pragma once

#include "engine/actions/ActionManager.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/PoolAllocator.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scheduler.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;

// The scene-graph element. Position, anchor, content size, scale, clockwise rotation in degrees,
// visibility, tag, z-order; children draw in z-order with ties in the order they were added.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    // Lists of children come and go with the nodes and are copied while a tree enters or leaves: from
    // the small-object pool.
    using NodeList = std::vector<Node*, PoolAllocator<Node*>>;

    static Node* create();
    ~Node() override;
    virtual bool init();

    // Geometry
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return m_anchorPoint; }
    // Scenes and layers place their lower-left corner at their position whatever their anchor says.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }
    virtual void setContentSize(Size size);
    Size getContentSize() const { return m_contentSize; }
    void setScale(float scale) { setScaleX(scale); setScaleY(scale); }
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    virtual void setRotation(float degreesClockwise);
    float getRotation() const { return m_rotation; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }

    // Transforms
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // Content rectangle through the node-to-parent transform (flips do not change it).
    Rect getBoundingBox() const;

    // Colour and opacity. Cascading makes children multiply by this node's displayed values.
    virtual void setColor(Color3B color);
    Color3B getColor() const { return m_color; }
    Color3B getDisplayedColor() const { return m_displayedColor; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_opacity; }
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    void setCascadeColorEnabled(bool on);
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }

    // Hierarchy
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    Node* getChildByTag(int tag) const;
    const NodeList& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name);
    const std::string& getName() const;
    // Children sorted for drawing (z-order, ties in insertion order).
    const NodeList& getSortedChildren() const;

    // Lifecycle hooks, recursive over children, each reaching a node once, in this order. A child added
    // to a running parent catches up with it at once: it enters, and finishes its entry unless its scene
    // is still fading in (then it finishes with the scene); in a scene fading out it also starts its exit.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return m_stage != Stage::Off; }
    // Stops this node's actions and scheduled calls, and those of its children.
    virtual void cleanup();

    // Actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Scheduling: update(dt) every frame at a priority (lower runs first), or a keyed call-back.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0,
                  unsigned repeat = UINT32_MAX, float delay = 0);
    void scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Pauses this node's actions and scheduled calls (not its children's).
    void pause();
    void resume();

    // Drawing
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    virtual void draw(Renderer& renderer, const AffineTransform& transform);

    // A short name for summaries and logs ("Node", "Sprite", ...).
    virtual const char* getTypeName() const { return "Node"; }

protected:
    Node();
    void updateDisplayedColor(Color3B parentColor);
    void updateDisplayedOpacity(uint8_t parentOpacity);
    Color3B parentDisplayedColor() const;
    uint8_t parentDisplayedOpacity() const;
    // Tint with displayed opacity, for subclasses that draw.
    Color4B getDrawColor() const { return Color4B(m_displayedColor, m_displayedOpacity); }

private:
    friend class ActionManager;
    friend class Scheduler;

    // Where a node is in its lifecycle: the hooks it has had so far.
    enum class Stage : uint8_t { Off, Entering, Entered, Exiting };

    void insertChild(Node* child, int localZOrder, int tag);
    void catchUp(Node* child);
    // The child is already out of the child list; runs its exit hooks and lets it go.
    void detachChild(Node* child, bool cleanup);

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    int m_tag = INVALID_TAG;
    int m_localZOrder = 0;
    unsigned m_orderOfArrival = 0;

    bool m_visible = true;
    bool m_ignoreAnchor = false;
    Stage m_stage = Stage::Off;
    Color3B m_color, m_displayedColor;
    uint8_t m_opacity = 255, m_displayedOpacity = 255;
    bool m_cascadeColor = false, m_cascadeOpacity = false;
    mutable bool m_sortDirty = false;
    mutable bool m_childrenInOrder = true; // already in drawing order: no sorted copy

    std::unique_ptr<std::string> m_name; // most nodes have none
    Node* m_parent = nullptr;
    NodeList m_children;
    mutable std::unique_ptr<NodeList> m_sortedChildren; // only while the children are out of drawing order
    ActionManager::Element* m_actionElement = nullptr; // what it runs, while it runs anything
    Scheduler::Target* m_schedulerTarget = nullptr;    // what it has scheduled, while it has or is paused
};

} // namespace engine
