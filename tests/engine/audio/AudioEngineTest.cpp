/*
 * Drives the shared audio engine the way a game does, by file name and by the ids that starting an
 * effect returns. The fixture points the file look-up at a temporary folder of generated tones and
 * starts the engine with init(true); the last two tests start it again with init(false) to go
 * through SDL. Engine and file look-up are singletons, so the log of started sounds, the volumes
 * and the search settings would pass from one test to the next if TearDown did not put them back.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/AudioDevice.h"
#include "engine/base/FileUtils.h"

#include "ToneFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <vector>

using engine::AudioDevice;
using engine::AudioEngine;
using engine::SoundEvent;

namespace {

// Moves on by one character after each hit, so overlapping matches count too: "aa" is found twice
// in "aaa".
size_t countOf(const std::string& text, const std::string& word)
{
    size_t count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

class AudioEngineTest : public testing::Test {
protected:
    // Sounds are found by name in a resource folder of their own, as the game finds its files.
    void SetUp() override
    {
        // The folder and its files must exist before the look-up is pointed at them and a test
        // asks for a sound.
        m_dir = makeSoundDir("audio-engine-test");
        std::filesystem::create_directory(m_dir / "sounds");
        for (const std::string& file : {m_jump, m_step, m_music})
            writeToneWav(m_dir / "sounds" / file, 0.5f);
        m_savedRoots = m_files->getResourceRoots();
        m_savedSearchPaths = m_files->getSearchPaths();
        m_files->setResourceRoots({m_dir.string()});
        // With "sounds" as a search path the tests can name a file as plain "step.wav".
        m_files->setSearchPaths({"sounds"});
        m_audio->init(true);
    }

    void TearDown() override
    {
        // The engine ends first, while its sound files and search settings are still in place.
        m_audio->end();
        m_audio->clearStarted();
        m_audio->setEffectsVolume(1);
        m_audio->setBackgroundMusicVolume(1);
        m_files->setResourceRoots(m_savedRoots);
        m_files->setSearchPaths(m_savedSearchPaths);
        std::filesystem::remove_all(m_dir);
    }

    AudioEngine* m_audio = AudioEngine::getInstance();
    engine::FileUtils* m_files = engine::FileUtils::getInstance();
    std::filesystem::path m_dir;
    std::vector<std::string> m_savedRoots;
    std::vector<std::string> m_savedSearchPaths;
    const std::string m_jump = "jump.wav";
    const std::string m_step = "step.wav";
    const std::string m_music = "music.wav";
};

TEST_F(AudioEngineTest, EveryStartGetsItsOwnNonZeroIdAndIsLoggedInOrder)
{
    std::set<unsigned> ids;
    for (int i = 0; i < 3; ++i) {
        unsigned id = m_audio->playEffect(m_step);
        EXPECT_NE(id, 0u);
        EXPECT_TRUE(m_audio->isEffectPlaying(id));
        ids.insert(id);
    }
    // The music takes no part in the id count, which is why five starts give only four ids.
    m_audio->playBackgroundMusic(m_music, true);
    ids.insert(m_audio->playEffect(m_jump, true, 1.5f, -1, 0.5f));
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids.count(0), 0u);

    const std::vector<SoundEvent> expected = {
        {SoundEvent::Kind::Effect, m_step}, {SoundEvent::Kind::Effect, m_step}, {SoundEvent::Kind::Effect, m_step},
        {SoundEvent::Kind::Music, m_music}, {SoundEvent::Kind::Effect, m_jump}};
    EXPECT_EQ(m_audio->startedSounds(), expected);
    EXPECT_STREQ(m_audio->startedSounds()[3].kindName(), "music");
    m_audio->clearStarted();
    EXPECT_TRUE(m_audio->startedSounds().empty());
}

TEST_F(AudioEngineTest, StoppingByIdStopsThatEffectOnly)
{
    // Both effects loop, so neither can run out by itself while the test is checking them.
    unsigned left = m_audio->playEffect(m_step, true);
    unsigned right = m_audio->playEffect(m_step, true);
    m_audio->stopEffect(left);
    EXPECT_FALSE(m_audio->isEffectPlaying(left));
    EXPECT_TRUE(m_audio->isEffectPlaying(right));

    // Ids that are spent or were never handed out change nothing.
    m_audio->stopEffect(left);
    // Zero is what a failed start returns, so callers may pass it on without a check.
    m_audio->stopEffect(0);
    m_audio->stopEffect(right + 100);
    EXPECT_TRUE(m_audio->isEffectPlaying(right));
}

TEST_F(AudioEngineTest, AnIdCutForANewerEffectCannotStopIt)
{
    // This effect and the loop below fill every channel, so the start after them has to take one
    // over. All of them loop, or a channel might come free by itself.
    unsigned oldest = m_audio->playEffect(m_step, true);
    for (int i = 1; i < AudioDevice::EFFECT_CHANNELS; ++i)
        m_audio->playEffect(m_step, true);
    unsigned newest = m_audio->playEffect(m_jump, true);
    EXPECT_FALSE(m_audio->isEffectPlaying(oldest));
    // The old id must be matched against the effect now playing, not just against a channel, or
    // these two calls would silence the newest one.
    m_audio->stopEffect(oldest);
    m_audio->pauseEffect(oldest);
    EXPECT_TRUE(m_audio->isEffectPlaying(newest));
}

TEST_F(AudioEngineTest, PausingAndResumingEffects)
{
    unsigned jump = m_audio->playEffect(m_jump, true);
    unsigned step = m_audio->playEffect(m_step, true);

    m_audio->pauseEffect(jump);
    EXPECT_TRUE(m_audio->isEffectPaused(jump));
    EXPECT_FALSE(m_audio->isEffectPlaying(jump));
    EXPECT_TRUE(m_audio->isEffectPlaying(step));
    m_audio->resumeEffect(jump);
    EXPECT_TRUE(m_audio->isEffectPlaying(jump));

    // Pausing all acts on the effects present at that moment; it is not a state that later starts
    // inherit.
    m_audio->pauseAllEffects();
    EXPECT_TRUE(m_audio->isEffectPaused(jump));
    EXPECT_TRUE(m_audio->isEffectPaused(step));
    // The button press that opened the pause screen is still heard.
    unsigned press = m_audio->playEffect(m_jump);
    EXPECT_TRUE(m_audio->isEffectPlaying(press));

    m_audio->resumeAllEffects();
    EXPECT_TRUE(m_audio->isEffectPlaying(jump));
    EXPECT_TRUE(m_audio->isEffectPlaying(step));

    // Stopped effects are neither playing nor paused, whether they were looping or played once.
    m_audio->stopAllEffects();
    for (unsigned id : {jump, step, press}) {
        EXPECT_FALSE(m_audio->isEffectPlaying(id));
        EXPECT_FALSE(m_audio->isEffectPaused(id));
    }
    // Resuming all must not bring stopped effects back.
    m_audio->resumeAllEffects();
    EXPECT_FALSE(m_audio->isEffectPlaying(jump));
}

TEST_F(AudioEngineTest, MusicPlaysPausesResumesAndStops)
{
    EXPECT_FALSE(m_audio->isBackgroundMusicPlaying());
    m_audio->preloadBackgroundMusic(m_music);
    m_audio->playBackgroundMusic(m_music, true);
    EXPECT_TRUE(m_audio->isBackgroundMusicPlaying());

    m_audio->pauseBackgroundMusic();
    EXPECT_FALSE(m_audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(m_audio->isBackgroundMusicPaused());
    m_audio->resumeBackgroundMusic();
    EXPECT_TRUE(m_audio->isBackgroundMusicPlaying());

    m_audio->stopBackgroundMusic();
    EXPECT_FALSE(m_audio->isBackgroundMusicPlaying());
    // With the track stopped there is nothing to pause, so the resume that follows finds nothing
    // to continue.
    m_audio->pauseBackgroundMusic();
    m_audio->resumeBackgroundMusic();
    EXPECT_FALSE(m_audio->isBackgroundMusicPlaying()) << "resume must not restart a stopped track";
    EXPECT_FALSE(m_audio->isBackgroundMusicPaused());

    // A track started while another is paused takes over and plays.
    m_audio->playBackgroundMusic(m_music, true);
    m_audio->pauseBackgroundMusic();
    m_audio->playBackgroundMusic(m_jump, false);
    EXPECT_TRUE(m_audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, AMissingFileLogsOnceAndPlaysNothing)
{
    const std::string missing = "SE_Missing.mp3";
    // A track is already running here, to show that a failed start of another one ends it.
    m_audio->playBackgroundMusic(m_music, true);

    testing::internal::CaptureStderr();
    // The preload reports the missing file; the two plays after it fail with id 0 but add no
    // further line.
    m_audio->preloadEffect(missing);
    EXPECT_EQ(m_audio->playEffect(missing), 0u);
    EXPECT_EQ(m_audio->playEffect(missing, true), 0u);
    // Neither missing name contains the other, so the two counts below cannot mix.
    const std::string missingMusic = "BGM_Missing.mp3";
    m_audio->preloadBackgroundMusic(missingMusic);
    m_audio->playBackgroundMusic(missingMusic, true);
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_EQ(countOf(log, missing), 1u) << log;
    EXPECT_EQ(countOf(log, missingMusic), 1u) << log;
    EXPECT_FALSE(m_audio->isBackgroundMusicPlaying()) << "the old track must not stand in for the missing one";
    // Failed starts stay out of the log of started sounds; only the first track is in it.
    EXPECT_EQ(m_audio->startedSounds(), (std::vector<SoundEvent>{{SoundEvent::Kind::Music, m_music}}));
}

TEST_F(AudioEngineTest, VolumesStayWithinZeroToOne)
{
    struct Case {
        float set;
        float expected;
    };
    // Values outside the range go to its nearer end, and a NaN, which has no nearer end, becomes
    // 0. The expected values are exact in binary, so they can be compared with EXPECT_EQ.
    for (Case c : std::vector<Case>{{0.25f, 0.25f}, {-0.5f, 0}, {3, 1}, {std::nanf(""), 0}}) {
        m_audio->setEffectsVolume(c.set);
        m_audio->setBackgroundMusicVolume(c.set);
        EXPECT_EQ(m_audio->getEffectsVolume(), c.expected) << c.set;
        EXPECT_EQ(m_audio->getBackgroundMusicVolume(), c.expected) << c.set;
    }
}

// Changes the audio driver SDL picks for as long as it lives.
class AudioDriverOverride {
public:
    // The driver is looked up when audio is opened, so an override has to exist before init is
    // called. The old value is copied, because the pointer from getenv may not outlive the setenv
    // below.
    explicit AudioDriverOverride(const char* driver)
    {
        if (const char* old = std::getenv("SDL_AUDIODRIVER"))
            m_old = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    // An empty m_old means there is no earlier value to put back, so the variable is removed.
    ~AudioDriverOverride()
    {
        if (m_old.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", m_old.c_str(), 1);
    }

private:
    std::string m_old;
};

TEST_F(AudioEngineTest, WithoutAnAudioOutputTheGamePlaysOnSilently)
{
    AudioDriverOverride driver("no-such-driver");
    testing::internal::CaptureStderr();
    // No driver has this name, so opening the output fails. The engine reports that once and
    // carries on.
    m_audio->init(false);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countOf(log, "no audio device"), 1u) << log;

    // Effects still get ids and count as playing, so game code that keeps them needs no special
    // case.
    unsigned id = m_audio->playEffect(m_jump);
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(m_audio->isEffectPlaying(id));
}

TEST_F(AudioEngineTest, OnTheDesktopSoundGoesThroughTheMixer)
{
    AudioDriverOverride driver("dummy");
    // SDL's dummy driver lets the mixer open on machines without a sound card.
    m_audio->init(false);
    unsigned id = m_audio->playEffect(m_jump, true, 1, 0.3f, 0.7f);
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(m_audio->isEffectPlaying(id));

    // Only a real decoder turns down a file that is not sound.
    const std::string junk = "junk.wav";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // engine opens the file.
    std::ofstream(m_dir / "sounds" / junk) << "not a sound at all";
    testing::internal::CaptureStderr();
    EXPECT_EQ(m_audio->playEffect(junk), 0u);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countOf(log, junk), 1u) << log;
}

} // namespace
