#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of every timed or instant action. The action manager steps running actions once per frame.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const;
    // Advances by dt seconds of frame time.
    virtual void step(float dt);
    // Applies progress t in 0..1.
    virtual void update(float t);

    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;
    // The tag first: it fills the reference count's word, so an action's header is 24 bytes.
    int m_tag = INVALID_TAG;
    Node* m_target = nullptr;
};

// An action with a duration in seconds (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    FiniteTimeAction* clone() const override = 0;

protected:
    float m_duration = 0;
};

} // namespace engine
