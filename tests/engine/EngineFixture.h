#pragma once

#include "engine/platform/RecordingRenderer.h"
#include "engine/platform/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

// A headless director on a 320 × 480 design (640 × 960 pixels, content scale 2) that records quads.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override
    {
        m_view.setDesignResolutionSize(320, 480);
        director()->setView(&m_view);
        director()->setRenderer(&m_renderer);
        director()->setContentScaleFactor(2);
        director()->reset();
        director()->mainLoop(0); // the first frame after a reset has no frame time
    }

    void TearDown() override
    {
        director()->reset();
        director()->setRenderer(nullptr);
        director()->setView(nullptr);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // Runs a fresh scene and returns it.
    engine::Scene* runScene()
    {
        engine::Scene* scene = engine::Scene::create();
        director()->runWithScene(scene);
        return scene;
    }

    void stepFrames(int n, float dt = kFrame)
    {
        for (int i = 0; i < n; ++i)
            director()->mainLoop(dt);
    }

    engine::View m_view{"test", engine::Size(640, 960)};
    engine::RecordingRenderer m_renderer;
};
