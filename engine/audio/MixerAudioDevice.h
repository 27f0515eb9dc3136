#pragma once

#include "engine/audio/AudioDevice.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

struct MixerLibrary;

// Real output through SDL_mixer (MixerLibrary): effects on mixer channels, the music track on the mixer's music
// stream. Effect ids are mapped to channels here; a channel reused by a newer effect belongs to that
// effect alone, so an old id can no longer reach it.
class MixerAudioDevice : public AudioDevice {
public:
    // Opens the default output; null, with the reason in `error`, when there is none.
    static std::unique_ptr<MixerAudioDevice> open(std::string& error);
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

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

    std::string lastError() const override { return m_error; }

private:
    struct Channel {
        unsigned effect = 0; // 0: no effect owns the channel
        float gain = 1;
    };

    explicit MixerAudioDevice(const MixerLibrary& mix)
        : m_mix(mix)
    {}
    Mix_Chunk* loadEffect(const std::string& path);
    _Mix_Music* loadMusic(const std::string& path);
    // The channel still owned by that effect, or -1.
    int channelOf(unsigned id) const;
    // A free channel, or the oldest effect's channel, halted.
    int claimChannel();
    void applyVolume(int channel);

    const MixerLibrary& m_mix;
    std::vector<Channel> m_channels;
    std::map<std::string, Mix_Chunk*> m_chunks;
    std::map<std::string, _Mix_Music*> m_music;
    // Files that would not decode, with the reason: not decoded again, since the decoder reports each try.
    std::map<std::string, std::string> m_undecodable;
    float m_effectsVolume = 1;
    std::string m_error;
};

} // namespace engine
