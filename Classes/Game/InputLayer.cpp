/*
 * Turns raw touches into delegate calls, in two listening modes that meet in setTouchStatus and
 * setTouchMoved. A touch is first sorted by isInGame: outside a run it is dropped, except that a
 * release goes to handleStartTap. In a run the delegate hears the touch itself first, then the
 * half of the screen held, then any movement. The all-at-once handlers go through two static
 * collections, markers by id and ids in order of arrival, which have to be changed together
 * because the last id is the key to the marker that gets reported.
 */
#include "Classes/Game/InputLayer.h"

#include "Classes/Game/TouchDelegate.h"
#include "Classes/Game/TouchPoint.h"
#include "Classes/GameScene.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

constexpr std::array<engine::Color3B, 5> kTouchColors = {{
    {255, 255, 0}, // yellow
    {0, 0, 255},   // blue
    {0, 255, 0},   // green
    {255, 0, 0},   // red
    {255, 0, 255}, // magenta
}};

// The fingers down while listening all at once. Never destroyed, so no marker outlives the engine
// at exit.
std::map<int, engine::RefPtr<TouchPoint>>& touchPoints()
{
    static auto* points = new std::map<int, engine::RefPtr<TouchPoint>>();
    return *points;
}

// Order of arrival, which the map cannot give because it sorts by id. The last entry names the
// reported finger.
std::vector<int>& touchIds()
{
    static auto* ids = new std::vector<int>();
    return *ids;
}

// The marker of the most recent finger, or null.
TouchPoint* reportedTouchPoint()
{
    if (touchIds().empty())
        return nullptr;
    const auto found = touchPoints().find(touchIds().back());
    // An id without a marker counts as no finger, so callers have a single null check for both
    // cases.
    return found == touchPoints().end() ? nullptr : found->second.get();
}

} // namespace

// The collections are static and outlast a layer. Without this, a finger held when the previous
// layer went away would be reported as held on the new one.
InputLayer::InputLayer()
{
    touchPoints().clear();
    touchIds().clear();
}

InputLayer* InputLayer::create()
{
    auto* layer = new InputLayer();
    return engine::autoreleased(layer, layer->init());
}

bool InputLayer::init()
{
    if (!engine::Layer::init())
        return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    m_startTapped = false;
    m_touchStatus = TOUCH_STATUS_NONE;
    m_lastTouchPos = engine::Vec2();
    m_touchDelegate = nullptr;
    return true;
}

TouchDelegate* InputLayer::getTouchDelegate() const
{
    return m_touchDelegate;
}

void InputLayer::setTouchDelegate(TouchDelegate* delegate)
{
    m_touchDelegate = delegate;
}

// Needs the tap on this very layer as well as the scene's two flags, so a layer that has not had
// its start tap reports nothing. After game over it turns false again, and later touches are
// ignored.
bool InputLayer::isInGame() const
{
    const GameScene* scene = GameScene::sharedGameScene();
    return m_startTapped && scene && scene->getIsGameStart() && !scene->getIsGameOver();
}

// The middle belongs to the left: on a screen 640 wide, x = 320 is left and x = 321 is right. When
// touching is false the position plays no part.
void InputLayer::setTouchStatus(engine::Vec2 position, bool touching)
{
    TouchStatus status = TOUCH_STATUS_NONE;
    if (touching)
        status = position.x <= 0.5f * engine::Director::getInstance()->getWinSize().width ? TOUCH_STATUS_LEFT
                                                                                         : TOUCH_STATUS_RIGHT;
    if (m_touchDelegate)
        m_touchDelegate->setTouchStatus(status);
    if (status == m_touchStatus)
        return;
    // Stored before the delegate hears of the change, so a delegate that asks getTouchStatus gets
    // the new half.
    m_touchStatus = status;
    if (m_touchDelegate)
        m_touchDelegate->changeTouchStatus(status);
}

// After a call with (100, 50), one with (110, 45) reports (10, -5).
void InputLayer::setTouchMoved(engine::Vec2 position)
{
    // Nothing has moved before: no previous place to measure from.
    const bool first = m_lastTouchPos.x == 0 && m_lastTouchPos.y == 0;
    const engine::Vec2 delta = first ? engine::Vec2() : position - m_lastTouchPos;
    m_lastTouchPos = position;
    if (m_touchDelegate)
        m_touchDelegate->changeTouchMoved(delta);
}

void InputLayer::handleStartTap()
{
    GameScene* scene = GameScene::sharedGameScene();
    // With no scene the flag stays false, so a later tap can still start the run. After the run is
    // over the flag is still true, which keeps a release from starting it again.
    if (m_startTapped || !scene)
        return;
    // Set before the scene is called, so a second call arriving during gameStart returns at once.
    m_startTapped = true;
    scene->gameStart();
}

bool InputLayer::onTouchBegan(const engine::Touch& touch)
{
    if (isInGame()) {
        if (m_touchDelegate)
            m_touchDelegate->touchBegan(touch.getLocation());
        setTouchStatus(touch.getLocation(), true);
    }
    // Claimed either way, so its end comes here too: that is the start tap.
    return true;
}

void InputLayer::onTouchMoved(const engine::Touch& touch)
{
    if (!isInGame())
        return;
    if (m_touchDelegate)
        m_touchDelegate->touchMoved(touch.getLocation());
    setTouchStatus(touch.getLocation(), true);
    setTouchMoved(touch.getLocation());
}

