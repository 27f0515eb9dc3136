// Steps a scene holding one particle system at its full pool of 2,000 particles through the headless
// director. Reports time per frame and heap allocations per steady-state frame (which must be 0).
#include "HeadlessFrames.h"

#include "engine/platform/Image.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace engine;

namespace {

constexpr int kParticles = 2000;

// A shower like the result screen's, but with a pool that stays full.
std::string writeDescription(const std::filesystem::path& dir)
{
    Image dot(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            dot.setPixel(x, y, 0xffffffff);
    dot.savePng((dir / "bench_particle.png").string());
    const std::string path = (dir / "bench_particle.plist").string();
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                           "<key>textureFileName</key><string>" << (dir / "bench_particle.png").string()
                        << "</string><key>maxParticles</key><integer>" << kParticles
                        << "</integer><key>emissionRate</key><real>1000</real>"
                           "<key>lifespan</key><real>3</real><key>angle</key><real>270</real>"
                           "<key>angleVariance</key><real>25</real><key>speed</key><real>110</real>"
                           "<key>speedVariance</key><real>40</real><key>gravityY</key><real>-30</real>"
                           "<key>positionVarianceX</key><real>170</real><key>startSize</key><real>14</real>"
                           "<key>endSize</key><real>8</real><key>startSpinVariance</key><real>180</real>"
                           "<key>endSpin</key><real>360</real></dict></plist>\n";
    return path;
}

void BM_ParticleFrame(benchmark::State& state)
{
    bench::HeadlessFrames frames;
    Scene* scene = Scene::create();
    ParticleSystem* system = ParticleSystem::create(writeDescription(std::filesystem::temp_directory_path()));
    system->setPosition(160, 480);
    scene->addChild(system);
    frames.measure(state, scene);
    state.counters["particles"] = double(system->getParticleCount());
    state.SetItemsProcessed(int64_t(state.iterations()) * kParticles);
}

} // namespace

BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
