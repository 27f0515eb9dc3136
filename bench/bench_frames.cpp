// The game's real frames against honest floors. Each scene (a climbing run, the death, the title and
// the result screens) is played by script through the director and the engine's SdlRenderer at
// 640 × 960; the same frames' quads, recorded once (bench/RecordedFrames), are then composited by
// pixman as a program knowing only the quads would (bench/PixmanFloor: the floor to beat) and copied
// row by row with memcpy (bench/MemcpyBound: the bound below any compositor). The three are timed in
// turns over the same frames, the order reversed every other turn, and the medians of the turns'
// ratios are reported, so that a noisy machine does not decide. The engine's last frame is checked
// against pixman's. Every heap allocation of the process is counted over whole frames (input,
// actions, updates, drawing): `allocs_per_frame` over the steady frames, those in which no node was
// added or removed, no floor recycled and the score did not change.
#include "AllocationCounter.h"
#include "MemcpyBound.h"
#include "PixmanFloor.h"
#include "RecordedFrames.h"
#include "ScriptedGame.h"

#include "engine/platform/Image.h"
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
constexpr int kTurns = 9;

struct Window {
    int start = 0, count = 0;
};

struct Figures {
    double frameMs = 0, pixmanMs = 0, memcpyMs = 0, vsPixman = 0, vsMemcpy = 0;
    double allocsPerFrame = 0, bytesPerFrame = 0;
    size_t steadyFrames = 0, pixelsDiffering = 0;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Pixels of a and b whose channels differ by more than a rounding.
size_t differing(const engine::Image& a, const engine::Image& b)
{
    size_t n = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x) {
            const uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
            for (int shift = 8; shift < 32; shift += 8)
                if (std::abs(int((p >> shift) & 255) - int((q >> shift) & 255)) > 8) {
                    ++n;
                    break;
                }
        }
    return n;
}

std::map<ScriptedGame::Scene, Figures> s_figures;

// One process-wide game with both renderers, made on first use.
struct Stage {
    std::unique_ptr<engine::SdlRenderer> engine = engine::SdlRenderer::createOffscreen(engine::Size(kWidth, kHeight));
    bench::RecordedFrames recording{kWidth, kHeight};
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
        s.game.begin(scene, &s.recording);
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

    // The floors' frames: the same script, recorded.
    s.recording.clearFrames();
    s.game.begin(scene, &s.recording);
    while (s.game.frame() < window.start)
        s.game.step();
    s.recording.setRecording(true);
    while (s.game.frame() < window.start + window.count)
        s.game.step();
    s.recording.setRecording(false);
    size_t quads = 0;
    for (const auto& frame : s.recording.frames())
        quads += frame.size();
    bench::PixmanFloor pixman(s.recording);
    bench::MemcpyBound memcpyBound(s.recording);
    const size_t frames = s.recording.frames().size();

    std::vector<double> engineTimes, pixmanTimes, memcpyTimes, vsPixman, vsMemcpy;
    size_t steadyFrames = 0, steadyAllocations = 0, steadyBytes = 0;
    int turn = 0;
    for (auto _ : state) {
        double engineTime = 0, pixmanTime = 0, memcpyTime = 0;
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
        auto replay = [&](auto& floor, double& time) {
            const auto start = std::chrono::steady_clock::now();
            for (size_t i = 0; i < frames; ++i)
                floor.replay(i);
            time = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        if (turn++ % 2 == 0) {
            runEngine();
            replay(pixman, pixmanTime);
            replay(memcpyBound, memcpyTime);
        } else {
            replay(memcpyBound, memcpyTime);
            replay(pixman, pixmanTime);
            runEngine();
        }
        engineTimes.push_back(engineTime);
        pixmanTimes.push_back(pixmanTime);
        memcpyTimes.push_back(memcpyTime);
        vsPixman.push_back(engineTime / pixmanTime);
        vsMemcpy.push_back(engineTime / memcpyTime);
        state.SetIterationTime(engineTime / double(window.count));
    }

    // Both drew the window's last frame last.
    engine::Image engineFrame, pixmanFrame;
    s.engine->readPixels(engineFrame);
    pixman.readPixels(pixmanFrame);

    Figures f;
    f.frameMs = median(engineTimes) / double(window.count) * 1000;
    f.pixmanMs = median(pixmanTimes) / double(frames) * 1000;
    f.memcpyMs = median(memcpyTimes) / double(frames) * 1000;
    f.vsPixman = median(vsPixman);
    f.vsMemcpy = median(vsMemcpy);
    f.steadyFrames = steadyFrames / engineTimes.size();
    f.allocsPerFrame = steadyFrames ? double(steadyAllocations) / double(steadyFrames) : 0;
    f.bytesPerFrame = steadyFrames ? double(steadyBytes) / double(steadyFrames) : 0;
    f.pixelsDiffering = differing(engineFrame, pixmanFrame);
    s_figures[scene] = f;

    state.counters["frame_ms"] = f.frameMs;
    state.counters["pixman_ms"] = f.pixmanMs;
    state.counters["memcpy_ms"] = f.memcpyMs;
    state.counters["ratio_vs_pixman"] = f.vsPixman;
    state.counters["ratio_vs_memcpy"] = f.vsMemcpy;
    state.counters["ratio_vs_pixman_min"] = *std::min_element(vsPixman.begin(), vsPixman.end());
    state.counters["ratio_vs_pixman_max"] = *std::max_element(vsPixman.begin(), vsPixman.end());
    state.counters["pixels_differing_vs_pixman"] = double(f.pixelsDiffering);
    state.counters["allocs_per_frame"] = f.allocsPerFrame;
    state.counters["bytes_per_frame"] = f.bytesPerFrame;
    state.counters["steady_frames"] = double(f.steadyFrames);
    state.counters["quads_per_frame"] = double(quads) / double(frames);
}

void printFigures()
{
    using Scene = ScriptedGame::Scene;
    for (Scene scene : {Scene::Run, Scene::Title, Scene::Death, Scene::Result})
        if (s_figures.count(scene))
            std::printf("frame_ratio_vs_pixman_%s: %.3f\n", ScriptedGame::nameOf(scene), s_figures[scene].vsPixman);
    if (s_figures.count(Scene::Run)) {
        const Figures& run = s_figures[Scene::Run];
        std::printf("frame_ratio_vs_memcpy_run: %.3f\n", run.vsMemcpy);
        std::printf("frame_ms: %.3f\n", run.frameMs);
        std::printf("allocs_per_frame_run: %.2f\n", run.allocsPerFrame);
    }
    if (s_figures.count(Scene::Title) && s_figures.count(Scene::Result))
        std::printf("allocs_per_frame_screens: %.2f\n",
                    std::max(s_figures[Scene::Title].allocsPerFrame, s_figures[Scene::Result].allocsPerFrame));
}

} // namespace

BENCHMARK_CAPTURE(BM_Frame, run, ScriptedGame::Scene::Run)->Iterations(kTurns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, death, ScriptedGame::Scene::Death)->Iterations(kTurns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, title, ScriptedGame::Scene::Title)->Iterations(kTurns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, result, ScriptedGame::Scene::Result)->Iterations(kTurns)->UseManualTime()->Unit(benchmark::kMillisecond);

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
