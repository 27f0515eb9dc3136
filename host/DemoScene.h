#pragma once

#include "engine/scene/Scene.h"

#include <cstdint>
#include <string>

namespace engine {
class Label;
class Sprite;
}

// What the desktop shows until the game's scenes exist: the game's art on the engine. The fighter runs
// along the bottom floor, the jump and spin buttons steer it, two enemies patrol the floors above,
// confetti falls and the title music loops. Each jump adds one to the floor counter; nothing is scored
// and nothing can be lost. The back key quits.
class DemoScene : public engine::Scene {
public:
    // The seed picks the two enemies and scatters the confetti. Null when the game's atlas is missing.
    static DemoScene* create(uint32_t seed);
    bool init(uint32_t seed);
    void onEnter() override;
    const char* getTypeName() const override { return "DemoScene"; }

private:
    DemoScene() = default;
    void addScenery();
    void addFighter();
    void addEnemy(int kind, int floor, bool underneath, float secondsPerLap);
    void addControls();
    void addSigns();
    void addConfetti(uint32_t seed);
    void runFighter();
    void jump();
    void spin();
    // The centre line of floor 0 (bottom) to 2.
    float floorY(int floor) const;
    // The centre of a character on top of the floor or upside down beneath it.
    float faceY(const engine::Sprite* who, int floor, bool underneath) const;

    engine::Sprite* m_fighter = nullptr;
    engine::Label* m_counter = nullptr;
    float m_floorThickness = 0;
    int m_jumps = 0;
};
