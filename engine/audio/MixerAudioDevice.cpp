/*
 * Plays sound through SDL_mixer. open() loads the library, starts SDL's audio subsystem, opens the
 * output and sets up the channels; the destructor releases all but the library. Starting an effect
 * takes its decoded data from a cache keyed by path, claims a channel and writes the effect's id
 * into m_channels, where later calls search for it. Index i of m_channels describes mixer channel
 * i, so the two must keep the same size. Loaded tracks stay cached until the device is destroyed,
 * effects until then or until they are unloaded.
 */
#include "engine/audio/MixerAudioDevice.h"

#include "engine/audio/MixerLibrary.h"
#include "engine/base/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int OUTPUT_CHANNELS = 2;
#ifdef __EMSCRIPTEN__
// About 23 ms: the page fills it from its main thread, between frames that take up to 17 ms.
constexpr int BUFFER_SAMPLES = 1024;
#else
// About 12 ms: a jump sounds with the tap, and closing the output, which lets two buffers drain,
// holds up the game's exit by 23 ms rather than 46.
constexpr int BUFFER_SAMPLES = 512;
#endif

int mixerVolume(float volume)
{
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64 and 0.7 becomes 90 (89.6 rounded).
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::open(std::string& error)
{
    const MixerLibrary* mixer = MixerLibrary::load(error);
    if (!mixer)
        return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (mixer->Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, BUFFER_SAMPLES) != 0) {
        // The text is copied before the subsystem shuts down, since that may replace SDL's current
        // error. SDL counts subsystem starts, so the successful one above needs its matching quit
        // on this path too.
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The game's sounds are MP3; without the decoder WAV still plays, so say so and go on.
    if ((mixer->Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        log("audio: no MP3 decoder: %s", Mix_GetError());
    // SDL_mixer opens with 8 channels, fewer than the device promises.
    mixer->Mix_AllocateChannels(EFFECT_CHANNELS);
    // The mixer stamps a pause with SDL's tick count, and a stamp of 0 reads as "not paused": a pause
    // in the first millisecond after SDL started would be lost.
    while (SDL_GetTicks() == 0)
        SDL_Delay(1);

    // The constructor is private, so std::make_unique cannot call it. From here on the destructor
    // does the cleaning up.
    std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice(*mixer));
    device->m_channels.resize(EFFECT_CHANNELS);
    return device;
}

MixerAudioDevice::~MixerAudioDevice()
{
    // Playback stops before anything is freed, because the audio thread reads a chunk's samples
    // for as long as a channel plays it.
    m_mix.Mix_HaltChannel(-1);
    m_mix.Mix_HaltMusic();
    for (auto& entry : m_chunks)
        m_mix.Mix_FreeChunk(entry.second);
    for (auto& entry : m_music)
        m_mix.Mix_FreeMusic(entry.second);
    m_mix.Mix_CloseAudio();
    m_mix.Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioDevice::loadEffect(const std::string& path)
{
    auto it = m_chunks.find(path);
    if (it != m_chunks.end())
        return it->second;
    if (const auto failed = m_undecodable.find(path); failed != m_undecodable.end()) {
        m_error = failed->second;
        return nullptr;
    }
    // The whole file is decoded into memory here, so a preload moves that cost away from the first
    // play.
    Mix_Chunk* chunk = m_mix.Mix_LoadWAV(path.c_str());
    if (!chunk) {
        m_error = m_undecodable[path] = Mix_GetError();
        return nullptr;
    }
    m_chunks.emplace(path, chunk);
    return chunk;
}

Mix_Music* MixerAudioDevice::loadMusic(const std::string& path)
{
    auto it = m_music.find(path);
    if (it != m_music.end())
        return it->second;
    // The failure list is shared with loadEffect(): a path that failed as an effect is refused as
    // music too, and the reverse, until unloadEffect() erases it.
    if (const auto failed = m_undecodable.find(path); failed != m_undecodable.end()) {
        m_error = failed->second;
        return nullptr;
    }
    Mix_Music* music = m_mix.Mix_LoadMUS(path.c_str());
    if (!music) {
        m_error = m_undecodable[path] = Mix_GetError();
        return nullptr;
    }
    m_music.emplace(path, music);
    return music;
}

// An effect that ends by itself keeps its entry until the channel is claimed again, so a channel
// number returned here does not prove that the effect is still sounding.
int MixerAudioDevice::channelOf(unsigned id) const
{
    for (size_t channel = 0; channel < m_channels.size(); ++channel) {
        if (m_channels[channel].effect == id)
            return static_cast<int>(channel);
    }
    return -1;
}

int MixerAudioDevice::claimChannel()
{
    // Gives a channel that is not playing. A paused one still counts as playing, so a paused
    // effect does not lose its channel while another is free.
    int channel = m_mix.Mix_GroupAvailable(-1);
    if (channel >= 0)
        return channel;
    // With every channel busy, the lowest id marks the earliest start, since ids count up: if 5 to
    // 20 are playing, effect 5 is cut.
    auto oldest = std::min_element(m_channels.begin(), m_channels.end(),
                                   [](const Channel& a, const Channel& b) { return a.effect < b.effect; });
    channel = static_cast<int>(oldest - m_channels.begin());
    m_mix.Mix_HaltChannel(channel);
    return channel;
}

void MixerAudioDevice::applyVolume(int channel)
{
    // The two factors multiply: gain 0.5 at effects volume 0.5 is 0.25, which is 32 of the mixer's
    // 128.
    m_mix.Mix_Volume(channel, mixerVolume(m_channels[channel].gain * m_effectsVolume));
}

bool MixerAudioDevice::preloadEffect(const std::string& path)
{
    return loadEffect(path) != nullptr;
}

// The mixer has no resampling per channel, so pitch is not applied: effects play at their own pitch.
bool MixerAudioDevice::playEffect(unsigned id, const std::string& path, bool loop, float, float pan, float gain)
{
    // Loaded before a channel is claimed, so a file that cannot be decoded does not cut an effect
    // that is playing.
    Mix_Chunk* chunk = loadEffect(path);
    if (!chunk)
        return false;
    int channel = claimChannel();
    // Overwriting the entry is what cuts the previous effect's id off from this channel.
    m_channels[channel] = Channel{id, gain};
    // A mixer channel keeps the volume of its last effect, so the new level is set before the
    // start, as is the panning. A pan of 0.5, for example, gives 128 on the left and 255 on the
    // right.
    applyVolume(channel);
    // Full volume on the near side, fading out on the far side; centre leaves both at full.
    m_mix.Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - pan))),
                         static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + pan))));
    // The last argument counts repeats after the first play: 0 plays once, -1 loops without end.
    if (m_mix.Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        m_error = Mix_GetError();
        // Gives the claimed channel up again, so the failed id no longer leads to it.
        m_channels[channel].effect = 0;
        return false;
    }
    return true;
}

