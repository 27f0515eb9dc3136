/*
 * Reads a particle description into ranged parameters, then emits, ages and draws particles from a
 * pool sized once at load. The first m_count slots of m_particles are alive and the rest are
 * spare, so update() and draw() walk just that front part. update() ages what is alive before it
 * emits, and draw() only reads the result. The random quantities all advance one m_randomState, so
 * the order of the draws is part of what a seed means.
 */
#include "engine/scene/ParticleSystem.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/PrintableText.h"
#include "engine/base/PropertyList.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

namespace {

constexpr double kMaxParticles = 100000;
constexpr float kRadiansPerDegree = 3.14159265f / 180;

// An <array> of four numbers r g b a; the fallback when the key is absent.
Color4F readColor(const PropertyList& dict, const std::string& key, Color4F fallback, std::string& problem)
{
    const PropertyList* value = dict.find(key);
    if (!value)
        return fallback;
    const std::vector<PropertyList>& items = value->getItems();
    float channels[4] = {};
    // An entry that is not a number becomes NaN, and NaN survives the sum below, so one test
    // catches a bad entry in any channel. With a count other than four the loop does not run.
    for (size_t i = 0; i < 4 && items.size() == 4; ++i)
        channels[i] = float(items[i].getNumber().value_or(NAN));
    if (items.size() != 4 || std::isnan(channels[0] + channels[1] + channels[2] + channels[3])) {
        // An earlier problem is kept, so a later bad colour does not replace it in the log.
        if (problem.empty())
            problem = "'" + key + "' is not an array of four numbers";
        return fallback;
    }
    return Color4F(channels[0], channels[1], channels[2], channels[3]);
}

float clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    auto* system = new ParticleSystem();
    return autoreleased(system, system->initWithFile(plistFile));
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    if (!Node::init())
        return false;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plistFile);
    if (path.empty()) {
        log("particle description %s not found in the resource search paths", plistFile.c_str());
        return false;
    }
    std::string problem;
    const std::optional<PropertyList> description = PropertyList::read(path, problem);
    if (description && description->getType() != PropertyList::Type::Dict)
        problem = "the top-level value is not a dict";
    if (!problem.empty()) {
        log("particle description %s is malformed: %s", plistFile.c_str(), problem.c_str());
        return false;
    }
    const PropertyList& d = *description;
    // The readers share one problem string, so reading carries on past a bad value and the outcome
    // is tested once, before the pool is sized.
    auto number = [&](const char* key, double fallback) { return float(d.getNumber(key, fallback, problem)); };
    const double maxParticles = d.getNumber("maxParticles", 100, problem);
    m_duration = number("duration", -1);
    m_lifespan = {number("lifespan", 1), number("lifespanVariance", 0)};
    // Needs the lifespan from the line above: 100 particles living 2 seconds give 50 per second,
    // about what keeps the pool full. A lifespan of zero or less gives rate 0 instead of a
    // division by it.
    m_emissionRate = number("emissionRate", m_lifespan.value > 0 ? maxParticles / m_lifespan.value : 0);
    m_angle = {number("angle", 90), number("angleVariance", 0)};
    m_speed = {number("speed", 0), number("speedVariance", 0)};
    m_gravity = Vec2(number("gravityX", 0), number("gravityY", 0));
    m_positionVariance = Vec2(number("positionVarianceX", 0), number("positionVarianceY", 0));
    m_startSize = {number("startSize", 16), number("startSizeVariance", 0)};
    // Falls back to the start size already read, so without an endSize key or any variance a
    // particle keeps its size for life. Spin and colour do the same.
    m_endSize = {number("endSize", m_startSize.value), number("endSizeVariance", 0)};
    m_startSpin = {number("startSpin", 0), number("startSpinVariance", 0)};
    m_endSpin = {number("endSpin", m_startSpin.value), number("endSpinVariance", 0)};
    const Color4F noVariance(0, 0, 0, 0);
    m_startColor = {readColor(d, "startColor", Color4F(), problem),
                    readColor(d, "startColorVariance", noVariance, problem)};
    m_endColor = {readColor(d, "endColor", m_startColor.value, problem),
                  readColor(d, "endColorVariance", noVariance, problem)};
    m_additive = d.getBool("additive", false, problem);
    const std::string textureFile = d.getString("textureFileName", "", problem);
    // Checked while still a double, before the conversion to size_t. NaN fails the comparisons and
    // 2.5 fails the floor test, so both are refused.
    if (problem.empty() && !(maxParticles >= 1 && maxParticles <= kMaxParticles && std::floor(maxParticles) == maxParticles))
        problem = "'maxParticles' must be a whole number from 1 to 100000";
    if (!problem.empty()) {
        log("particle description %s is malformed: %s", plistFile.c_str(), problem.c_str());
        return false;
    }

    if (textureFile.empty())
        log("particle description %s names no texture; its particles are not drawn", plistFile.c_str());
    else if (!FileUtils::isNameWithinResources(textureFile, path))
        log("particle description %s: its texture %s lies outside the resource folders; its particles are not "
            "drawn", plistFile.c_str(), printableText(textureFile, 200).c_str());
    else
        m_texture = TextureCache::getInstance()->addImage(textureFile); // logs when missing
    // From here on size() is the capacity, and m_count alone says how many slots are in use.
    m_particles.resize(size_t(maxParticles));
    return true;
}

