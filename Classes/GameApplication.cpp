#include "Classes/GameApplication.h"

#include "Classes/GameScene.h"
#include "Classes/ResourceNames.h"
#include "Classes/Screens/TitleLayer.h"
#include "Classes/Utils/SoundManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/TextRasterizer.h"
#include "engine/platform/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cmath>

namespace {

// A run has started and the fighter is still alive: leaving the app must not cost the player it.
bool isRunInProgress()
{
    const GameScene* game = GameScene::sharedGameScene();
    return game && game->getIsGameStart() && !game->getIsGameOver();
}

} // namespace

bool GameApplication::applicationDidFinishLaunching()
{
    engine::Director* director = engine::Director::getInstance();
    engine::View* view = director->getView();
    if (!view) {
        // A phone's host has made the view already; elsewhere the game makes its own.
        view = engine::View::create("Vostrel Game");
        director->setView(view);
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);

    // The art is drawn for 640 × 960 pixels upright and 960 × 640 sideways: content scale 2 either way.
    const engine::Size frame = view->getFrameSize();
    const bool landscape = frame.width >= frame.height || std::isnan(frame.width) || std::isnan(frame.height);
    const engine::Size design = landscape ? engine::Size(480, 320) : engine::Size(320, 480);
    director->setContentScaleFactor((landscape ? 640.0f : 960.0f) / design.height);
    view->setDesignResolutionSize(design.width, design.height);
    engine::FileUtils::getInstance()->setSearchPaths({"particle", "images", "data", "fonts", "sounds"});
    // The screens' face is a pixel font drawn on 16 pixels to the em.
    engine::TextRasterizer::getInstance()->setPixelFont(kFontFileNames[0], 16);

    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    for (const char* music : kPreloadMusicFiles)
        audio->preloadBackgroundMusic(music);
    for (const char* effect : kPreloadEffectFiles)
        audio->preloadEffect(effect);
    for (const char* atlas : kPreloadAtlasFiles)
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);

    if (engine::Scene* title = TitleLayer::scene())
        director->runWithScene(title);
    else
        engine::log("the title screen could not be made");
    return true;
}

void GameApplication::applicationDidEnterBackground()
{
    if (isRunInProgress())
        GameScene::sharedGameScene()->pauseGame();
    engine::Director* director = engine::Director::getInstance();
    director->pause();
    director->stopAnimation();
    SoundManager::getInstance()->pauseAll();
}

void GameApplication::applicationWillEnterForeground()
{
    engine::Director* director = engine::Director::getInstance();
    if (isRunInProgress()) {
        // The pause screen opened on the way out stays up; the player resumes from it.
        director->pause();
    } else {
        director->resume();
        SoundManager::getInstance()->resumeAll();
    }
    director->startAnimation();
}
