// Hours of play leave the run summary's list of started sounds at a bounded length: the first ones are
// kept, in order, and the list says once that it is full.
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileUtils.h"

#include <gtest/gtest.h>

using engine::AudioEngine;
using engine::SoundEvent;

TEST(StartedSoundsTest, TheListKeepsTheFirstSoundsAndSaysOnceThatItIsFull)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::vector<std::string> roots = files->getResourceRoots();
    files->setResourceRoots({GAME_RESOURCES "/sounds"});
    AudioEngine& audio = *AudioEngine::getInstance();
    audio.init(true);
    audio.playBackgroundMusic("BGM_Title.mp3", true);
    ::testing::internal::CaptureStderr();
    for (size_t i = 0; i < 2 * AudioEngine::kStartedSoundsKept; ++i)
        ASSERT_NE(audio.playEffect(i % 2 ? "SE_Foot_R.mp3" : "SE_Foot_L.mp3"), 0u);
    const std::string said = ::testing::internal::GetCapturedStderr();

    const std::vector<SoundEvent>& started = audio.startedSounds();
    ASSERT_EQ(started.size(), AudioEngine::kStartedSoundsKept);
    EXPECT_EQ(started.front(), (SoundEvent{SoundEvent::Kind::Music, "BGM_Title.mp3"}));
    EXPECT_EQ(started[1], (SoundEvent{SoundEvent::Kind::Effect, "SE_Foot_L.mp3"}));
    EXPECT_EQ(started[2], (SoundEvent{SoundEvent::Kind::Effect, "SE_Foot_R.mp3"}));
    EXPECT_EQ(started.back(), started[1]); // the music and the first 4,095 effects, of 8,192
    EXPECT_EQ(said, "audio: the list of started sounds is full at 4096; later ones are not listed\n");
    audio.init(true); // a new session lists afresh
    EXPECT_TRUE(audio.startedSounds().empty());
    audio.end();
    files->setResourceRoots(roots);
}
