/*
 * Passes effect and music requests to the audio engine, dropping starts and resumes while the
 * matching switch is off. The switches are loaded from the settings store when the single instance
 * is created, and each setter changes its field before saving it. Starting an effect records its
 * id under the file name, which is how a later stop by name finds it. Pausing and stopping
 * everything ignore the switches, so they still work on sounds that began before a switch went
 * off.
 */
#include "Classes/Utils/SoundManager.h"

#include "Classes/ResourceNames.h"
#include "engine/audio/AudioEngine.h"
#include "engine/storage/SettingsStore.h"

namespace {

const char* const kSoundState = "sound_state";
const char* const kMusicState = "music_state";
const char* const kVibrateState = "vibrate_state";

// Created and deleted without a lock, so getInstance and destroyInstance must not run at the same
// time on different threads.
SoundManager* s_instance = nullptr;

engine::AudioEngine* audio()
{
    return engine::AudioEngine::getInstance();
}

engine::SettingsStore* store()
{
    return engine::SettingsStore::getInstance();
}

} // namespace

SoundManager* SoundManager::getInstance()
{
    if (!s_instance) {
        s_instance = new SoundManager();
        s_instance->init();
    }
    return s_instance;
}

// Pointers from earlier getInstance calls dangle after this. The next getInstance builds a new
// object, which reads the switches again and has forgotten the ids of earlier starts.
void SoundManager::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

bool SoundManager::init()
{
    // A missing entry reads as false, which means not muted.
    m_soundMuted = store()->getBoolForKey(kSoundState, false);
    m_backgroundMusicMuted = store()->getBoolForKey(kMusicState, false);
    m_vibrateDisabled = store()->getBoolForKey(kVibrateState, false);
    // Every effect's entry is made now, id 0 (no start on record), and kept: a run's first jump or
    // footstep then makes no node.
    for (const char* effect : kPreloadEffectFiles)
        m_playingEffects.try_emplace(effect, 0);
    return true;
}

unsigned SoundManager::playSound(const char* file, bool loop)
{
    if (m_soundMuted)
        return 0;
    const unsigned id = audio()->playEffect(file, loop, 1.0f, 0.0f, 1.0f);
    // A second start of the same file replaces the first one's id, so stopping by name then
    // reaches only the newer one. If the engine answers 0, the entry says that nothing is on
    // record.
    m_playingEffects[file] = static_cast<int>(id); // in place: a node only for a file's first start
    return id;
}

void SoundManager::stopSound(const char* file)
{
    if (m_soundMuted)
        return;
    const auto found = m_playingEffects.find(file);
    // Covers both a file that was never started and one whose last start was already stopped by
    // name or id.
    if (found == m_playingEffects.end() || found->second == 0)
        return;
    // Copied out first because the entry is cleared before the engine is called.
    const int id = found->second;
    found->second = 0;
    audio()->stopEffect(static_cast<unsigned>(id));
}

void SoundManager::stopSound(int id)
{
    audio()->stopEffect(static_cast<unsigned>(id));
    // The map is keyed by file, so finding an id means walking it. Clearing the match keeps a
    // later stop by name from sending the same id again.
    for (auto& entry : m_playingEffects)
        if (entry.second == id)
            entry.second = 0;
}

void SoundManager::pauseAllSound()
{
    audio()->pauseAllEffects();
}

// Checks the switch because pauseAllSound does not: effects paused before muting must stay silent
// when the game resumes.
void SoundManager::resumeAllSound()
{
    if (!m_soundMuted)
        audio()->resumeAllEffects();
}

void SoundManager::stopAllSound()
{
    audio()->stopAllEffects();
}

void SoundManager::preLoadSound(const char* file)
{
    audio()->preloadEffect(file);
}

void SoundManager::setSoundVolume(float volume)
{
    audio()->setEffectsVolume(volume);
}

void SoundManager::playBackgroundMusic(const char* file, bool loop)
{
    // A track asked for while music is off is not remembered here, so switching music on later
    // does not start it.
    if (!m_backgroundMusicMuted)
        audio()->playBackgroundMusic(file, loop);
}

void SoundManager::pauseBackgroundMusic()
{
    audio()->pauseBackgroundMusic();
}

void SoundManager::resumeBackgroundMusic()
{
    if (!m_backgroundMusicMuted)
        audio()->resumeBackgroundMusic();
}

void SoundManager::stopBackgroundMusic()
{
    audio()->stopBackgroundMusic();
}

bool SoundManager::isBackgroundMusicPlaying() const
{
    return audio()->isBackgroundMusicPlaying();
}

void SoundManager::preLoadBackgroundMusic(const char* file)
{
    audio()->preloadBackgroundMusic(file);
}

void SoundManager::setBackgroundMusicVolume(float volume)
{
    audio()->setBackgroundMusicVolume(volume);
}

void SoundManager::pauseAll()
{
    pauseBackgroundMusic();
    pauseAllSound();
}

// Each call checks its own switch, so with music off and effects on only the effects come back.
void SoundManager::resumeAll()
{
    resumeAllSound();
    resumeBackgroundMusic();
}

void SoundManager::stopAll()
{
    stopAllSound();
    stopBackgroundMusic();
}

bool SoundManager::isSoundEnable() const
{
    return !m_soundMuted;
}

bool SoundManager::isBackgroundMusicEnable() const
{
    return !m_backgroundMusicMuted;
}

void SoundManager::setSoundEnable(bool on)
{
    // Set before saving, since saveSoundState writes the field and not the argument.
    m_soundMuted = !on;
    saveSoundState();
    if (!on)
        stopAllSound();
}

void SoundManager::setBackgroundMusicEnable(bool on)
{
    // The flag has to change before resumeBackgroundMusic runs, because that method does nothing
    // while the flag says muted.
    m_backgroundMusicMuted = !on;
    saveBackgroundMusicState();
    if (on)
        resumeBackgroundMusic();
    else if (isBackgroundMusicPlaying())
        pauseBackgroundMusic();
}

void SoundManager::setVibrateEnable(bool on)
{
    m_vibrateDisabled = !on;
    saveVibrateState();
}

void SoundManager::saveSoundState()
{
    store()->setBoolForKey(kSoundState, m_soundMuted);
}

void SoundManager::saveBackgroundMusicState()
{
    store()->setBoolForKey(kMusicState, m_backgroundMusicMuted);
}

void SoundManager::saveVibrateState()
{
    store()->setBoolForKey(kVibrateState, m_vibrateDisabled);
    // The flush covers the whole store, so sound and music switches changed earlier are written
    // out along with this one.
    store()->flush();
}

void SoundManager::vibrate()
{
}
