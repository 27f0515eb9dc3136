/*
 * Runs particle systems from small property lists written for each test and checks the particle
 * count, the recorded quads and the log. Most tests build their keys with real(), let running()
 * write the file, load it and put the system in a running scene, then step frames. A frame lasts a
 * sixtieth of a second, so the expected counts follow from rate, duration and lifespan. The tests
 * on faulty input call create() themselves and capture stderr around it.
 */
#include "EngineFixture.h"
#include "ResourceFiles.h"

#include "engine/scene/ParticleSystem.h"
#include "engine/scene/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace engine;

namespace {

class ParticleSystemTest : public EngineFixture {
protected:
    // The texture cache is shared by all tests in the process, so it is emptied here, ahead of the
    // base fixture's own work.
    void TearDown() override
    {
        TextureCache::getInstance()->removeAllTextures();
        EngineFixture::TearDown();
    }

    // A description with a 4 × 4 white texture; `keys` adds or overrides entries.
    std::string describe(const std::string& keys, bool withTexture = true)
    {
        // Both files have fixed names, so a later call within one test overwrites the earlier ones
        // with its own keys.
        const std::string texture = m_files.writePng("dot.png", 4, 4, [](int, int) { return 0xffffffffu; });
        return m_files.writePlist("effect.plist", "<dict>" +
                                                      (withTexture ? "<key>textureFileName</key><string>" + texture +
                                                                         "</string>"
                                                                   : std::string()) +
                                                      keys + "</dict>");
    }

    // The system has emitted nothing when it is returned, so a test can still set its seed or
    // position before the first frame.
    ParticleSystem* running(const std::string& keys)
    {
        ParticleSystem* system = ParticleSystem::create(describe(keys));
        EXPECT_NE(system, nullptr);
        runScene()->addChild(system);
        return system;
    }

    // std::to_string writes six decimals, so 0.5 becomes 0.500000 and anything much below a
    // millionth becomes zero. Very large values are spelt out as literal XML in the tests.
    static std::string real(const char* key, double value)
    {
        return std::string("<key>") + key + "</key><real>" + std::to_string(value) + "</real>";
    }

    ResourceFiles m_files;
};

} // namespace

TEST_F(ParticleSystemTest, EmitsTheRateForTheDurationThenStops)
{
    ParticleSystem* system = running(real("maxParticles", 100) + real("duration", 1) + real("emissionRate", 30) +
                                     real("lifespan", 10) + "<key>additive</key><true/>");
    // At 30 per second a particle is due every second frame, which makes 15 after 30 frames. One
    // either way is allowed for rounding.
    stepFrames(30);
    EXPECT_TRUE(system->isActive());
    EXPECT_NEAR(double(system->getParticleCount()), 15, 1);
    // This is frame 61, just past the one second duration, so emission has ended with exactly 30
    // emitted.
    stepFrames(31);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 30u);
    // Two seconds in, the ten second lifespan keeps all 30 alive, and each of them is drawn as one
    // quad.
    stepFrames(60);
    EXPECT_EQ(system->getParticleCount(), 30u);
    ASSERT_EQ(m_renderer.getQuads().size(), 30u);
    EXPECT_EQ(m_renderer.getQuads()[0].blend, BlendMode::Additive);
}

TEST_F(ParticleSystemTest, ThePoolNeverGrowsAndDeadParticlesMakeRoom)
{
    // One second at this rate asks for 100 particles, but there are only 5 places and nothing dies
    // in time to free one.
    ParticleSystem* full = running(real("maxParticles", 5) + real("emissionRate", 100) + real("lifespan", 10));
    stepFrames(60);
    EXPECT_EQ(full->getParticleCount(), 5u);
    EXPECT_EQ(full->getTotalParticles(), 5u);

    // About 10 × 0.5 = 5 particles are alive at once, far below the 50 places, so it is death and
    // not the pool that limits the count. Without it there would be 20 after these two seconds.
    ParticleSystem* steady = running(real("maxParticles", 50) + real("emissionRate", 10) + real("lifespan", 0.5));
    stepFrames(120);
    EXPECT_GE(steady->getParticleCount(), 4u);
    EXPECT_LE(steady->getParticleCount(), 6u);
}

