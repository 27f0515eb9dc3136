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
        FiniteTimeAction* const actions[] = {first, rest...};
        return create(actions, 1 + sizeof...(rest));
    }
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Spawn() = default;
    static Spawn* create(FiniteTimeAction* const* actions, size_t count);
};

} // namespace engine
