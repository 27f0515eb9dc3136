/*
 * Checks the switches that SoundManager puts in front of the audio engine. Requests go in through
 * sound() or the CommonFunction wrappers, and audio() shows what came of them, its list of started
 * sounds telling whether a request got through. The switches govern starting and resuming but not
 * pausing. Some wrappers honour them and others act on the audio directly, which the cases check
 * separately.
 */
#include "Classes/Utils/SoundManager.h"

#include "Classes/Utils/CommonFunction.h"
#include "GameFixture.h"

class SoundManagerTest : public GameFixture {
protected:
    static SoundManager* sound() { return SoundManager::getInstance(); }
    // Counts starts, not what is playing now, so an unchanged count proves that a request was
    // dropped.
    static size_t started() { return audio()->startedSounds().size(); }

    const char* const m_step = "SE_Foot_L.mp3";
    const char* const m_jump = "SE_Jump.mp3";
    const char* const m_music = "BGM_Title.mp3";
};

TEST_F(SoundManagerTest, SwitchesStartOnAndStayOffAcrossARelaunch)
{
    EXPECT_TRUE(sound()->isSoundEnable());
    EXPECT_TRUE(sound()->isBackgroundMusicEnable());

    sound()->setSoundEnable(false);
    sound()->setBackgroundMusicEnable(false);
    EXPECT_TRUE(store()->isDirty()); // these two wait for the store's next write
    // This setter writes the store out and takes the two waiting values with it, so all three keys
    // are in the file.
    sound()->setVibrateEnable(false);
    EXPECT_FALSE(store()->isDirty());
    for (const char* key : {"sound_state", "music_state", "vibrate_state"})
        EXPECT_NE(settingsText().find(std::string("key=\"") + key + "\""), std::string::npos) << key;

    relaunch();
    // music_state is stored in the opposite sense: true means that the music is off.
    EXPECT_TRUE(store()->getBoolForKey("music_state"));
    EXPECT_FALSE(sound()->isSoundEnable());
    EXPECT_FALSE(sound()->isBackgroundMusicEnable());
    sound()->playBackgroundMusic(m_music);
    // A refused request gives 0, which no started sound here has as its id.
    EXPECT_EQ(sound()->playSound(m_jump), 0u);
    EXPECT_FALSE(sound()->isBackgroundMusicPlaying());
    EXPECT_EQ(started(), 0u);
}

TEST_F(SoundManagerTest, EffectsSwitchedOffStopAndDropEveryRequest)
{
    // Looped, so that it cannot end by itself before the switch is tested.
    const unsigned id = sound()->playSound(m_step, true);
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(audio()->isEffectPlaying(id));

    sound()->setSoundEnable(false);
    EXPECT_FALSE(audio()->isEffectPlaying(id));
    const size_t before = started();
    EXPECT_EQ(sound()->playSound(m_step), 0u);
    // This wrapper passes through the switch as well, so it is refused too.
    EXPECT_EQ(CommonFunction::myEffectPlayWithFile(m_jump), 0u);
    EXPECT_EQ(started(), before);

    sound()->setSoundEnable(true);
    const unsigned again = sound()->playSound(m_step);
    EXPECT_NE(again, 0u);
    EXPECT_TRUE(audio()->isEffectPlaying(again));
}

TEST_F(SoundManagerTest, StoppingByNameStopsOnlyTheLastStartOfThatFile)
{
    // Two loops of the same file. One id is remembered per name, so the second start replaces the
    // first, and stopping by name ends the second alone.
    const unsigned first = sound()->playSound(m_step, true);
    const unsigned second = sound()->playSound(m_step, true);
    const unsigned other = sound()->playSound(m_jump, true);

    sound()->stopSound(m_step);
    EXPECT_TRUE(audio()->isEffectPlaying(first));
    EXPECT_FALSE(audio()->isEffectPlaying(second));
    EXPECT_TRUE(audio()->isEffectPlaying(other));

    sound()->stopSound(m_step); // nothing is remembered for it any more
    EXPECT_TRUE(audio()->isEffectPlaying(first));

    // The cast picks the overload that takes an id, which stops exactly that sound.
    sound()->stopSound(int(other));
    EXPECT_FALSE(audio()->isEffectPlaying(other));
}

