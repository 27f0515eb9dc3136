#pragma once

#include "engine/scene/Scene.h"

#include <cstdint>
#include <vector>

namespace engine {
class Sprite;
}

// What the desktop shows until the game's scenes exist: sprites bouncing, flipping, spinning and
// fading over a moving colour band. A tap drops another sprite; the back key quits.
class DemoScene : public engine::Scene {
public:
    // The seed places and launches the sprites.
    static DemoScene* create(uint32_t seed);
    bool init(uint32_t seed);
    void update(float dt) override;
    const char* getTypeName() const override { return "DemoScene"; }

private:
    struct Mover {
        engine::Sprite* sprite;
        engine::Vec2 velocity;
    };

    static constexpr size_t kMaxMovers = 200;

    DemoScene() = default;
    void addMover(engine::Vec2 position, engine::Vec2 velocity);

    engine::Node* m_band = nullptr;
    std::vector<Mover> m_movers;
    float m_time = 0;
};
