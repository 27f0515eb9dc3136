#pragma once

#include "GameFixture.h"

#include "Classes/Game/EnemySprite.h"
#include "Classes/Game/GameLayer.h"
#include "Classes/Game/NinjaSprite.h"
#include "Classes/GameScene.h"
#include "Classes/ResourceNames.h"
#include "Classes/Screens/Screen.h"
#include "Classes/Utils/GameClock.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/scene/TransitionFade.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A run of the game on the headless director: the main atlases loaded as at start-up, the session
// clock fixed (so the gameplay generator is seeded the same every time), a game scene on the stage
// with its prompt up, and touches delivered between frames as the platform delivers them.
class RunFixture : public GameFixture {
protected:
    static constexpr time_t kSeed = 1;

    void SetUp() override
    {
        GameFixture::SetUp();
        for (const char* atlas : kPreloadAtlasFiles)
            loadAtlas(atlas);
    }

    void TearDown() override
    {
        director()->reset();
        m_application.reset();
        GameClock::useRealClock();
        GameFixture::TearDown();
    }

    // Runs a new normal-mode game scene seeded with `seed` and steps the frame that puts up the prompt.
    GameScene* runGame(time_t seed = kSeed)
    {
        GameClock::startAt(seed);
        director()->runWithScene(GameScene::sceneWithGameMode(GameMode::Normal));
        stepFrames(1);
        return scene();
    }

    // The run as the player starts it: a tap on the prompt (away from every button), then one frame,
    // in which the fighter starts running.
    GameScene* startRun(time_t seed = kSeed)
    {
        runGame(seed);
        tap(kNeutralPoint);
        stepFrames(1);
        return scene();
    }

    // Poses as a phone or a tablet of the other platform for everything built from now on.
    void setPlatform(engine::Platform platform)
    {
        if (!m_application)
            m_application = std::make_unique<StubApplication>();
        m_application->setTargetPlatform(platform);
    }

    static void touchDown(engine::Vec2 point, int id = 0) { dispatcher()->dispatchTouchBegan(id, point); }
    static void touchUp(engine::Vec2 point, int id = 0) { dispatcher()->dispatchTouchEnded(id, point); }
    // Down and up between the same two frames.
    static void tap(engine::Vec2 point, int id = 0)
    {
        touchDown(point, id);
        touchUp(point, id);
    }

    // The controls, at their centres.
    engine::Vec2 jumpButton() const { return buttons().at(0)->getPosition(); }
    engine::Vec2 spinButton() const { return buttons().at(1)->getPosition(); }
    void pressJump() { tap(jumpButton()); }
    void pressSpin() { tap(spinButton()); }

    static GameScene* scene() { return GameScene::sharedGameScene(); }
    static GameLayer* gameLayer() { return scene() ? scene()->getGameLayer() : nullptr; }
    static NinjaSprite* player() { return gameLayer() ? gameLayer()->getPlayer() : nullptr; }

    // The children of parent with that tag, in the order they were added.
    static std::vector<engine::Node*> childrenWithTag(const engine::Node* parent, int tag)
    {
        std::vector<engine::Node*> found;
        for (engine::Node* child : parent->getChildren())
            if (child->getTag() == tag)
                found.push_back(child);
        return found;
    }
    // The jump and the spin button, in that order.
    static std::vector<engine::Node*> buttons()
    {
        std::vector<engine::Node*> tagged = childrenWithTag(scene(), GameLayer::kTagButton);
        // The first child with that tag is the pause menu.
        tagged.erase(tagged.begin());
        return tagged;
    }

    // Seeds the gameplay generator so that its next draws, each reduced by its modulus, give these values
    // in order; returns the seed.
    static long seedForDraws(const std::vector<std::pair<long, long>>& draws)
    {
        for (long seed = 1;; ++seed) {
            srand48(seed);
            const bool all = std::all_of(draws.begin(), draws.end(),
                                         [](const auto& draw) { return lrand48() % draw.first == draw.second; });
            if (all) {
                srand48(seed);
                return seed;
            }
        }
    }

    // Takes every enemy there is now off the floors and out of reach, so a scripted climb meets none.
    static void parkEnemies()
    {
        for (const auto& enemy : gameLayer()->getEnemies()) {
            enemy->stopAllActions();
            enemy->setCanChangeLine(false);
            enemy->setPositionX(-1000);
        }
    }

    // The layer of type T on the scene shown, or on the incoming scene while a fade runs; null if none.
    template <typename T>
    static T* shownLayer()
    {
        engine::Scene* shown = director()->getRunningScene();
        if (auto* fade = dynamic_cast<engine::TransitionFade*>(shown))
            shown = fade->getInScene();
        return screenOf(shown).as<T>();
    }

    // How many times the effect or music file has been started in this test.
    static size_t soundsStarted(const std::string& file)
    {
        const auto& started = audio()->startedSounds();
        return size_t(std::count_if(started.begin(), started.end(), [&](const auto& s) { return s.file == file; }));
    }

    static float W() { return director()->getVisibleSize().width; }
    static float H() { return director()->getVisibleSize().height; }

    // High on the screen, clear of the score box, the pause button and the controls.
    static constexpr engine::Vec2 kNeutralPoint{160, 300};

private:
    static engine::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    class StubApplication : public engine::Application {
    public:
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
    };

    std::unique_ptr<StubApplication> m_application;
};
