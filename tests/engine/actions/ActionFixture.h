#pragma once

#include "EngineFixture.h"

#include "engine/scene/Node.h"

// A running scene with one node on it for actions to move about.
class ActionFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_scene = runScene();
        node = engine::Node::create();
        m_scene->addChild(node);
    }

    engine::Scene* m_scene = nullptr;
    engine::Node* node = nullptr;
};
