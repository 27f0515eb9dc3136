#pragma once

#include "engine/actions/ActionGroup.h"

#include <cstdint>

namespace engine {

// Runs actions one after another. An action that ends mid-frame hands the rest of the frame to
// the next one, so the steps keep their timing whatever the frame rate.
class Sequence : public ActionGroup {
public:
    // create(a, b, c), create({a, b, c}) or create(list)
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    static Sequence* create(FiniteTimeAction* first, Actions*... rest)
    {
        FiniteTimeAction* const actions[] = {first, rest...};
        return create(actions, 1 + sizeof...(rest));
    }
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Sequence() = default;
    static Sequence* create(FiniteTimeAction* const* actions, size_t count);

    uint32_t m_current = 0; // the action running now, or the count when all are done
    bool m_currentStarted = false;
    double m_currentStart = 0; // when it began, in seconds from the start of the sequence
};

} // namespace engine