TEST_F(ParticleSystemTest, ParticlesMoveGrowAndChangeColourOverTheirLife)
{
    // With a single place and a life of one second, the particle seen at frame 31 is still the
    // first one.
    ParticleSystem* system = running(real("maxParticles", 1) + real("emissionRate", 60) + real("lifespan", 1) +
                                     real("angle", 0) + real("speed", 60) + real("gravityY", -120) +
                                     real("startSize", 4) + real("endSize", 8) +
                                     "<key>startColor</key><array><real>1</real><real>0</real><real>0</real>"
                                     "<real>1</real></array><key>endColor</key><array><real>0</real><real>0</real>"
                                     "<real>1</real><real>0</real></array>");
    system->setPosition(100, 200);
    stepFrames(31); // emitted in the first stepped frame, then 30 frames old: half its life
    ASSERT_EQ(m_renderer.getQuads().size(), 1u);
    const RecordingRenderer::Quad& quad = m_renderer.getQuads()[0];
    // Corners 0 and 3 lie diagonally opposite, so their mean is the centre whatever the size.
    const Vec2 centre = (quad.corners[0].position + quad.corners[3].position) / 2;
    EXPECT_NEAR(centre.x, 130, 0.5);       // 60 points per second for half a second
    // Each frame adds 120 / 60 to the falling speed and then moves by a sixtieth of it, so 30
    // frames give 120 / 3600 × (1 + 2 + ... + 30) = 465 / 30 = 15.5. The closed formula would give
    // 15.
    EXPECT_NEAR(centre.y, 200 - 15.5, 0.5); // falling under gravity, stepped frame by frame
    // Halfway from 4 to 8 the side is 6. Red, blue and alpha are likewise halfway between 0 and
    // 255.
    EXPECT_NEAR(quad.corners[1].position.x - quad.corners[0].position.x, 6, 0.01);
    EXPECT_NEAR(quad.corners[0].color.r, 128, 1);
    EXPECT_NEAR(quad.corners[0].color.b, 128, 1);
    EXPECT_NEAR(quad.corners[0].color.a, 128, 1);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles)
{
    const std::string keys = real("emissionRate", 20) + real("speed", 40) + real("speedVariance", 30) +
                             real("angleVariance", 180) + real("positionVarianceX", 20) + real("startSizeVariance", 3);
    auto positions = [&](uint32_t seed) {
        ParticleSystem* system = running(keys);
        // The seed must be set before the first frame, since the particles draw their random
        // values as they are emitted.
        system->setSeed(seed);
        stepFrames(20);
        std::vector<float> xs;
        // The x of one corner depends on the varied start position, speed, angle and size
        // together, so it shows a difference in any of them. The quads must come from this run's
        // system alone, or the lists would differ in length.
        for (const RecordingRenderer::Quad& q : m_renderer.getQuads())
            xs.push_back(q.corners[0].position.x);
        return xs;
    };
    const std::vector<float> first = positions(7);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(positions(7), first);
    EXPECT_NE(positions(8), first);
}

TEST_F(ParticleSystemTest, AFinishedSystemCanRemoveItselfOrStartOver)
{
    // Emission lasts 6 frames and the last particle lives 12 more, so 30 frames are well past the
    // end.
    ParticleSystem* kept = running(real("duration", 0.1) + real("emissionRate", 50) + real("lifespan", 0.2));
    RefPtr<ParticleSystem> held = kept;
    Scene* scene = director()->getRunningScene();
    stepFrames(30);
    EXPECT_EQ(kept->getParticleCount(), 0u);
    EXPECT_EQ(kept->getParent(), scene); // not asked to remove itself
    kept->resetSystem();
    // Three frames at 50 per second are enough for two particles, and are still within the
    // duration of 0.1 s.
    stepFrames(3);
    EXPECT_TRUE(kept->isActive());
    EXPECT_GT(kept->getParticleCount(), 0u);

    ParticleSystem* removed = ParticleSystem::create(describe(real("duration", 0.1) + real("emissionRate", 50) +
                                                              real("lifespan", 0.2)));
    removed->setAutoRemoveOnFinish(true);
    scene->addChild(removed);
    // Emission is over after 10 frames, but particles are still alive, so the system has to stay
    // until they are gone.
    stepFrames(10);
    EXPECT_EQ(removed->getParent(), scene);
    stepFrames(20);
    // The count is checked through the scene because the removed system may no longer exist. The
    // one child left is the system that was not asked to remove itself.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ParticleSystemTest, MissingKeysTakeDefaults)
{
    ParticleSystem* system = running("");
    EXPECT_EQ(system->getTotalParticles(), 100u);
    stepFrames(60);
    EXPECT_TRUE(system->isActive()); // emits for ever
    EXPECT_NEAR(double(system->getParticleCount()), 100, 2); // 100 per second for the default 1 s life
}

TEST_F(ParticleSystemTest, ABrokenDescriptionGivesNullWithOneLogLine)
{
    // A maxParticles of zero is written as 0.000000, the same form that other tests use for valid
    // values, so it is refused for its value and not its spelling.
    const struct {
        const char* label;
        std::string keys;
        const char* problem;
    } cases[] = {
        {"no room", real("maxParticles", 0), "'maxParticles' must be a whole number"},
        {"three channels", "<key>startColor</key><array><real>1</real><real>1</real><real>1</real></array>",
         "'startColor' is not an array of four numbers"},
        {"text speed", "<key>speed</key><string>fast</string>", "'speed' is not a number"},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(ParticleSystem::create(describe(c.keys)), nullptr) << c.label;
        const std::string logged = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find("effect.plist"), std::string::npos) << logged;
        EXPECT_NE(logged.find(c.problem), std::string::npos) << logged;
        // One newline means one message: a fault must not be reported again by an outer caller.
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    }
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ParticleSystem::create(m_files.path("absent.plist")), nullptr);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("absent.plist"), std::string::npos);
}

