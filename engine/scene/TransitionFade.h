#pragma once

#include "engine/scene/Scene.h"

namespace engine {

// Replaces the running scene through black: the outgoing scene fades out over the first half of the
// duration, the incoming one fades in over the second. The incoming scene enters when the transition
// starts and finishes its entry when it ends; the outgoing one exits then and is released.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* incoming, Color3B color = Color3B::BLACK);
    ~TransitionFade() override;

    Scene* getInScene() const { return m_in; }
    float getDuration() const { return m_duration; }
    const char* getTypeName() const override { return "TransitionFade"; }

    // Called by the director when it runs this transition.
    void start(Scene* outgoing);
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
    // Hands over to the incoming scene now. The director calls it when the transition is itself
    // replaced, so both scenes still get their exit and entry hooks.
    void finish();

private:
    TransitionFade() = default;

    Scene* m_in = nullptr;
    Scene* m_out = nullptr;
    Color3B m_color;
    float m_duration = 0;
    double m_elapsed = 0;
    bool m_finished = false;
};

} // namespace engine
