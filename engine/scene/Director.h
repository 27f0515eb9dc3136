#pragma once

#include "engine/base/Rect.h"

#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class View;

// Runs the scene graph. One tick of mainLoop: actions step, then per-frame updates, then the running
// scene draws, then the autorelease pool drains. Input arrives between ticks. Scenes the director lets
// go are released through the pool, so code of the old scene may replace it.
class Director {
public:
    static Director* getInstance();

    // The view (frame and design size) and the renderer are set by the platform layer. The director
    // holds a reference to its view until another one (or none) is set.
    void setView(View* view);
    View* getView() const { return m_view; }
    void setRenderer(Renderer* renderer)
    {
        if (renderer != m_renderer)
            ++m_rendererGeneration;
        m_renderer = renderer;
    }
    Renderer* getRenderer() const { return m_renderer; }
    // Changes whenever a renderer is set: texture handles made under another generation are gone.
    unsigned getRendererGeneration() const { return m_rendererGeneration; }

    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    void setContentScaleFactor(float scale) { m_contentScale = scale; }
    float getContentScaleFactor() const { return m_contentScale; }
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }
    void setDisplayStats(bool on) { m_displayStats = on; }
    bool isDisplayStats() const { return m_displayStats; }

    // Scenes. Without a transition the new scene enters and finishes its entry transition at once.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene; }
    // A transition scene is running.
    bool isTransitioning() const;

    // Pausing stops actions and updates, not input or drawing.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    // Stopping the animation stops stepping and drawing until it starts again.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return m_animating; }
    // Draws the running scene as it stands, stepping nothing: the frame a stopped animation shows (a
    // window's last frame as the app goes to the background, a screenshot taken meanwhile).
    void drawScene();
    // The game asked to quit; the platform loop ends.
    void end() { m_endRequested = true; }
    bool isEndRequested() const { return m_endRequested; }

    // One tick with the elapsed wall time (clamped to 0.1 s; 0 after a resume or restart, and when
    // negative or not a number). The autorelease pool drains at the end of every tick, also while the
    // animation is stopped.
    void mainLoop(float elapsedSeconds);
    float getDeltaTime() const { return m_deltaTime; }
    unsigned getTotalFrames() const { return m_totalFrames; }

    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher.get(); }

    // Drops the running scene and all state: a clean director for the next test or session.
    void reset();

    // Called by a transition scene when it hands over to its incoming scene.
    void finishTransition(Scene* incoming);

private:
    Director();
    ~Director();
    void setRunningScene(Scene* scene);
    // A transition cut short completes its hand-over first: no scene is left entered but never exited.
    void finishRunningTransition();

    View* m_view = nullptr;
    Renderer* m_renderer = nullptr;
    unsigned m_rendererGeneration = 0;
    Scene* m_runningScene = nullptr;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<EventDispatcher> m_eventDispatcher;
    float m_contentScale = 1;
    double m_animationInterval = 1.0 / 60;
    float m_deltaTime = 0;
    unsigned m_totalFrames = 0;
    bool m_displayStats = false;
    bool m_paused = false;
    bool m_animating = true;
    bool m_nextDeltaZero = true;
    bool m_endRequested = false;
};

} // namespace engine
