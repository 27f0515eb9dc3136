#pragma once

#include "engine/platform/HeadlessDirector.h"

#include <benchmark/benchmark.h>

namespace engine {
class Scene;
}

namespace bench {

// The headless director on the 320 × 480 design at content scale 2, for the frame benchmarks.
class HeadlessFrames {
public:
    HeadlessFrames();
    ~HeadlessFrames();

    // Runs the scene, steps it until every pool and buffer has grown to size, then steps one 1/60 s
    // frame per benchmark iteration and reports `allocs_per_frame` (heap allocations per frame).
    void measure(benchmark::State& state, engine::Scene* scene);
    const engine::RecordingRenderer& renderer() { return m_headless.renderer(); }

private:
    engine::HeadlessDirector m_headless;
};

} // namespace bench
