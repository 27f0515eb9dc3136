#pragma once

#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {

// A window-sized grouping node whose position is its lower-left corner. It can hear touches and keys
// through its own handlers: switching touches or the keypad on binds one listener to the layer at
// scene-graph priority, switching it off removes it, and the listener goes with the layer.
class Layer : public Node {
public:
    enum class TouchMode { OneByOne, AllAtOnce };

    static Layer* create();
    bool init() override;
    const char* getTypeName() const override { return "Layer"; }

    // Setting the current value does nothing.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return bool(m_touchListener); }
    // Chosen before the switch; changing it while touches are on re-registers in the new mode.
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return m_touchMode; }
    // One by one, a claimed touch is hidden from the listeners below; on by default.
    void setSwallowsTouches(bool swallow);
    bool isSwallowsTouches() const { return m_swallowsTouches; }

    // One by one: onTouchBegan returns whether the layer claims the touch; only a claimed touch moves,
    // ends or is cancelled.
    virtual bool onTouchBegan(const Touch& touch);
    virtual void onTouchMoved(const Touch& touch);
    virtual void onTouchEnded(const Touch& touch);
    virtual void onTouchCancelled(const Touch& touch);
    // All at once.
    virtual void onTouchesBegan(const std::vector<Touch>& touches);
    virtual void onTouchesMoved(const std::vector<Touch>& touches);
    virtual void onTouchesEnded(const std::vector<Touch>& touches);
    virtual void onTouchesCancelled(const std::vector<Touch>& touches);

    // Key releases (the back key is KeyCode::Back) reach onKeyReleased while this is on.
    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return bool(m_keyListener); }
    virtual void onKeyReleased(KeyCode key);

protected:
    Layer() = default;

private:
    void listenToTouches();
    void stopListening(RefPtr<EventListener>& listener);

    RefPtr<EventListener> m_touchListener;
    RefPtr<EventListener> m_keyListener;
    TouchMode m_touchMode = TouchMode::OneByOne;
    bool m_swallowsTouches = true;
};

} // namespace engine
