#pragma once

#include <string>

namespace engine {

// Where the audio engine's calls end up: a real mixer or a silent stand-in. Paths are already
// resolved; effect ids come from the audio engine, so every device hands out the same ids.
class AudioDevice {
public:
    // Effects playing at once; starting one more cuts the oldest.
    static constexpr int EFFECT_CHANNELS = 16;

    virtual ~AudioDevice() = default;

    // Effects. Gain and volume are 0..1, pan -1 (left) .. 1 (right). A failed load or start returns
    // false and leaves the reason in lastError().
    virtual bool preloadEffect(const std::string& path) = 0;
    virtual bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    // Started, not yet finished or stopped, and not paused.
    virtual bool isEffectPlaying(unsigned id) const = 0;
    virtual bool isEffectPaused(unsigned id) const = 0;

    // The one music track. Stopping keeps the loaded data for a later start.
    virtual bool preloadMusic(const std::string& path) = 0;
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual bool isMusicPaused() const = 0;

    virtual std::string lastError() const = 0;
};

} // namespace engine
