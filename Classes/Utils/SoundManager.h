#pragma once

#include <string>
#include <unordered_map>

// The one way the game plays effects and music. Three switches, kept in the settings store, silence
// effects, music and vibration; while a switch is off the requests it governs are dropped. The last
// start of each effect file is remembered so the effect can be stopped by its file name.
class SoundManager
{
public:
    // Created on first use; the switches are read from the settings store then.
    static SoundManager* getInstance();
    static void destroyInstance();

    virtual ~SoundManager() = default;

    // The effect's id, or 0 when effects are switched off (or the file cannot be played).
    unsigned playSound(const char* file, bool loop = false);
    // Stops the last start of file; nothing while effects are switched off.
    void stopSound(const char* file);
    // Stops that start whatever the switch.
    void stopSound(int id);
    void pauseAllSound();
    void resumeAllSound();
    // Leaves the remembered ids alone: stopping by name later is harmless.
    void stopAllSound();
    void preLoadSound(const char* file);
    void setSoundVolume(float volume);

    void playBackgroundMusic(const char* file, bool loop = true);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Keeps the track loaded for the next start.
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void preLoadBackgroundMusic(const char* file);
    void setBackgroundMusicVolume(float volume);

    // Music first on the way down, effects first on the way up.
    void pauseAll();
    void resumeAll();
    void stopAll();

    bool isSoundEnable() const;
    bool isBackgroundMusicEnable() const;
    // Switching effects off also stops them; switching music off pauses it, and on resumes it.
    void setSoundEnable(bool on);
    void setBackgroundMusicEnable(bool on);
    void setVibrateEnable(bool on);
    void saveSoundState();
    void saveBackgroundMusicState();
    // The only switch written out at once; the other two go out with the store's next write.
    void saveVibrateState();
    // The game never vibrates the phone; only the switch is kept.
    void vibrate();

private:
    SoundManager() = default;
    bool init();

    // The stored switches mean "off", so a new installation has everything on.
    bool m_backgroundMusicMuted = false;
    bool m_soundMuted = false;
    bool m_vibrateDisabled = false;
    // Effect file name → id of its last start, 0 for none: a stopped effect keeps its entry.
    std::unordered_map<std::string, int> m_playingEffects;
};
