#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

#include <cstdint>
#include <map>
#include <vector>

class TouchDelegate;
class TouchPoint;

// The transparent layer over the playfield that hears the player's touches during a run and passes
// them on to its delegate: where a touch goes down, moves and comes up, which half of the screen is
// held and how far the finger moved. Before the run, the first touch that comes up starts it.
//
// It listens one touch at a time. Switched to all-at-once, it keeps a marker for every finger that
// is down and reports the most recent finger.
class InputLayer : public engine::Layer
{
public:
    enum TouchStatus : int32_t
    {
        TOUCH_STATUS_NONE = 1,
        TOUCH_STATUS_LEFT = 2,
        TOUCH_STATUS_RIGHT = 4,
    };

    // The fingers' markers are drawn at this order.
    static constexpr int kTouchPointZOrder = 1;

    static InputLayer* create();
    bool init() override;
    const char* getTypeName() const override { return "InputLayer"; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchesBegan(const std::vector<engine::Touch>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch>& touches) override;

    // Not owned; null skips every report.
    virtual TouchDelegate* getTouchDelegate() const;
    virtual void setTouchDelegate(TouchDelegate* delegate);

    TouchStatus getTouchStatus() const { return m_touchStatus; }
    // The start tap was handled and the run is going on.
    bool isInGame() const;
    // Which half is held (none when not touching): reported every time, as a change only when it is one.
    void setTouchStatus(engine::Vec2 position, bool touching);
    // Reports the movement since the previous call; the very first one reports none.
    void setTouchMoved(engine::Vec2 position);
    // Lets go of every finger held, as if each came up: switching touches off (a pause) takes the
    // listener away, so their releases would never arrive and the controls would stay pressed.
    void endTouches();

    // The fingers down while listening all at once, shared by every input layer and emptied when a
    // new one is made: their markers by touch id, and the ids in the order they went down.
    static const std::map<int, engine::RefPtr<TouchPoint>>& getTouchPoints();
    static const std::vector<int>& getTouchIds();
    // Yellow, blue, green, red, magenta for ids 0 to 4, and round again for higher ids.
    static engine::Color3B touchColorForId(int id);

protected:
    InputLayer();

private:
    // The first touch that comes up before the run starts it, once per layer.
    void handleStartTap();

    bool m_startTapped = false;
    TouchStatus m_touchStatus = TOUCH_STATUS_NONE;
    engine::Vec2 m_lastTouchPos;
    TouchDelegate* m_touchDelegate = nullptr;
};
