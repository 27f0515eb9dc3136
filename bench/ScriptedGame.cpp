/*
 * Plays the game by itself and reports what each frame changed. The constructor starts the game
 * once on headless drivers; begin() then puts one scene in place, and step() gives the player's
 * taps, runs one director frame and compares counts taken before and after it. The director,
 * settings, clock and sound are shared by the whole process, so two of these objects at once would
 * drive the same game. Moves depend on the frame number and the state of the scene, not on real
 * time.
 */
#include "ScriptedGame.h"

#include "Classes/Game/EnemySprite.h"
#include "Classes/Game/GameLayer.h"
#include "Classes/Game/LineSprite.h"
#include "Classes/Game/NinjaSprite.h"
#include "Classes/GameApplication.h"
#include "Classes/GameScene.h"
#include "Classes/Screens/ClearLayer.h"
#include "Classes/Screens/TitleLayer.h"
#include "Classes/Utils/GameClock.h"
#include "Classes/Utils/SoundManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/HeadlessDrivers.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <unistd.h>

namespace bench {

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kJumpEvery = 45;
constexpr int kSpinEvery = 100;

engine::Director* director()
{
    return engine::Director::getInstance();
}

// Both events go out before the next frame runs, so the touch has no duration in game time.
void tap(engine::Vec2 point)
{
    director()->getEventDispatcher()->dispatchTouchBegan(0, point);
    director()->getEventDispatcher()->dispatchTouchEnded(0, point);
}

// A node's position is in its parent's space, so the parent converts it; a node without a parent
// is taken to be in world space already.
engine::Vec2 worldCentre(const engine::Node* node)
{
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// Null while there is no game scene, which callers have to check.
GameLayer* playfield()
{
    GameScene* scene = GameScene::sharedGameScene();
    return scene ? scene->getGameLayer() : nullptr;
}

// Counts the node itself too: a parent with three leaves gives 4.
int countBelow(const engine::Node* node)
{
    int n = 1;
    for (const engine::Node* child : node->getChildren())
        n += countBelow(child);
    return n;
}

} // namespace

int countNodes()
{
    const engine::Scene* scene = director()->getRunningScene();
    return scene ? countBelow(scene) : 0;
}

const char* ScriptedGame::nameOf(Scene scene)
{
    switch (scene) {
    case Scene::Run: return "run";
    case Scene::Death: return "death";
    case Scene::Title: return "title";
    case Scene::Result: return "result";
    }
    return "";
}

// Drivers, resource roots, settings path, view, renderer, audio and clock are set up before the
// application launches, because the launch already runs on them.
ScriptedGame::ScriptedGame(engine::Renderer* renderer) : m_view("bench", engine::Size(640, 960))
{
    engine::useHeadlessDrivers();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // A non-empty variable leaves the resource roots as they are; unset or empty selects the path
    // compiled in.
    if (const char* env = std::getenv("SKANDOR_RESOURCES"); !env || !*env)
        files->setResourceRoots({SKANDOR_BENCH_RESOURCES});
    // The process id keeps runs at the same time out of each other's settings.
    m_dataDir = std::filesystem::temp_directory_path() / ("bench_frames_" + std::to_string(getpid()));
    std::filesystem::create_directories(m_dataDir);
    engine::SettingsStore::getInstance()->setPath((m_dataDir / "settings.xml").string());
    director()->setView(&m_view);
    director()->setRenderer(renderer);
    engine::AudioEngine::getInstance()->init(true);
    GameClock::startAt(1);
    // The game's own start-up: view, search paths, preloads and the title.
    GameApplication app;
    app.applicationDidFinishLaunching();
}

ScriptedGame::~ScriptedGame()
{
    // The scene goes first, while the renderer, view and audio its nodes may still use are in
    // place. The data directory is removed after the settings store has been reset.
    director()->reset();
    director()->setRenderer(nullptr);
    director()->setView(nullptr);
    SoundManager::destroyInstance();
    engine::AudioEngine::getInstance()->end();
    engine::SettingsStore::getInstance()->reset();
    std::filesystem::remove_all(m_dataDir);
    GameClock::useRealClock();
}

void ScriptedGame::begin(Scene scene, engine::Renderer* renderer)
{
    director()->reset();
    director()->setRenderer(renderer);
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    settings->reset();
    // Removes what an earlier scene saved, so that it cannot influence this one.
    std::filesystem::remove(m_dataDir / "settings.xml");
    settings->setPath((m_dataDir / "settings.xml").string());
    GameClock::startAt(1);
    m_scene = scene;
    // The move times are frame numbers and must return to 0 with the count; otherwise the player
    // would stand idle until the new scene reached the old numbers.
    m_frame = 0;
    m_nextMove = 0;
    m_nextSpin = 0;
    switch (scene) {
    // Both scenes start alike, and input() plays them alike.
    case Scene::Run:
    case Scene::Death:
        director()->runWithScene(GameScene::sceneWithGameMode(GameMode::Normal));
        break;
    case Scene::Title:
        director()->runWithScene(TitleLayer::scene());
        break;
    case Scene::Result:
        director()->runWithScene(ClearLayer::sceneWithResult(GameMode::Normal, 42));
        break;
    }
}

// A cautious player: it climbs a floor whenever the face it would land on is clear near it, spins away
// from an enemy closing in on its own face, and otherwise spins now and then to the other face when that
// is clear (never down onto the spikes under the lowest floor).
void ScriptedGame::input()
{
    if (m_scene != Scene::Run && m_scene != Scene::Death)
        return;
    GameLayer* field = playfield();
    if (!field)
        return;
    // The count rises after each director frame, so at 1 the scene has already run one frame.
    if (m_frame == 1)
        tap(engine::Vec2(160, 300)); // the tap that starts the run
    NinjaSprite* fighter = field->getPlayer();
    // Waits for the start tap, for the fighter to be able to jump and for the pause after the last
    // move: a jump at frame 100 holds off the next move until 145.
    if (m_frame < 2 || !fighter || !fighter->getCanJumping() || m_frame < m_nextMove)
        return;
    LineSprite* floor = fighter->getCurrentLineIn();
    if (!floor)
        return;
    const engine::Rect me = fighter->getRect();
    // An enemy on that face of the line, near the fighter or heading for it from further off.
    auto enemyNear = [&](const LineSprite* line, ENEMY_POSITION_WITH_LINE face, float reach) {
        for (const auto& enemy : field->getEnemies()) {
            if (enemy->getCurrentLineIn() != line || enemy->getPosInLine() != face)
                continue;
            const float dx = enemy->getRect().getMidX() - me.getMidX();
            // An enemy to the right (dx above 0) closes in when it heads left, and one to the left
            // when it does not.
            const bool closing = (dx > 0) == (enemy->getDirection() == ENEMY_DIRECTION_LEFT);
            // With a reach of 70, an enemy 100 away counts if it is closing in and not if it is
            // moving off.
            if (std::abs(dx) < (closing ? 2 * reach : reach))
                return true;
        }
        return false;
    };
    const bool onTop = fighter->getPosInLine() == NINJA_POSITION_TOP;
    const ENEMY_POSITION_WITH_LINE face = onTop ? ENEMY_POSITION_TOP : ENEMY_POSITION_BOTTOM;
    const ENEMY_POSITION_WITH_LINE other = onTop ? ENEMY_POSITION_BOTTOM : ENEMY_POSITION_TOP;
    // Null when no line has the next number; then a spin is the one move left.
    const LineSprite* above = field->getLineWithData(floor->getData() + 1);
    const bool lowest = floor->getData() == GameLayer::getMinDataLineSprite(field->getLines());
    if (onTop && above && !enemyNear(above, ENEMY_POSITION_TOP, 150) && !enemyNear(floor, face, 40)) {
        // The jump comes first when both moves are open. It needs the top of the line above clear
        // within 150, or 300 for an enemy closing in.
        tap(worldCentre(field->getButtonJump()));
        m_nextMove = m_frame + kJumpEvery;
    } else if (!enemyNear(floor, other, 70) && !(onTop && lowest) &&
               (enemyNear(floor, face, 70) || m_frame >= m_nextSpin)) {
        // Reached with the other face clear, either because an enemy is near on this one or
        // because the idle wait is over.
        tap(worldCentre(field->getButtonSpin()));
        m_nextMove = m_frame + 20;
        // After a spin at frame 200 an enemy can trigger the next from 220, while an idle one
        // waits until 300.
        m_nextSpin = m_frame + kSpinEvery;
    }
}

bool ScriptedGame::isDead() const
{
    const GameLayer* field = playfield();
    // A missing playfield counts as dead, so a loop that waits for death also ends once the game
    // scene is gone.
    return !field || field->getIsDead() || field->getDeath() != GameLayer::Death::None;
}

ScriptedGame::Changes ScriptedGame::step(double* seconds)
{
    // The taps come before the counts and the timer, so what they change at once is neither timed
    // nor reported.
    input();
    const GameLayer* field = playfield();
    const GameScene* game = GameScene::sharedGameScene();
    const int nodes = countNodes();
    const int top = field ? GameLayer::getMaxDataLineSprite(field->getLines()) : 0;
    const long long score = game ? game->getScore() : 0;

    const auto start = std::chrono::steady_clock::now();
    director()->mainLoop(kFrame);
    if (seconds)
        *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++m_frame;

    // Fetched again because the frame may have replaced the scene, and the old pointers with it.
    field = playfield();
    game = GameScene::sharedGameScene();
    Changes changes;
    changes.nodes = countNodes() != nodes;
    // Zero stands for a missing playfield on both sides, so losing it also counts as a change
    // unless top was 0.
    changes.floors = (field ? GameLayer::getMaxDataLineSprite(field->getLines()) : 0) != top;
    changes.score = (game ? game->getScore() : 0) != score;
    return changes;
}

} // namespace bench
