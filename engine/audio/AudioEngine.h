#pragma once

#include "engine/audio/SoundEvent.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class AudioDevice;

// The game's sound: effects by id and one music track. Headless runs use a silent device with the
// same ids and calls. File names are looked up on the resource search paths.
class AudioEngine {
public:
    static AudioEngine* getInstance();

    // Headless: the silent device. Otherwise the mixer, or the silent device (after one log line)
    // when the machine has no audio output. The list of started sounds begins afresh.
    void init(bool headless);
    // Closes the device; later calls go to a silent one.
    void end();

    // Effects. Volumes and gains are 0..1, pan -1 (left) .. 1 (right).
    void preloadEffect(const std::string& file);
    // A non-zero id unique to this start, or 0 (one log line per file) when the file cannot be played.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0, float gain = 1);
    // Ids of finished or stopped effects are ignored.
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void unloadEffect(const std::string& file);
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return m_effectsVolume; }
    bool isEffectPlaying(unsigned id) const;
    bool isEffectPaused(unsigned id) const;

    // Music: one track at a time; starting one replaces the last. Stopping keeps it loaded.
    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    bool isBackgroundMusicPaused() const;
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return m_musicVolume; }

    // The effects and tracks started since init() (or clearStarted()), in order, for the run summary:
    // the first kStartedSoundsKept of them (about half an hour of play), so that hours of play do not
    // grow it without end. One log line when it is full.
    static constexpr size_t kStartedSoundsKept = 4096;
    const std::vector<SoundEvent>& startedSounds() const { return m_started; }
    void clearStarted() { m_started.clear(); }

private:
    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    void useDevice(std::unique_ptr<AudioDevice> device);
    // The file's full path (FileUtils' own), or "" after reporting it.
    const std::string& resolve(const std::string& file);
    // One log line per file, however often the game asks for it.
    void reportOnce(const std::string& file, const std::string& reason);
    void recordStarted(SoundEvent::Kind kind, const std::string& file);

    std::unique_ptr<AudioDevice> m_device;
    unsigned m_lastEffectId = 0;
    float m_effectsVolume = 1;
    float m_musicVolume = 1;
    std::vector<SoundEvent> m_started;
    std::set<std::string> m_reportedFiles;
};

} // namespace engine
