/*
 * Lends its own view and renderer to the shared director, so detach has to run before this object
 * is destroyed.
 */
#include "engine/platform/HeadlessDirector.h"

#include "engine/scene/Director.h"

namespace engine {

HeadlessDirector::HeadlessDirector(Size frameSize, Size designSize, float contentScale)
    : m_view("headless", frameSize), m_contentScale(contentScale)
{
    m_view.setDesignResolutionSize(designSize.width, designSize.height);
}

void HeadlessDirector::attach()
{
    Director* director = Director::getInstance();
    director->setView(&m_view);
    director->setRenderer(&m_renderer);
    director->setContentScaleFactor(m_contentScale);
    // Reset follows the three setters, so the first frame already runs with this view, renderer
    // and scale.
    director->reset();
    director->mainLoop(0);
}

void HeadlessDirector::detach()
{
    Director* director = Director::getInstance();
    // The scene is dropped while the view and renderer are still set, so its teardown can reach
    // them.
    director->reset();
    director->setRenderer(nullptr);
    director->setView(nullptr);
}

void HeadlessDirector::stepFrames(int n, float dt)
{
    for (int i = 0; i < n; ++i)
        Director::getInstance()->mainLoop(dt);
}

} // namespace engine