void MixerAudioDevice::stopEffect(unsigned id)
{
    int channel = channelOf(id);
    if (channel < 0)
        return;
    m_mix.Mix_HaltChannel(channel);
    m_channels[channel].effect = 0;
}

void MixerAudioDevice::pauseEffect(unsigned id)
{
    int channel = channelOf(id);
    if (channel >= 0)
        m_mix.Mix_Pause(channel);
}

void MixerAudioDevice::resumeEffect(unsigned id)
{
    int channel = channelOf(id);
    if (channel >= 0)
        m_mix.Mix_Resume(channel);
}

void MixerAudioDevice::pauseAllEffects()
{
    m_mix.Mix_Pause(-1);
}

void MixerAudioDevice::resumeAllEffects()
{
    m_mix.Mix_Resume(-1);
}

void MixerAudioDevice::stopAllEffects()
{
    m_mix.Mix_HaltChannel(-1);
    for (Channel& channel : m_channels)
        channel.effect = 0;
}

void MixerAudioDevice::unloadEffect(const std::string& path)
{
    m_undecodable.erase(path); // the next load reads the file afresh
    auto it = m_chunks.find(path);
    if (it == m_chunks.end())
        return;
    for (size_t channel = 0; channel < m_channels.size(); ++channel) {
        // Mix_GetChunk returns the chunk a channel played last, even when it has finished, so
        // ended effects that used this file lose their entries too.
        if (m_mix.Mix_GetChunk(static_cast<int>(channel)) == it->second) {
            m_mix.Mix_HaltChannel(static_cast<int>(channel));
            m_channels[channel].effect = 0;
        }
    }
    m_mix.Mix_FreeChunk(it->second);
    m_chunks.erase(it);
}

void MixerAudioDevice::setEffectsVolume(float volume)
{
    m_effectsVolume = volume;
    // Reapplied to every channel, so effects already sounding follow the change, each with its own
    // gain.
    for (size_t channel = 0; channel < m_channels.size(); ++channel)
        applyVolume(static_cast<int>(channel));
}

bool MixerAudioDevice::isEffectPlaying(unsigned id) const
{
    int channel = channelOf(id);
    // Mix_Playing stays non-zero through a pause and drops to 0 at the end, so it takes both calls
    // to tell playing, paused and finished apart.
    return channel >= 0 && m_mix.Mix_Playing(channel) && !m_mix.Mix_Paused(channel);
}

bool MixerAudioDevice::isEffectPaused(unsigned id) const
{
    int channel = channelOf(id);
    return channel >= 0 && m_mix.Mix_Playing(channel) && m_mix.Mix_Paused(channel);
}

bool MixerAudioDevice::preloadMusic(const std::string& path)
{
    return loadMusic(path) != nullptr;
}

bool MixerAudioDevice::playMusic(const std::string& path, bool loop)
{
    Mix_Music* music = loadMusic(path);
    if (!music)
        return false;
    // Unlike the repeat count for effects, this one counts plays, so once is 1 rather than 0. A
    // track already playing is halted by the start.
    if (m_mix.Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        m_error = Mix_GetError();
        return false;
    }
    return true;
}

void MixerAudioDevice::stopMusic()
{
    m_mix.Mix_HaltMusic();
}

void MixerAudioDevice::pauseMusic()
{
    m_mix.Mix_PauseMusic();
}

void MixerAudioDevice::resumeMusic()
{
    m_mix.Mix_ResumeMusic();
}

void MixerAudioDevice::setMusicVolume(float volume)
{
    // Music has no gain of its own, so the volume goes straight to the mixer and no copy is kept
    // here.
    m_mix.Mix_VolumeMusic(mixerVolume(volume));
}

bool MixerAudioDevice::isMusicPlaying() const
{
    return m_mix.Mix_PlayingMusic() && !m_mix.Mix_PausedMusic();
}

bool MixerAudioDevice::isMusicPaused() const
{
    // Mix_PausedMusic does not check whether the music was halted after the pause, so
    // Mix_PlayingMusic has to agree.
    return m_mix.Mix_PlayingMusic() && m_mix.Mix_PausedMusic();
}

} // namespace engine
