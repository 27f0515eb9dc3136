/*
 * Loads the generated atlas into the shared frame cache before each test. Frames and textures are
 * dropped before the base TearDown, so that nothing cached is carried over into the next test.
 */
#pragma once

#include "AtlasFiles.h"
#include "EngineFixture.h"

#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

// The headless director with the test atlas loaded into the frame cache.
class AtlasFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(m_files.atlas));
    }

    void TearDown() override
    {
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(m_files.atlas);
        engine::TextureCache::getInstance()->removeAllTextures();
        EngineFixture::TearDown();
    }

    AtlasFiles m_files;
};
