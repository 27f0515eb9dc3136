#pragma once

#include "../engine/EngineFixture.h"

#include "Classes/Utils/SoundManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The engine fixture plus what the game finds when it starts: the generated resources, a silent audio
// device and a settings file of its own, so no test touches the player's saved data.
class GameFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_savedSearchPaths = files()->getSearchPaths();
        files()->setSearchPaths({"images", "sounds", "fonts", "particle"});
        audio()->init(true);
        std::string pattern = ::testing::TempDir() + "game_data_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dataDir = pattern;
        store()->reset();
        store()->setPath(settingsFile());
        SoundManager::destroyInstance();
    }

    void TearDown() override
    {
        // The caches are the process's: leave no frame or animation of this test for the next one.
        engine::AnimationCache::getInstance()->removeAllAnimations();
        for (const std::string& atlas : m_atlases)
            engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(atlas);
        SoundManager::destroyInstance();
        store()->reset();
        std::filesystem::remove_all(m_dataDir);
        audio()->end();
        audio()->clearStarted();
        audio()->setEffectsVolume(1);
        audio()->setBackgroundMusicVolume(1);
        files()->setSearchPaths(m_savedSearchPaths);
        EngineFixture::TearDown();
    }

    // What the next launch of the game finds: the store is written out as the app ends, then read
    // again from the file, and the sound manager starts afresh.
    void relaunch()
    {
        store()->flushIfDirty();
        store()->reset();
        SoundManager::destroyInstance();
    }

    // Loads an atlas's frames for this test only.
    void loadAtlas(const std::string& plist)
    {
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist)) << plist;
        m_atlases.push_back(plist);
    }

    std::string settingsFile() const { return m_dataDir + "/settings.xml"; }
    std::string settingsText() const
    {
        std::ifstream in(settingsFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static engine::SettingsStore* store() { return engine::SettingsStore::getInstance(); }
    static engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

private:
    std::string m_dataDir;
    std::vector<std::string> m_savedSearchPaths;
    std::vector<std::string> m_atlases;
};
