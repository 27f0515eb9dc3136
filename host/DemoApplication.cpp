/*
 * Brings up the engine with one scene and stops and restarts animation, sound effects and music as
 * the application leaves and returns to the foreground. At launch the design size and the search
 * paths come first, because DemoScene loads its atlas by bare name and lays itself out by the
 * window size while it is being created.
 */
#include "host/DemoApplication.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/View.h"
#include "engine/scene/Director.h"
#include "host/DemoScene.h"

using engine::Director;

bool DemoApplication::applicationDidFinishLaunching()
{
    Director* director = Director::getInstance();
    director->getView()->setDesignResolutionSize(320, 480);
    director->setContentScaleFactor(2);
    // The game's resource folders, so every file is asked for by its bare name.
    engine::FileUtils::getInstance()->setSearchPaths({"particle", "images", "data", "fonts", "sounds"});
    DemoScene* scene = DemoScene::create(m_seed);
    // The scene is null when its atlas could not be loaded; the launch then reports failure.
    if (!scene)
        return false;
    director->runWithScene(scene);
    return true;
}

void DemoApplication::applicationDidEnterBackground()
{
    Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance()->pauseAllEffects();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void DemoApplication::applicationWillEnterForeground()
{
    Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeAllEffects();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}