void ParticleSystem::setSeed(uint32_t seed)
{
    // xorshift never leaves zero, so zero is mapped to another fixed state.
    m_randomState = seed ? seed : 0x2545f491;
}

float ParticleSystem::random(Ranged r)
{
    // The state advances even when the variance is 0, so changing a variance to or from zero does
    // not shift the draws that follow.
    m_randomState ^= m_randomState << 13;
    m_randomState ^= m_randomState >> 17;
    m_randomState ^= m_randomState << 5;
    // The top 24 bits fit a float exactly. Divided by 2^23 they run from 0 to just under 2, so the
    // result lies in -1 up to just under 1; a shifted value of 2^23 gives 0, the plain value.
    const float minus1To1 = float(m_randomState >> 8) / float(1 << 23) - 1;
    return r.value + r.variance * minus1To1;
}

Color4F ParticleSystem::random(const RangedColor& c)
{
    // One draw per statement, alpha first: a call's arguments are evaluated in whatever order the
    // compiler picks, and a seed must give the same particles in every build.
    const float a = clamp01(random({c.value.a, c.variance.a}));
    const float b = clamp01(random({c.value.b, c.variance.b}));
    const float g = clamp01(random({c.value.g, c.variance.g}));
    const float r = clamp01(random({c.value.r, c.variance.r}));
    return Color4F(r, g, b, a);
}

void ParticleSystem::resetSystem()
{
    // The random state is left alone, so a second run differs from the first unless setSeed() is
    // called again.
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_count = 0;
}

void ParticleSystem::stopSystem()
{
    m_active = false;
    m_emitCounter = 0;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    // Nothing is reset on entry: a system that left the tree and comes back continues with the
    // particles and elapsed time it had.
    scheduleUpdate();
}

