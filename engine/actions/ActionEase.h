#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action over the same duration with its progress reshaped by an easing curve.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    ActionEase* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ActionInterval* getInnerAction() const { return m_inner; }

protected:
    ActionEase() = default;
    // False (with a log line) when there is no action to ease.
    bool initWithAction(ActionInterval* action, const char* kind);
    // The curve: maps 0 to 0 and 1 to 1.
    virtual float ease(float t) const = 0;

    ActionInterval* m_inner = nullptr;
};

} // namespace engine