TEST_F(ParticleSystemTest, AMissingTextureRunsWithoutDrawing)
{
    ::testing::internal::CaptureStderr();
    ParticleSystem* system = ParticleSystem::create(
        m_files.writePlist("bare.plist", "<dict><key>textureFileName</key><string>" + m_files.path("gone.png") +
                                             "</string></dict>"));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("gone.png"), std::string::npos);
    ASSERT_NE(system, nullptr);
    runScene()->addChild(system);
    stepFrames(10);
    // The particles are still simulated without a texture. Only the drawing is left out.
    EXPECT_GT(system->getParticleCount(), 0u);
    EXPECT_TRUE(m_renderer.getQuads().empty());
}

TEST_F(ParticleSystemTest, ATextureOutsideTheResourceFoldersIsNotOpened)
{
    // /dev/zero would never end, a pipe never answer: neither is opened.
    ::testing::internal::CaptureStderr();
    ParticleSystem* system = ParticleSystem::create(
        m_files.writePlist("far.plist", "<dict><key>textureFileName</key><string>/dev/zero</string></dict>"));
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("its texture /dev/zero lies outside the resource folders"), std::string::npos) << logged;
    // A refused texture is treated like a missing one: the system exists and runs but draws
    // nothing.
    ASSERT_NE(system, nullptr);
    runScene()->addChild(system);
    stepFrames(10);
    EXPECT_TRUE(m_renderer.getQuads().empty());
}

TEST_F(ParticleSystemTest, AColourBeyondAFloatDrawsAsNoneOrFull)
{
    // Found by the particle fuzz target: an infinite red with an infinite variance is not-a-number for
    // about half the particles, which must still convert to a channel value.
    constexpr Color4B fromNotANumber = Color4F(NAN, NAN, NAN, NAN).toColor4B();
    // The value above is constexpr, and converting not-a-number straight to an integer is
    // undefined and so no constant expression. The test would not even compile if toColor4B did
    // that.
    EXPECT_EQ(fromNotANumber.r + fromNotANumber.g + fromNotANumber.b + fromNotANumber.a, 0);
    ParticleSystem* system =
        running(real("emissionRate", 60) + "<key>startColor</key><array><real>1e39</real><real>0</real><real>0</real>"
                                           "<real>1</real></array><key>startColorVariance</key><array><real>1e39"
                                           "</real><real>0</real><real>0</real><real>0</real></array>");
    // 1e39 is beyond the largest float, about 3.4e38, and becomes infinity. A positive random
    // factor keeps red infinite and gives 255, while a negative one makes it infinity minus
    // infinity, not-a-number, and gives 0. The fixed seed makes sure that both occur among these
    // particles.
    system->setSeed(7);
    stepFrames(20);
    ASSERT_FALSE(m_renderer.getQuads().empty());
    std::set<int> reds;
    for (const RecordingRenderer::Quad& q : m_renderer.getQuads())
        reds.insert(q.corners[0].color.r);
    EXPECT_EQ(reds, (std::set<int>{0, 255}));
}