void ParticleSystem::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::emitParticle()
{
    const float life = random(m_lifespan);
    // Such a particle would be dead at birth, and the rates below divide by life. It takes no
    // slot, but the caller still counts it as emitted, so its loop ends.
    if (life <= 0)
        return;
    // The caller must have checked that a slot is free. The slot may hold a dead particle's
    // values, so all its fields are set below.
    Particle& p = m_particles[m_count++];
    p.timeToLive = life;
    const float y = random({0, m_positionVariance.y}); // y first, one draw per statement as for colours
    p.position = Vec2(random({0, m_positionVariance.x}), y);
    const float angle = random(m_angle) * kRadiansPerDegree;
    const float speed = random(m_speed);
    p.velocity = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
    p.color = random(m_startColor);
    const Color4F end = random(m_endColor);
    // Change per second that reaches the end value just as life runs out: red from 1 to 0 over 2
    // seconds is -0.5.
    p.colorDelta = Color4F((end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                           (end.a - p.color.a) / life);
    p.size = std::max(0.0f, random(m_startSize));
    p.sizeDelta = (std::max(0.0f, random(m_endSize)) - p.size) / life;
    p.rotation = random(m_startSpin);
    p.rotationDelta = (random(m_endSpin) - p.rotation) / life;
}

void ParticleSystem::update(float dt)
{
    // The index moves on only past a survivor, because a slot refilled from the end holds a
    // particle that has not been aged yet this frame.
    for (size_t i = 0; i < m_count;) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            p = m_particles[--m_count]; // the last one takes its place
            continue;
        }
        // Velocity changes before position, so this frame's gravity already counts in this frame's
        // movement.
        p.velocity += m_gravity * dt;
        p.position += p.velocity * dt;
        p.color = Color4F(p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt,
                          p.color.b + p.colorDelta.b * dt, p.color.a + p.colorDelta.a * dt);
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.rotation += p.rotationDelta * dt;
        ++i;
    }

    if (m_active) {
        // Emission stops exactly at the end of the duration, even inside a frame.
        const float emitTime = m_duration >= 0 ? std::min(dt, std::max(0.0f, m_duration - m_elapsed)) : dt;
        // The whole frame counts here even when emitTime is shorter. With a duration of 1, 0.9
        // elapsed and a frame of 0.25, emission gets 0.1 while this reaches 1.15, which ends it
        // below.
        m_elapsed += dt;
        if (m_emissionRate > 0 && m_count < m_particles.size()) {
            // Fractions carry over between frames: at 100 per second a frame of 0.016 adds 1.6, so
            // one particle comes out and 0.6 waits.
            m_emitCounter += emitTime * m_emissionRate;
            while (m_emitCounter >= 1 && m_count < m_particles.size()) {
                emitParticle();
                m_emitCounter -= 1;
            }
        }
        if (m_count == m_particles.size())
            m_emitCounter = 0; // a full pool does not save up a burst for later
        if (m_duration >= 0 && m_elapsed >= m_duration)
            stopSystem();
    }

    // Also reached after an outside stopSystem(), once the last particle has died.
    if (!m_active && m_count == 0 && m_autoRemoveOnFinish && getParent())
        removeFromParent(); // released at the end of the frame, after this update
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform)
{
    TextureHandle handle = m_texture ? m_texture->getHandle() : nullptr;
    if (!handle)
        return;
    const Color4B tint = getDrawColor();
    const BlendMode blend = m_additive ? BlendMode::Additive : BlendMode::Alpha;
    for (size_t i = 0; i < m_count; ++i) {
        const Particle& p = m_particles[i];
        const float half = p.size / 2;
        // The corners are turned about the particle's own centre first, then moved to its
        // position, then taken through the node's transform.
        const AffineTransform placed = transform * AffineTransform::translation(p.position.x, p.position.y) *
                                       AffineTransform::rotation(p.rotation);
        const Color4B c = p.color.toColor4B();
        // A tint of 255 leaves a channel unchanged; 200 with a tint of 128 gives 100. The products
        // are computed as int, so they do not overflow a byte.
        const Color4B color(uint8_t(c.r * tint.r / 255), uint8_t(c.g * tint.g / 255), uint8_t(c.b * tint.b / 255),
                            uint8_t(c.a * tint.a / 255));
        // Order is lower left, lower right, upper left, upper right, with v running from 1 at the
        // bottom to 0 at the top.
        const Vertex corners[4] = {{placed.apply(Vec2(-half, -half)), 0, 1, color},
                                   {placed.apply(Vec2(half, -half)), 1, 1, color},
                                   {placed.apply(Vec2(-half, half)), 0, 0, color},
                                   {placed.apply(Vec2(half, half)), 1, 0, color}};
        renderer.drawQuad(handle, corners, blend);
    }
}

} // namespace engine
