/*
 * Exercises the SDL mixer device directly, below the audio engine. Unlike the engine, the device
 * takes full paths and lets the caller choose the effect ids, so the tests pass small numbers and
 * check which effect each one reaches. Failing calls return false and leave their reason in
 * lastError. Each test opens its own device in SetUp and closes it in TearDown, so no channel or
 * loaded sound carries over.
 */
#include "engine/audio/MixerAudioDevice.h"

#include "ToneFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using engine::AudioDevice;
using engine::MixerAudioDevice;

namespace {

// A real mixer on SDL's dummy output, which consumes sound in real time without a sound card.
class MixerAudioDeviceTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_dir = makeSoundDir("mixer-audio-device-test");
        m_tone = (m_dir / "tone.wav").string();
        writeToneWav(m_tone, 0.5f);
        std::string error;
        // This relies on the dummy output being chosen outside the fixture, as nothing here
        // selects a driver. On failure open returns null and fills in the reason.
        m_device = MixerAudioDevice::open(error);
        ASSERT_TRUE(m_device) << error;
    }

    void TearDown() override
    {
        // The device closes while its sound files still exist; only then does their folder go.
        m_device.reset();
        std::filesystem::remove_all(m_dir);
    }

    std::filesystem::path m_dir;
    std::string m_tone;
    std::unique_ptr<MixerAudioDevice> m_device;
};

TEST_F(MixerAudioDeviceTest, PlaysPausesAndStopsAnEffectById)
{
    // Looping keeps the half-second tone going, however long the checks take.
    ASSERT_TRUE(m_device->playEffect(1, m_tone, true, 1, -0.5f, 0.8f)) << m_device->lastError();
    ASSERT_TRUE(m_device->playEffect(2, m_tone, true, 1, 0, 1));
    EXPECT_TRUE(m_device->isEffectPlaying(1));

    m_device->pauseEffect(1);
    EXPECT_TRUE(m_device->isEffectPaused(1));
    EXPECT_FALSE(m_device->isEffectPlaying(1));
    EXPECT_TRUE(m_device->isEffectPlaying(2));
    m_device->resumeEffect(1);
    EXPECT_TRUE(m_device->isEffectPlaying(1));

    // Both effects were playing, so this pauses both, and each can still be asked about by its own
    // id.
    m_device->pauseAllEffects();
    EXPECT_TRUE(m_device->isEffectPaused(1));
    EXPECT_TRUE(m_device->isEffectPaused(2));
    m_device->resumeAllEffects();
    EXPECT_TRUE(m_device->isEffectPlaying(2));

    m_device->stopEffect(1);
    EXPECT_FALSE(m_device->isEffectPlaying(1));
    EXPECT_TRUE(m_device->isEffectPlaying(2));
    m_device->stopAllEffects();
    EXPECT_FALSE(m_device->isEffectPlaying(2));
}

TEST_F(MixerAudioDeviceTest, AStaleIdDoesNotReachTheEffectNowOnItsChannel)
{
    // Stopped, then its channel goes to the next effect.
    ASSERT_TRUE(m_device->playEffect(1, m_tone, true, 1, 0, 1));
    m_device->stopEffect(1);
    ASSERT_TRUE(m_device->playEffect(2, m_tone, true, 1, 0, 1));
    m_device->stopEffect(1);
    m_device->pauseEffect(1);
    EXPECT_TRUE(m_device->isEffectPlaying(2));

    // Every channel busy: the oldest effect is cut for the new one, and its id goes dead with it.
    for (unsigned id = 3; id < 2 + AudioDevice::EFFECT_CHANNELS; ++id)
        ASSERT_TRUE(m_device->playEffect(id, m_tone, true, 1, 0, 1));
    const unsigned newest = 2 + AudioDevice::EFFECT_CHANNELS;
    ASSERT_TRUE(m_device->playEffect(newest, m_tone, true, 1, 0, 1));
    EXPECT_FALSE(m_device->isEffectPlaying(2));
    m_device->stopEffect(2);
    EXPECT_TRUE(m_device->isEffectPlaying(newest));
    // Only the oldest effect gave way; the second oldest plays on.
    EXPECT_TRUE(m_device->isEffectPlaying(3));
}

TEST_F(MixerAudioDeviceTest, MusicPlaysPausesResumesAndStops)
{
    // Preloading alone starts nothing; playMusic then uses the same path.
    ASSERT_TRUE(m_device->preloadMusic(m_tone)) << m_device->lastError();
    ASSERT_TRUE(m_device->playMusic(m_tone, true));
    EXPECT_TRUE(m_device->isMusicPlaying());
    m_device->pauseMusic();
    EXPECT_FALSE(m_device->isMusicPlaying());
    EXPECT_TRUE(m_device->isMusicPaused());
    m_device->resumeMusic();
    EXPECT_TRUE(m_device->isMusicPlaying());
    m_device->stopMusic();
    EXPECT_FALSE(m_device->isMusicPlaying());
    EXPECT_FALSE(m_device->isMusicPaused());
    // Stopping kept the track loaded: it starts again.
    ASSERT_TRUE(m_device->playMusic(m_tone, false));
    EXPECT_TRUE(m_device->isMusicPlaying());
}

TEST_F(MixerAudioDeviceTest, UnloadingAnEffectStopsItAndALaterPlayLoadsItAgain)
{
    ASSERT_TRUE(m_device->playEffect(1, m_tone, true, 1, 0, 1));
    // The sound's data must not go away under a channel that is still reading it, so unloading
    // ends the effect first.
    m_device->unloadEffect(m_tone);
    EXPECT_FALSE(m_device->isEffectPlaying(1));
    // No preload is needed: playing loads a file that is not in memory.
    ASSERT_TRUE(m_device->playEffect(2, m_tone, true, 1, 0, 1)) << m_device->lastError();
    EXPECT_TRUE(m_device->isEffectPlaying(2));
}

TEST_F(MixerAudioDeviceTest, AFileThatIsNotSoundIsRefusedWithAReason)
{
    // The ending promises MP3, but the content decides: both the effect and the music path have to
    // decode the file, and both refuse it.
    const std::string junk = (m_dir / "junk.mp3").string();
    std::ofstream(junk) << "not a sound at all";
    EXPECT_FALSE(m_device->playEffect(1, junk, false, 1, 0, 1));
    EXPECT_FALSE(m_device->lastError().empty());
    EXPECT_FALSE(m_device->isEffectPlaying(1));
    EXPECT_FALSE(m_device->playMusic(junk, true));
    EXPECT_FALSE(m_device->lastError().empty());
}

TEST_F(MixerAudioDeviceTest, PlaysMp3EffectsAndMusic)
{
    // "command -v" succeeds only if the shell finds the encoder. Without it the test is skipped,
    // not failed.
    if (std::system("command -v lame >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "lame is not installed, so no MP3 can be made for this test";
    const std::string mp3 = (m_dir / "tone.mp3").string();
    // The quotes keep a temporary path with spaces in one piece for the shell.
    const std::string encode = "lame --quiet '" + m_tone + "' '" + mp3 + "'";
    ASSERT_EQ(std::system(encode.c_str()), 0) << encode;

    EXPECT_TRUE(m_device->preloadEffect(mp3)) << m_device->lastError();
    EXPECT_TRUE(m_device->playEffect(1, mp3, true, 1, 0, 1)) << m_device->lastError();
    EXPECT_TRUE(m_device->isEffectPlaying(1));
    EXPECT_TRUE(m_device->playMusic(mp3, true)) << m_device->lastError();
    EXPECT_TRUE(m_device->isMusicPlaying());
}

} // namespace
