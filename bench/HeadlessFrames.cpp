#include "HeadlessFrames.h"

#include "AllocationCounter.h"

#include "engine/scene/Director.h"

namespace bench {

namespace {
constexpr float kFrame = 1.0f / 60;
constexpr int kWarmUpFrames = 300;
} // namespace

HeadlessFrames::HeadlessFrames() : m_view("bench", engine::Size(640, 960))
{
    m_view.setDesignResolutionSize(320, 480);
    engine::Director* director = engine::Director::getInstance();
    director->setView(&m_view);
    director->setRenderer(&m_renderer);
    director->setContentScaleFactor(2);
}

HeadlessFrames::~HeadlessFrames()
{
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setRenderer(nullptr);
    director->setView(nullptr);
}

void HeadlessFrames::measure(benchmark::State& state, engine::Scene* scene)
{
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(scene);
    for (int i = 0; i < kWarmUpFrames; ++i)
        director->mainLoop(kFrame);

    size_t frames = 0;
    const size_t before = allocationCount();
    for (auto _ : state) {
        director->mainLoop(kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocationCount() - before) / double(frames);
}

} // namespace bench
