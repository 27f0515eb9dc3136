// The game's sounds cut short or replaced by noise, decoded by the real mixer (on SDL's dummy output,
// which plays into nothing): each such file is played, or refused with one log line naming it, however
// often the game asks, and the undamaged sounds play on. A headless game never decodes its sounds, so
// this is where broken ones meet the decoder.
#include "TempFolder.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/FileUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace fs = std::filesystem;
using engine::AudioEngine;

namespace {

size_t count(const std::string& text, const std::string& part)
{
    size_t found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

class SoundFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const fs::directory_entry& item : fs::directory_iterator(fs::path(GAME_RESOURCES) / "sounds")) {
            const std::string name = item.path().filename().string();
            std::ifstream in(item.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::string noise = bytes;
            std::mt19937 random(uint32_t(bytes.size()));
            for (char& byte : noise)
                byte = char(random());
            write(name, bytes);
            write("cut_" + name, bytes.substr(0, bytes.size() / 2));
            write("noise_" + name, noise);
            m_sounds.push_back(name);
        }
        ASSERT_FALSE(m_sounds.empty());
        m_roots = engine::FileUtils::getInstance()->getResourceRoots();
        engine::FileUtils::getInstance()->setResourceRoots({m_folder.path()});
        ::testing::internal::CaptureStderr();
        audio().init(false);
        const std::string opened = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(opened.find("no audio device"), std::string::npos) << opened;
    }
    void TearDown() override
    {
        audio().end();
        engine::FileUtils::getInstance()->setResourceRoots(m_roots);
    }

    static AudioEngine& audio() { return *AudioEngine::getInstance(); }

    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(m_folder.path() + "/" + name, std::ios::binary) << bytes;
    }

    // Plays the file as the game does (music for the tracks, effects for the rest); true when taken.
    static bool play(const std::string& file)
    {
        if (file.find("BGM_") == std::string::npos)
            return audio().playEffect(file) != 0;
        audio().playBackgroundMusic(file, true);
        return audio().isBackgroundMusicPlaying();
    }

    // What playing the file said on standard error.
    static std::string said(const std::string& file, bool& played)
    {
        ::testing::internal::CaptureStderr();
        played = play(file);
        return ::testing::internal::GetCapturedStderr();
    }

    TempFolder m_folder{fs::temp_directory_path()};
    std::vector<std::string> m_sounds;
    std::vector<std::string> m_roots;
};

TEST_F(SoundFileTest, ABrokenSoundIsPlayedOrRefusedWithOneLineAndTheOthersPlayOn)
{
    for (const std::string& sound : m_sounds) {
        for (const std::string& broken : {"cut_" + sound, "noise_" + sound}) {
            bool played = false;
            // The decoder may add a line of its own (a track cut short, noise it gave up on).
            const std::string first = said(broken, played);
            EXPECT_LE(count(first, "\n"), 2u) << broken << " gave:\n" << first;
            EXPECT_EQ(count(first, "cannot play '" + broken + "'"), played ? 0u : 1u) << broken << " gave:\n" << first;
            for (int again = 0; again < 2; ++again) {
                bool playedAgain = false;
                EXPECT_EQ(said(broken, playedAgain), "") << broken << " asked for again";
                EXPECT_EQ(playedAgain, played) << broken;
            }
        }
        bool played = false;
        EXPECT_EQ(said(sound, played), "") << sound;
        EXPECT_TRUE(played) << sound;
    }
}

} // namespace
