#pragma once

#include "engine/platform/RecordingRenderer.h"
#include "engine/platform/View.h"

#include <benchmark/benchmark.h>

namespace engine {
class Scene;
}

namespace bench {

// The headless director on the 320 × 480 design at content scale 2, drawing into a recording renderer.
class HeadlessFrames {
public:
    HeadlessFrames();
    ~HeadlessFrames();

    // Runs the scene, steps it until every pool and buffer has grown to size, then steps one 1/60 s
    // frame per benchmark iteration and reports `allocs_per_frame` (heap allocations per frame).
    void measure(benchmark::State& state, engine::Scene* scene);
    const engine::RecordingRenderer& renderer() const { return m_renderer; }

private:
    engine::View m_view;
    engine::RecordingRenderer m_renderer;
};

} // namespace bench
