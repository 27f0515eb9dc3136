// Steps a scene of 2,000 sprites, each running a repeat-forever sequence of eased moves and a frame
// animation, through the headless director; and the same scene while a per-frame update takes a tenth of
// the sprites off the scene and puts them back (nodes leaving the tree are released through the pool).
// Reports time per frame and heap allocations per steady-state frame (which must be 0). Then the same
// scene at 100, 1,000 and 10,000 sprites, stepped and torn down (every tenth sprite also has a per-frame
// update and a timed call-back): the log-log slopes of the cost per frame and of the teardown over the
// sprite count are `scaling_exponent` and `teardown_exponent` (1 is linear). The heap a sprite of that
// scene takes, `heap_bytes_per_sprite`, is the C library's count of bytes in use (chunks and blocks
// mapped on their own included) before and after 10,000 of them are built and running, less the
// recording renderer's list of the frame's quads.
#include "HeadlessFrames.h"

#include "engine/actions/Animate.h"
#include "engine/actions/EaseSineIn.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/platform/Image.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

using namespace engine;

namespace {

constexpr int kSprites = 2000;

Animation* makeRunAnimation()
{
    Texture* texture = Texture::create(Image(128, 32));
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(SpriteFrame::create(texture, Rect(float(i * 32), 0, 32, 32)));
    return Animation::createWithSpriteFrames(frames, 0.1f);
}

Scene* buildScene(int sprites = kSprites, bool scheduled = false)
{
    Scene* scene = Scene::create();
    Animation* run = makeRunAnimation();
    for (int i = 0; i < sprites; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrame(run->getFrames()[0].get());
        sprite->setPosition(float(i % 40) * 8, float(i / 40) * 9);
        const float d = 0.5f + float(i % 7) * 0.1f;
        sprite->runAction(RepeatForever::create(Sequence::create(EaseSineInOut::create(MoveBy::create(d, Vec2(40, 0))),
                                                                 EaseSineIn::create(MoveBy::create(d, Vec2(0, 20))),
                                                                 EaseSineOut::create(MoveBy::create(d, Vec2(-40, -20))))));
        sprite->runAction(RepeatForever::create(Animate::create(run)));
        if (scheduled && i % 10 == 0) {
            sprite->schedule([sprite](float) { sprite->setRotation(sprite->getRotation() + 1); }, "turn", 0.5f);
            sprite->scheduleUpdate();
        }
        scene->addChild(sprite);
    }
    return scene;
}

// Every frame, takes every tenth child of its scene off and adds it back, actions kept.
class Shuffler : public Node {
public:
    static Shuffler* create()
    {
        auto* shuffler = new Shuffler();
        return autoreleased(shuffler, shuffler->init());
    }
    void onEnter() override
    {
        Node::onEnter();
        const NodeList& children = getParent()->getChildren();
        for (size_t i = 0; i < children.size(); i += 10)
            if (children[i] != this)
                m_moving.emplace_back(children[i]);
        scheduleUpdate();
    }
    void update(float) override
    {
        for (const RefPtr<Node>& node : m_moving) {
            node->removeFromParentAndCleanup(false);
            getParent()->addChild(node.get());
        }
    }

private:
    std::vector<RefPtr<Node>> m_moving;
};

void BM_SteppedFrame(benchmark::State& state)
{
    bench::HeadlessFrames frames;
    Scene* scene = buildScene();
    if (state.range(0))
        scene->addChild(Shuffler::create());
    frames.measure(state, scene);
    state.counters["quads"] = double(frames.renderer().getQuads().size());
    state.SetItemsProcessed(int64_t(state.iterations()) * kSprites);
}

std::map<int, double> s_frameSeconds, s_teardownSeconds;

// The median: one slow or lucky sample on a busy machine does not move it.
double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

void BM_FrameBySprites(benchmark::State& state)
{
    const int n = int(state.range(0));
    bench::HeadlessFrames frames;
    Director* director = Director::getInstance();
    director->runWithScene(buildScene(n, true));
    for (int i = 0; i < 120; ++i)
        director->mainLoop(1.0f / 60);
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        director->mainLoop(1.0f / 60);
        samples.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.SetIterationTime(samples.back());
    }
    s_frameSeconds[n] = median(samples);
    state.counters["median_us"] = s_frameSeconds[n] * 1e6;
}

void BM_Teardown(benchmark::State& state)
{
    const int n = int(state.range(0));
    bench::HeadlessFrames frames;
    Director* director = Director::getInstance();
    std::vector<double> samples;
    for (auto _ : state) {
        director->runWithScene(buildScene(n, true));
        director->mainLoop(1.0f / 60);
        director->mainLoop(1.0f / 60);
        const auto start = std::chrono::steady_clock::now();
        director->reset(); // drops the scene: exit hooks, clean-up, release
        samples.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.SetIterationTime(samples.back());
    }
    s_teardownSeconds[n] = median(samples);
    state.counters["median_us"] = s_teardownSeconds[n] * 1e6;
}

double s_heapPerSprite = 0;

// Bytes the C library has handed out, from its heap and as mappings of their own (large blocks).
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_HeapPerSprite(benchmark::State& state)
{
    const int n = 10000;
    bench::HeadlessFrames frames;
    Director* director = Director::getInstance();
    for (auto _ : state) {
        director->reset();
        const size_t before = heapInUse();
        director->runWithScene(buildScene(n, true));
        director->mainLoop(1.0f / 60);
        director->mainLoop(1.0f / 60);
        // Less the harness's own record of the frame's quads, which is not the scene's.
        const size_t recorded = frames.renderer().getQuads().capacity() * sizeof(RecordingRenderer::Quad);
        s_heapPerSprite = double(heapInUse() - before - recorded) / n;
        director->reset();
    }
    state.counters["bytes_per_sprite"] = s_heapPerSprite;
}

// The game's score counter: an outlined label whose text changes, then one draw (where it renders).
void BM_LabelChange(benchmark::State& state)
{
    bench::HeadlessFrames frames;
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    Label* label = Label::createWithTTF("0", "/usr/share/fonts/opentype/mplus/Mplus1-Regular.otf", 20);
    label->enableOutline(Color4B(0, 0, 0, 255), 2);
    scene->addChild(label);
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    long long score = 0;
    const size_t before = bench::allocationCount();
    for (auto _ : state) {
        label->setString(std::to_string(++score) + " 階");
        director->mainLoop(1.0f / 60);
    }
    state.counters["allocs_per_change"] = double(bench::allocationCount() - before) / double(state.iterations());
}

// Least-squares slope of log(seconds) over log(sprites).
double slope(const std::map<int, double>& seconds)
{
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& [n, t] : seconds) {
        const double x = std::log(double(n)), y = std::log(t);
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double k = double(seconds.size());
    return (k * sxy - sx * sy) / (k * sxx - sx * sx);
}

} // namespace

// First, while the process's heap holds nothing freed that the scene could reuse.
BENCHMARK(BM_HeapPerSprite)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SteppedFrame)->ArgName("shuffled")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabelChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameBySprites)->ArgName("sprites")->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Teardown)->ArgName("sprites")->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (s_frameSeconds.size() >= 2)
        std::printf("scaling_exponent: %.3f\n", slope(s_frameSeconds));
    if (s_teardownSeconds.size() >= 2)
        std::printf("teardown_exponent: %.3f\n", slope(s_teardownSeconds));
    if (s_heapPerSprite > 0)
        std::printf("heap_bytes_per_sprite: %.0f\n", s_heapPerSprite);
    return 0;
}
