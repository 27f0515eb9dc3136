#pragma once

#include "engine/audio/AudioDevice.h"

#include <array>
#include <string>

namespace engine {

// No output, only the state a mixer would have, so headless runs and tests can read it back. Without
// a clock nothing ends by itself: an effect plays until it is stopped or cut by newer ones.
class SilentAudioDevice : public AudioDevice {
public:
    bool preloadEffect(const std::string& path) override;
    bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;
    bool isEffectPlaying(unsigned id) const override;
    bool isEffectPaused(unsigned id) const override;

    bool preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override;
    bool isMusicPaused() const override;

    std::string lastError() const override { return {}; }

private:
    struct Effect {
        unsigned id = 0; // 0: a free channel
        std::string path; // kept between effects, so a channel's reuse does not allocate
        bool paused = false;
    };

    Effect* find(unsigned id);
    const Effect* find(unsigned id) const;

    std::array<Effect, EFFECT_CHANNELS> m_effects;
    std::string m_musicPath;
    bool m_musicPaused = false;
};

} // namespace engine
