#pragma once

#include "engine/platform/RecordingRenderer.h"
#include "engine/platform/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

// The director as the headless game has it: a 320 × 480 design on 640 × 960 pixels, quads recorded
// rather than drawn, and one running scene that fuzzed nodes are added to.
class HeadlessDirector {
public:
    HeadlessDirector()
    {
        m_view.setDesignResolutionSize(320, 480);
        director()->setView(&m_view);
        director()->setRenderer(&m_renderer);
        director()->setContentScaleFactor(2);
        director()->reset();
        director()->mainLoop(0);
        m_scene = engine::Scene::create();
        director()->runWithScene(m_scene);
        director()->mainLoop(0);
    }
    HeadlessDirector(const HeadlessDirector&) = delete;
    HeadlessDirector& operator=(const HeadlessDirector&) = delete;

    static engine::Director* director() { return engine::Director::getInstance(); }
    engine::Scene* scene() const { return m_scene; }

    void stepFrames(int n, float dt)
    {
        for (int i = 0; i < n; ++i)
            director()->mainLoop(dt);
    }

private:
    engine::View m_view{"fuzz", engine::Size(640, 960)};
    engine::RecordingRenderer m_renderer;
    engine::Scene* m_scene = nullptr;
};
