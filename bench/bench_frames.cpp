// The game's real frames against the direct floor. Each scene (a climbing run, the death, the title
// and the result screens) is played by script through the director and the engine's SdlRenderer on
// SDL's software renderer at 640 × 960; the same frames' quads, recorded once, are then drawn straight
// into SDL_RenderGeometry (bench/DirectFloor). Engine and floor are timed in pairs over the same
// frames, alternating which goes first, and the median of the pairs' ratios is reported, so that a
// noisy machine does not decide. Every heap allocation of the process is counted over whole frames
// (input, actions, updates, drawing and rasterising): `allocs_per_frame` over the steady frames, those
// in which no node was added or removed, no floor recycled and the score did not change.
#include "AllocationCounter.h"
#include "DirectFloor.h"
#include "ScriptedGame.h"

#include "engine/platform/SdlRenderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using bench::ScriptedGame;

namespace {

constexpr int kWidth = 640, kHeight = 960;
constexpr int kPairs = 9;

struct Window {
    int start = 0, count = 0;
};

struct Figures {
    double frameMs = 0, floorMs = 0, ratio = 0, ratioMin = 0, ratioMax = 0;
    double allocsPerFrame = 0, bytesPerFrame = 0, floorAllocsPerFrame = 0;
    size_t steadyFrames = 0;
};

std::map<ScriptedGame::Scene, Figures> s_figures;

// One process-wide game with both renderers, made on first use.
struct Stage {
    std::unique_ptr<engine::SdlRenderer> engine = engine::SdlRenderer::createOffscreen(engine::Size(kWidth, kHeight));
    bench::DirectFloor floor{kWidth, kHeight};
    ScriptedGame game{engine.get()};
};

Stage& stage()
{
    static auto* s = new Stage();
    return *s;
}

// The frames measured: a run well under way, the death from the moment of contact to the result
// screen, a few seconds of each screen once its entry animations have settled.
Window windowFor(ScriptedGame::Scene scene)
{
    Stage& s = stage();
    switch (scene) {
    case ScriptedGame::Scene::Run: return {240, 360};
    case ScriptedGame::Scene::Death: {
        s.game.begin(scene, &s.floor);
        while (!s.game.isDead() && s.game.frame() < 36000)
            s.game.step();
        return {std::max(0, s.game.frame() - 10), 240};
    }
    case ScriptedGame::Scene::Title:
    case ScriptedGame::Scene::Result: return {180, 240};
    }
    return {};
}

void BM_Frame(benchmark::State& state, ScriptedGame::Scene scene)
{
    Stage& s = stage();
    const Window window = windowFor(scene);

    // The floor's frames: the same script, recorded through the floor's renderer.
    s.floor.clearFrames();
    s.game.begin(scene, &s.floor);
    while (s.game.frame() < window.start)
        s.game.step();
    s.floor.setRecording(true);
    size_t quads = 0;
    while (s.game.frame() < window.start + window.count)
        s.game.step();
    s.floor.setRecording(false);
    for (size_t i = 0; i < s.floor.frameCount(); ++i)
        quads += s.floor.quadCount(i);

    std::vector<double> ratios;
    double engineSeconds = 0, floorSeconds = 0;
    size_t steadyFrames = 0, steadyAllocations = 0, steadyBytes = 0, floorAllocations = 0, floorFrames = 0;
    int pair = 0;
    for (auto _ : state) {
        double engineTime = 0, floorTime = 0;
        auto runEngine = [&] {
            s.game.begin(scene, s.engine.get());
            // The frames before the window are laid out, not drawn, but for the last two: pictures are
            // decoded on their first drawn frame, and that is start-up's cost, not the window's.
            while (s.game.frame() < window.start) {
                s.engine->setRasterizing(s.game.frame() >= window.start - 2);
                s.game.step();
            }
            s.engine->setRasterizing(true);
            while (s.game.frame() < window.start + window.count) {
                const size_t allocations = bench::allocationCount(), bytes = bench::allocatedBytes();
                double seconds = 0;
                const ScriptedGame::Changes changes = s.game.step(&seconds);
                engineTime += seconds;
                if (!changes.any()) {
                    ++steadyFrames;
                    steadyAllocations += bench::allocationCount() - allocations;
                    steadyBytes += bench::allocatedBytes() - bytes;
                }
            }
        };
        auto runFloor = [&] {
            for (size_t i = 0; i < s.floor.frameCount(); ++i) {
                const size_t allocations = bench::allocationCount();
                const auto start = std::chrono::steady_clock::now();
                s.floor.replay(i);
                floorTime += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                floorAllocations += bench::allocationCount() - allocations;
                ++floorFrames;
            }
        };
        if (pair++ % 2 == 0) {
            runEngine();
            runFloor();
        } else {
            runFloor();
            runEngine();
        }
        engineSeconds += engineTime;
        floorSeconds += floorTime;
        ratios.push_back(engineTime / floorTime);
        state.SetIterationTime(engineTime / window.count);
    }

    std::sort(ratios.begin(), ratios.end());
    Figures f;
    const double frames = double(window.count) * double(ratios.size());
    f.frameMs = engineSeconds / frames * 1000;
    f.floorMs = floorSeconds / frames * 1000;
    f.ratio = ratios[ratios.size() / 2];
    f.ratioMin = ratios.front();
    f.ratioMax = ratios.back();
    f.steadyFrames = steadyFrames / ratios.size();
    f.allocsPerFrame = steadyFrames ? double(steadyAllocations) / double(steadyFrames) : 0;
    f.bytesPerFrame = steadyFrames ? double(steadyBytes) / double(steadyFrames) : 0;
    f.floorAllocsPerFrame = floorFrames ? double(floorAllocations) / double(floorFrames) : 0;
    s_figures[scene] = f;

    state.counters["frame_ms"] = f.frameMs;
    state.counters["floor_ms"] = f.floorMs;
    state.counters["ratio_vs_direct"] = f.ratio;
    state.counters["ratio_min"] = f.ratioMin;
    state.counters["ratio_max"] = f.ratioMax;
    state.counters["allocs_per_frame"] = f.allocsPerFrame;
    state.counters["bytes_per_frame"] = f.bytesPerFrame;
    state.counters["steady_frames"] = double(f.steadyFrames);
    state.counters["floor_allocs_per_frame"] = f.floorAllocsPerFrame;
    state.counters["quads_per_frame"] = double(quads) / double(window.count);
}

void printFigures()
{
    using Scene = ScriptedGame::Scene;
    if (s_figures.count(Scene::Run)) {
        const Figures& run = s_figures[Scene::Run];
        std::printf("frame_ratio_vs_direct: %.3f\n", run.ratio);
        std::printf("frame_ms: %.3f\n", run.frameMs);
        std::printf("allocs_per_frame_run: %.2f\n", run.allocsPerFrame);
    }
    if (s_figures.count(Scene::Title) && s_figures.count(Scene::Result))
        std::printf("allocs_per_frame_screens: %.2f\n",
                    std::max(s_figures[Scene::Title].allocsPerFrame, s_figures[Scene::Result].allocsPerFrame));
}

} // namespace

BENCHMARK_CAPTURE(BM_Frame, run, ScriptedGame::Scene::Run)->Iterations(kPairs)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, death, ScriptedGame::Scene::Death)->Iterations(kPairs)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, title, ScriptedGame::Scene::Title)->Iterations(kPairs)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, result, ScriptedGame::Scene::Result)->Iterations(kPairs)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printFigures();
    return 0;
}