void InputLayer::onTouchEnded(const engine::Touch& touch)
{
    if (!isInGame()) {
        handleStartTap();
        return;
    }
    if (m_touchDelegate)
        m_touchDelegate->touchEnded(touch.getLocation());
    setTouchStatus(touch.getLocation(), false);
}

// Stores a marker for each new finger first and reports once afterwards. With several fingers in
// one event, the last in the list becomes the reported one.
void InputLayer::onTouchesBegan(const std::vector<engine::Touch>& touches)
{
    if (!isInGame())
        return;
    if (m_touchDelegate)
        m_touchDelegate->touchesBegan(touches);
    for (const engine::Touch& touch : touches) {
        TouchPoint* marker = TouchPoint::touchPointWithParent(this);
        if (!marker)
            continue;
        marker->setTouchPos(touch.getLocation());
        marker->setTouchColor(touchColorForId(touch.getId()));
        addChild(marker, kTouchPointZOrder);
        // The map's reference keeps the marker usable through touchPoints even once it has left
        // the layer's children.
        touchPoints()[touch.getId()] = engine::RefPtr<TouchPoint>(marker);
        touchIds().push_back(touch.getId());
    }
    if (const TouchPoint* reported = reportedTouchPoint()) {
        const engine::Vec2 p = reported->getTouchPos();
        if (m_touchDelegate)
            m_touchDelegate->touchBegan(p);
        engine::logDebug("%s position:%lf, %lf", __func__, double(p.x), double(p.y));
        setTouchStatus(p, true);
    }
}

void InputLayer::onTouchesMoved(const std::vector<engine::Touch>& touches)
{
    if (!isInGame())
        return;
    if (m_touchDelegate)
        m_touchDelegate->touchesMoved(touches);
    for (const engine::Touch& touch : touches) {
        const auto found = touchPoints().find(touch.getId());
        // A finger that went down before the run has no marker, so its movement is skipped here.
        if (found != touchPoints().end())
            found->second->setTouchPos(touch.getLocation());
    }
    // Reports the most recent finger even when a different one moved, so an older finger cannot
    // take over the controls while a newer one is down.
    if (const TouchPoint* reported = reportedTouchPoint()) {
        const engine::Vec2 p = reported->getTouchPos();
        if (m_touchDelegate)
            m_touchDelegate->touchMoved(p);
        setTouchStatus(p, true);
        setTouchMoved(p);
    }
}

// Lifting a finger ends the touch for the delegate only when no other marker is left. With ids 3,
// 5, 7 down, lifting 7 makes 5 the reported finger, announced by a fresh touchBegan at its place,
// with no touchEnded for 7.
void InputLayer::onTouchesEnded(const std::vector<engine::Touch>& touches)
{
    if (!isInGame()) {
        handleStartTap();
        return;
    }
    if (m_touchDelegate)
        m_touchDelegate->touchesEnded(touches);
    // Read before the loop, which removes lifted ids and so changes which one is last.
    const int reportedId = touchIds().empty() ? -1 : touchIds().back();
    engine::Vec2 endPos;
    for (const engine::Touch& touch : touches) {
        const auto found = touchPoints().find(touch.getId());
        if (found == touchPoints().end())
            continue;
        // Taken from the marker while it still exists: the place last recorded for the finger, not
        // the one in the release event.
        if (touch.getId() == reportedId)
            endPos = found->second->getTouchPos();
        // Taken off the layer before the erase, which drops the map's reference and makes the
        // iterator invalid.
        found->second->removeFromParent();
        touchPoints().erase(found);
        std::vector<int>& ids = touchIds();
        ids.erase(std::remove(ids.begin(), ids.end(), touch.getId()), ids.end());
    }
    if (touchPoints().empty())
        touchIds().clear();

    if (const TouchPoint* still = reportedTouchPoint()) {
        // Another finger is still down: it becomes the reported one.
        const engine::Vec2 p = still->getTouchPos();
        if (m_touchDelegate)
            m_touchDelegate->touchBegan(p);
        setTouchStatus(p, true);
        return;
    }
    if (m_touchDelegate)
        m_touchDelegate->touchEnded(endPos);
    setTouchStatus(endPos, false);
}

void InputLayer::endTouches()
{
    // Either test alone would miss a case: one touch at a time leaves no markers, so there only
    // the status shows that something is held.
    if (m_touchStatus == TOUCH_STATUS_NONE && touchPoints().empty())
        return;
    const TouchPoint* reported = reportedTouchPoint();
    // Copied out before the collections are emptied, since the marker may go with them. Without a
    // marker the end is reported at (0, 0).
    const engine::Vec2 endPos = reported ? reported->getTouchPos() : engine::Vec2();
    for (const auto& point : touchPoints())
        point.second->removeFromParent();
    touchPoints().clear();
    touchIds().clear();
    if (m_touchDelegate)
        m_touchDelegate->touchEnded(endPos);
    setTouchStatus(endPos, false);
}

const std::map<int, engine::RefPtr<TouchPoint>>& InputLayer::getTouchPoints()
{
    return touchPoints();
}

const std::vector<int>& InputLayer::getTouchIds()
{
    return touchIds();
}

engine::Color3B InputLayer::touchColorForId(int id)
{
    const int count = int(kTouchColors.size());
    // The remainder of a negative number is negative in C++, so the count is added before the
    // second remainder. Id 7 gives 2, green; id -1 gives -1 + 5 = 4, magenta.
    return kTouchColors[size_t((id % count + count) % count)];
}