TEST_F(SoundManagerTest, MusicSwitchPausesAndResumesTheTrack)
{
    sound()->playBackgroundMusic(m_music);
    ASSERT_TRUE(sound()->isBackgroundMusicPlaying());

    sound()->setBackgroundMusicEnable(false);
    // The track is paused and not stopped, so switching the music on can continue it.
    EXPECT_TRUE(audio()->isBackgroundMusicPaused());
    // A resume request while the switch is off has no effect.
    sound()->resumeBackgroundMusic();
    EXPECT_FALSE(sound()->isBackgroundMusicPlaying());
    const size_t before = started();
    sound()->playBackgroundMusic("BGM_InGame.mp3");
    CommonFunction::myBackgroundMusicPlayWithFile("BGM_InGame.mp3");
    EXPECT_EQ(started(), before);

    sound()->setBackgroundMusicEnable(true);
    EXPECT_TRUE(sound()->isBackgroundMusicPlaying());
    CommonFunction::myBackgroundMusicPlayWithFile("BGM_InGame.mp3");
    // Switching on continued the paused track without a new start, so the one extra start is the
    // wrapper call above.
    EXPECT_EQ(started(), before + 1);
}

// Sounds can be running while their switch is off (the direct audio calls skip the switches):
// pausing reaches them, resuming leaves them paused until the switch is on again.
TEST_F(SoundManagerTest, PausingIgnoresTheSwitchesAndResumingHonoursThem)
{
    sound()->setSoundEnable(false);
    sound()->setBackgroundMusicEnable(false);
    // Started on the audio directly, as playSound and playBackgroundMusic would refuse while the
    // switches are off.
    const unsigned id = audio()->playEffect(m_step, true);
    audio()->playBackgroundMusic(m_music, true);

    sound()->pauseAll();
    EXPECT_TRUE(audio()->isEffectPaused(id));
    EXPECT_TRUE(audio()->isBackgroundMusicPaused());
    sound()->resumeAll();
    EXPECT_TRUE(audio()->isEffectPaused(id));
    EXPECT_TRUE(audio()->isBackgroundMusicPaused());

    sound()->setSoundEnable(true); // switching on plays nothing by itself
    EXPECT_TRUE(audio()->isEffectPaused(id));
    // An effect needs this explicit resume after its switch is on, whereas the music switch
    // continues its track by itself.
    sound()->resumeAllSound();
    EXPECT_TRUE(audio()->isEffectPlaying(id));
}

TEST_F(SoundManagerTest, PauseAllAndResumeAllCoverEffectsAndMusic)
{
    const unsigned id = sound()->playSound(m_step, true);
    sound()->playBackgroundMusic(m_music);

    sound()->pauseAll();
    EXPECT_TRUE(audio()->isEffectPaused(id));
    EXPECT_TRUE(audio()->isBackgroundMusicPaused());

    sound()->resumeAll();
    EXPECT_TRUE(audio()->isEffectPlaying(id));
    EXPECT_TRUE(sound()->isBackgroundMusicPlaying());

    // Stops both kinds at once, just as pausing and resuming covered both.
    sound()->stopAll();
    EXPECT_FALSE(audio()->isEffectPlaying(id));
    EXPECT_FALSE(sound()->isBackgroundMusicPlaying());
}

TEST_F(SoundManagerTest, DirectAudioCallsBypassTheSwitches)
{
    const unsigned id = sound()->playSound(m_step, true);
    sound()->playBackgroundMusic(m_music);
    // Leaves the track paused with its switch off; the volume and stop calls below must take
    // effect all the same.
    sound()->setBackgroundMusicEnable(false);

    CommonFunction::myEffectSetVolume(0.25f);
    CommonFunction::myBackgroundMusicSetVolume(0.5f);
    EXPECT_EQ(audio()->getEffectsVolume(), 0.25f);
    EXPECT_EQ(audio()->getBackgroundMusicVolume(), 0.5f);
    CommonFunction::stopEffect(id);
    EXPECT_FALSE(audio()->isEffectPlaying(id));
    CommonFunction::stopBackPlayMusic();
    // The track was paused until now, so this shows that the stop got through despite the switch.
    EXPECT_FALSE(audio()->isBackgroundMusicPaused());

    sound()->setSoundEnable(false);
    // A direct start gets past the effects switch, and stopAllMyEffects must still reach it while
    // that switch is off.
    const unsigned looping = audio()->playEffect(m_jump, true);
    CommonFunction::stopAllMyEffects();
    EXPECT_FALSE(audio()->isEffectPlaying(looping));
}
