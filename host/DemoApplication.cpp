#include "host/DemoApplication.h"

#include "engine/audio/AudioEngine.h"
#include "engine/platform/View.h"
#include "engine/scene/Director.h"
#include "host/DemoScene.h"

using engine::Director;

bool DemoApplication::applicationDidFinishLaunching()
{
    Director* director = Director::getInstance();
    director->getView()->setDesignResolutionSize(320, 480);
    director->setContentScaleFactor(2);
    director->runWithScene(DemoScene::create(m_seed));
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
