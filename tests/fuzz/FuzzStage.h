#pragma once

#include "FuzzFiles.h"

#include "engine/platform/HeadlessDirector.h"
#include "engine/platform/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <cstdlib>
#include <string>

// What the picture readers need for one fuzz process: a private resource folder holding one blank
// picture, and the headless game's director (320 × 480 design on 640 × 960 pixels) running one scene
// that fuzzed nodes are added to.
class FuzzStage {
public:
    FuzzStage(const std::string& pictureName, int width, int height)
        : m_headless(engine::Size(640, 960), engine::Size(320, 480), 2)
    {
        if (!engine::Image(width, height).savePng(files.path(pictureName)))
            std::abort();
        m_headless.attach();
        m_scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(m_scene);
        m_headless.stepFrames(1, 0);
    }
    FuzzStage(const FuzzStage&) = delete;
    FuzzStage& operator=(const FuzzStage&) = delete;

    engine::Scene* scene() const { return m_scene; }
    void stepFrames(int n, float dt) { m_headless.stepFrames(n, dt); }

    FuzzFiles files;

private:
    engine::HeadlessDirector m_headless;
    engine::Scene* m_scene = nullptr;
};
