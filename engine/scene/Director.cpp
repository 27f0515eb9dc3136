#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/View.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionFade.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kMaxFrameTime = 0.1f;
}

Director* Director::getInstance()
{
    static Director director;
    return &director;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_eventDispatcher(std::make_unique<EventDispatcher>())
{
}

// The process-wide director outlives nothing that needs it: the scene is dropped in reset(). The view
// is not released here: a static view of the application may already be gone.
Director::~Director() = default;

void Director::setView(View* view)
{
    if (view == m_view)
        return;
    if (view)
        view->retain();
    if (m_view)
        m_view->release();
    m_view = view;
}

Size Director::getWinSize() const
{
    return m_view ? m_view->getVisibleSize() : Size::ZERO;
}

Size Director::getVisibleSize() const
{
    return getWinSize();
}

Vec2 Director::getVisibleOrigin() const
{
    return m_view ? m_view->getVisibleOrigin() : Vec2::ZERO;
}

void Director::runWithScene(Scene* scene)
{
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    if (!scene || scene == m_runningScene)
        return;
    finishRunningTransition();
    if (scene == m_runningScene)
        return;
    if (auto* transition = dynamic_cast<TransitionFade*>(scene)) {
        // The transition takes over the outgoing scene; the incoming one enters as it starts.
        transition->retain();
        Scene* outgoing = m_runningScene;
        m_runningScene = transition;
        transition->start(outgoing);
        if (outgoing)
            outgoing->release();
        return;
    }
    setRunningScene(scene);
}

void Director::setRunningScene(Scene* scene)
{
    Scene* outgoing = m_runningScene;
    scene->retain();
    m_runningScene = scene;
    if (outgoing) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        outgoing->cleanup();
        // Released at the end of the frame: the old scene's own handler may still be on the stack.
        outgoing->autorelease();
    }
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::finishTransition(Scene* incoming)
{
    Scene* transition = m_runningScene;
    incoming->retain();
    m_runningScene = incoming;
    if (transition) {
        transition->cleanup();
        transition->autorelease();
    }
}

void Director::finishRunningTransition()
{
    if (auto* transition = dynamic_cast<TransitionFade*>(m_runningScene))
        transition->finish();
}

bool Director::isTransitioning() const
{
    return dynamic_cast<TransitionFade*>(m_runningScene) != nullptr;
}

void Director::pause()
{
    m_paused = true;
}

void Director::resume()
{
    if (m_paused)
        m_nextDeltaZero = true;
    m_paused = false;
}

void Director::stopAnimation()
{
    m_animating = false;
}

void Director::startAnimation()
{
    if (!m_animating)
        m_nextDeltaZero = true;
    m_animating = true;
}

void Director::mainLoop(float elapsedSeconds)
{
    if (!m_animating) {
        // Objects made while in the background (input, lifecycle hooks) are still let go each tick.
        AutoreleasePool::getInstance().clear();
        return;
    }
    // A clock that stepped back or broke (NaN) counts as no time.
    const bool usable = elapsedSeconds > 0 && !m_nextDeltaZero;
    m_deltaTime = usable ? std::min(elapsedSeconds, kMaxFrameTime) : 0;
    m_nextDeltaZero = false;
    if (!m_paused) {
        m_actionManager->update(m_deltaTime);
        m_scheduler->update(m_deltaTime);
    }
    drawScene();
    ++m_totalFrames;
    AutoreleasePool::getInstance().clear();
}

void Director::drawScene()
{
    if (!m_renderer || !m_view)
        return;
    const Size visible = m_view->getVisibleSize();
    m_renderer->beginFrame(visible.width, visible.height);
    if (m_runningScene)
        m_runningScene->visit(*m_renderer, AffineTransform::identity());
    m_renderer->endFrame();
}

void Director::reset()
{
    finishRunningTransition();
    if (m_runningScene) {
        Scene* scene = m_runningScene;
        m_runningScene = nullptr;
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
    AutoreleasePool::getInstance().clear();
    m_eventDispatcher->removeAllEventListeners();
    m_actionManager->removeAllActions();
    m_scheduler->unscheduleAll();
    m_paused = false;
    m_animating = true;
    m_nextDeltaZero = true;
    m_endRequested = false;
    m_totalFrames = 0;
    m_deltaTime = 0;
}

} // namespace engine
