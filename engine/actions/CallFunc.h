#pragma once

#include "engine/actions/ActionInstant.h"

#include <functional>

namespace engine {

// Calls a function once, optionally with the node running the action. The function may stop the
// action or remove the node with clean-up; the node stays alive until the step ends.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);
    static CallFunc* create(std::function<void(Node*)> callback);
    CallFunc* clone() const override;
    void update(float t) override;

private:
    CallFunc() = default;
    // One of the two is set; each kept as given, since wrapping one in the other would allocate.
    std::function<void()> m_call;
    std::function<void(Node*)> m_callWithNode;
};

} // namespace engine
