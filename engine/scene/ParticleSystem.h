#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture;

// Emits, ages, moves and draws textured square particles around its position. The description is a
// property list (see PropertyList) holding one flat dict; every key may be left out:
//
//   textureFileName     string  particle image, via the search paths (none: nothing is drawn)
//   maxParticles        integer particles alive at once, 1..100000 (100)
//   duration            real    seconds of emission, -1 for ever (-1)
//   emissionRate        real    particles per second (maxParticles ÷ lifespan)
//   lifespan, lifespanVariance                  seconds (1, 0)
//   angle, angleVariance                        degrees, 0 = right, 90 = up (90, 0)
//   speed, speedVariance                        points per second (0, 0)
//   gravityX, gravityY                          points per second² (0, 0)
//   positionVarianceX, positionVarianceY        points around the position (0, 0)
//   startSize, startSizeVariance                points (16, 0)
//   endSize, endSizeVariance                    points (the start size, 0)
//   startColor, endColor                        <array> of four <real> r g b a, 0..1 (white; start)
//   startColorVariance, endColorVariance        the same (0 0 0 0)
//   startSpin, startSpinVariance                degrees clockwise (0, 0)
//   endSpin, endSpinVariance                    degrees clockwise (the start spin, 0)
//   additive            bool    add light instead of blending (false)
//
// A value with a variance v is value + v × a random number in -1..1. Particles live in this node's
// space, so they follow it. The pool is allocated once; nothing is allocated per frame. The random
// numbers come from the system's own generator, so one seed always gives the same particles.
class ParticleSystem : public Node {
public:
    // Starts emitting once it is in a running scene. Null (and one log line) when the description is
    // missing or malformed; a missing texture logs and the system runs without drawing.
    static ParticleSystem* create(const std::string& plistFile);

    // Starts over: no particles, emission from the beginning.
    void resetSystem();
    // Ends emission; the particles alive live out their lives.
    void stopSystem();
    bool isActive() const { return m_active; }
    size_t getParticleCount() const { return m_count; }
    size_t getTotalParticles() const { return m_particles.size(); }
    // Removes the system from its parent once emission has ended and the last particle died.
    void setAutoRemoveOnFinish(bool on) { m_autoRemoveOnFinish = on; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
    void setSeed(uint32_t seed);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    const char* getTypeName() const override { return "ParticleSystem"; }

private:
    struct Particle {
        Vec2 position, velocity;
        Color4F color, colorDelta;
        float size, sizeDelta;
        float rotation, rotationDelta;
        float timeToLive;
    };
    // A described quantity: value ± variance.
    struct Ranged {
        float value, variance;
    };
    struct RangedColor {
        Color4F value, variance;
    };

    ParticleSystem() = default;
    bool initWithFile(const std::string& plistFile);
    void emitParticle();
    float random(Ranged r);
    Color4F random(const RangedColor& c);

    std::vector<Particle> m_particles;
    size_t m_count = 0;
    RefPtr<Texture> m_texture;
    float m_duration = -1;
    float m_emissionRate = 0;
    Ranged m_lifespan{1, 0}, m_angle{90, 0}, m_speed{0, 0};
    Vec2 m_gravity, m_positionVariance;
    Ranged m_startSize{16, 0}, m_endSize{16, 0}, m_startSpin{0, 0}, m_endSpin{0, 0};
    RangedColor m_startColor{{1, 1, 1, 1}, {0, 0, 0, 0}}, m_endColor{{1, 1, 1, 1}, {0, 0, 0, 0}};
    bool m_additive = false;

    bool m_active = true;
    bool m_autoRemoveOnFinish = false;
    float m_elapsed = 0;
    float m_emitCounter = 0;
    uint32_t m_randomState = 0x2545f491;
};

} // namespace engine
