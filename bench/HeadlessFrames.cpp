/*
 * Keeps a headless director attached for the object's lifetime and measures a scene on it, with
 * the warm-up run outside the timed loop.
 */
#include "HeadlessFrames.h"

#include "AllocationCounter.h"

#include "engine/scene/Director.h"

namespace bench {

namespace {
constexpr float kFrame = 1.0f / 60;
constexpr int kWarmUpFrames = 300;
} // namespace

HeadlessFrames::HeadlessFrames() : m_headless(engine::Size(640, 960), engine::Size(320, 480), 2)
{
    m_headless.attach();
}

HeadlessFrames::~HeadlessFrames()
{
    m_headless.detach();
}

void HeadlessFrames::measure(benchmark::State& state, engine::Scene* scene)
{
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(scene);
    m_headless.stepFrames(kWarmUpFrames, kFrame);

    size_t frames = 0;
    // Read after the warm-up, so what the first 300 frames (5 s of scene time) allocate is not
    // counted.
    const size_t before = allocationCount();
    for (auto _ : state) {
        director->mainLoop(kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocationCount() - before) / double(frames);
}

} // namespace bench
