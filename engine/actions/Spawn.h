#pragma once

#include "engine/actions/ActionGroup.h"

namespace engine {

// Runs actions side by side; it lasts as long as the longest of them.
class Spawn : public ActionGroup {
public:
    // create(a, b, c), create({a, b, c}) or create(list)
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    static Spawn* create(FiniteTimeAction* first, Actions*... rest)
    {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Spawn() = default;
};

} // namespace engine
