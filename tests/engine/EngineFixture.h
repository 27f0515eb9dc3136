#pragma once

#include "engine/platform/HeadlessDirector.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

// A headless director on a 320 × 480 design (640 × 960 pixels, content scale 2) that records quads.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    // Durations of whole 1/60 s frames and the frame each must end on, however long the game has run.
    struct WholeFrames {
        float seconds;
        int frame;
    };
    static constexpr WholeFrames kWholeFrameDurations[] = {{0.8f, 48}, {1, 60}, {2, 120}, {60, 3600}};

    // The frame that code running now belongs to, counting the next one stepped after `start` as 1.
    static int frameSince(unsigned start) { return int(director()->getTotalFrames() - start) + 1; }

    void SetUp() override { m_headless.attach(); }
    void TearDown() override { m_headless.detach(); }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // Runs a fresh scene and returns it.
    engine::Scene* runScene()
    {
        engine::Scene* scene = engine::Scene::create();
        director()->runWithScene(scene);
        return scene;
    }

    void stepFrames(int n, float dt = kFrame) { m_headless.stepFrames(n, dt); }

    engine::HeadlessDirector m_headless{engine::Size(640, 960), engine::Size(320, 480), 2};
    engine::View& m_view = m_headless.view();
    engine::RecordingRenderer& m_renderer = m_headless.renderer();
};
