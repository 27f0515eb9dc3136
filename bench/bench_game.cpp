// Runs of the game on the headless director. The climbing script jumps every 45 frames and spins
// twice every third jump: enemies patrol and switch sides, the tower scrolls and recycles its floors,
// and a run that ends is replaced by a new one outside the measurement. The steady runs give no
// command after the start tap: the fighter patrols its floor to its footsteps, with effects on or
// switched off. Reports the time per frame of the game's update (actions and per-frame loop, no
// drawing) with `allocs_per_frame`, the heap allocations per frame over the frames in which no floor
// was recycled (the game's target is 0), and the time of one draw pass over the climbing run.
#include "AllocationCounter.h"

#include "Classes/Game/GameLayer.h"
#include "Classes/Game/NinjaSprite.h"
#include "Classes/GameScene.h"
#include "Classes/ResourceNames.h"
#include "Classes/Utils/GameClock.h"
#include "Classes/Utils/SoundManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/HeadlessDirector.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/storage/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kJumpEvery = 45;
constexpr int kWarmUpFrames = 600;

engine::Director* director()
{
    return engine::Director::getInstance();
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

enum class Script { Climb, Steady, SteadySilent };

// What one frame of the script did.
struct Frame {
    bool played = false; // false: the last run was over and a new one began instead
    bool recycled = false;
    size_t allocations = 0;
    double seconds = 0;
};

// The game as start-up leaves it (resources, silent sound, a settings file of its own, the main
// atlases), playing a run by script.
class ScriptedRun {
public:
    ScriptedRun(Script script, bool drawing)
        : m_headless(engine::Size(640, 960), engine::Size(320, 480), 2), m_script(script)
    {
        m_headless.attach();
        if (!drawing)
            director()->setRenderer(nullptr);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        if (const char* env = std::getenv("SKANDOR_RESOURCES"); !env || !*env)
            files->setResourceRoots({SKANDOR_BENCH_RESOURCES});
        files->setSearchPaths({"images", "sounds", "fonts", "particle"});
        engine::AudioEngine::getInstance()->init(true);
        m_dataDir = std::filesystem::temp_directory_path() / ("bench_game_" + std::to_string(getpid()));
        std::filesystem::create_directories(m_dataDir);
        engine::SettingsStore::getInstance()->setPath((m_dataDir / "settings.xml").string());
        for (const char* atlas : kPreloadAtlasFiles)
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
        if (script == Script::SteadySilent)
            SoundManager::getInstance()->setSoundEnable(false);
        GameClock::startAt(1);
        startRun();
        for (int i = 0; i < kWarmUpFrames; ++i)
            step();
    }

    ~ScriptedRun()
    {
        m_headless.detach();
        SoundManager::destroyInstance();
        engine::AudioEngine::getInstance()->end();
        engine::SettingsStore::getInstance()->reset();
        std::filesystem::remove_all(m_dataDir);
        GameClock::useRealClock();
    }

    // The input due before the frame (or a new run, when the last one is over), then the frame.
    Frame step()
    {
        Frame frame;
        GameScene* scene = GameScene::sharedGameScene();
        if (!scene || scene->getIsGameOver()) {
            startRun();
            ++m_runs;
            return frame;
        }
        ++m_frame;
        if (m_script == Script::Climb && m_frame % kJumpEvery == 0)
            tap(button(0));
        if (m_script == Script::Climb && m_frame % (3 * kJumpEvery) == 20) {
            tap(button(1));
            tap(button(1));
        }
        const int top = highestFloor();
        const size_t before = bench::allocationCount();
        const auto start = std::chrono::steady_clock::now();
        director()->mainLoop(kFrame);
        frame.seconds = secondsSince(start);
        frame.allocations = bench::allocationCount() - before;
        frame.played = true;
        frame.recycled = highestFloor() != top;
        return frame;
    }

    engine::RecordingRenderer& renderer() { return m_headless.renderer(); }
    int runs() const { return m_runs; }

private:
    int highestFloor() const
    {
        GameScene* scene = GameScene::sharedGameScene();
        GameLayer* layer = scene ? scene->getGameLayer() : nullptr;
        return layer ? GameLayer::getMaxDataLineSprite(layer->getLines()) : 0;
    }

    void startRun()
    {
        engine::Scene* scene = GameScene::sceneWithGameMode(GameMode::Normal);
        if (director()->getRunningScene())
            director()->replaceScene(scene);
        else
            director()->runWithScene(scene);
        director()->mainLoop(kFrame); // the prompt goes up
        tap(engine::Vec2(160, 300));
        director()->mainLoop(kFrame); // the fighter starts running
        m_frame = 0;
    }

    static engine::Vec2 button(int which)
    {
        // The first child tagged for the controls is the pause menu; then jump, then spin.
        int seen = 0;
        for (engine::Node* child : GameScene::sharedGameScene()->getChildren())
            if (child->getTag() == GameLayer::kTagButton && seen++ == which + 1)
                return child->getPosition();
        return engine::Vec2::ZERO;
    }

    static void tap(engine::Vec2 point)
    {
        director()->getEventDispatcher()->dispatchTouchBegan(0, point);
        director()->getEventDispatcher()->dispatchTouchEnded(0, point);
    }

    engine::HeadlessDirector m_headless;
    Script m_script;
    std::filesystem::path m_dataDir;
    int m_frame = 0;
    int m_runs = 1;
};

// One frame of the game without drawing: actions, per-frame updates, the autorelease pool.
void BM_GameUpdate(benchmark::State& state, Script script)
{
    ScriptedRun run(script, false);
    size_t quietFrames = 0, quietAllocations = 0, recycles = 0, recycleAllocations = 0;
    for (auto _ : state) {
        const Frame frame = run.step();
        state.SetIterationTime(frame.seconds);
        if (!frame.played)
            continue;
        if (frame.recycled) {
            ++recycles;
            recycleAllocations += frame.allocations;
        } else {
            ++quietFrames;
            quietAllocations += frame.allocations;
        }
    }
    state.counters["allocs_per_frame"] = quietFrames ? double(quietAllocations) / double(quietFrames) : 0;
    state.counters["allocs_per_recycle"] = recycles ? double(recycleAllocations) / double(recycles) : 0;
    state.counters["recycles"] = double(recycles);
    state.counters["runs"] = double(run.runs());
}

// One draw pass over the running game, as the director draws it at the end of a frame.
void BM_GameDraw(benchmark::State& state)
{
    ScriptedRun run(Script::Climb, true);
    size_t draws = 0, allocations = 0;
    for (auto _ : state) {
        run.step();
        engine::Scene* scene = director()->getRunningScene();
        const engine::Size visible = director()->getVisibleSize();
        const size_t before = bench::allocationCount();
        const auto start = std::chrono::steady_clock::now();
        run.renderer().beginFrame(visible.width, visible.height);
        scene->visit(run.renderer(), engine::AffineTransform::identity());
        run.renderer().endFrame();
        state.SetIterationTime(secondsSince(start));
        allocations += bench::allocationCount() - before;
        ++draws;
    }
    state.counters["allocs_per_draw"] = draws ? double(allocations) / double(draws) : 0;
    state.counters["quads"] = double(run.renderer().getQuads().size());
}

} // namespace

BENCHMARK_CAPTURE(BM_GameUpdate, climb, Script::Climb)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameUpdate, steady, Script::Steady)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameUpdate, steady_silent, Script::SteadySilent)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameDraw)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
