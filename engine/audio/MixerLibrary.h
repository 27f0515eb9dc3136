#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

// The SDL_mixer calls the mixer device makes, named as in SDL_mixer.h.
// clang-format off
#define SKANDOR_MIXER_CALLS(X)                                                                                 \
    X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_Init) X(Mix_Quit) X(Mix_AllocateChannels) X(Mix_LoadWAV)          \
    X(Mix_LoadMUS) X(Mix_FreeChunk) X(Mix_FreeMusic) X(Mix_GetChunk) X(Mix_GroupAvailable) X(Mix_PlayChannel)  \
    X(Mix_HaltChannel) X(Mix_Pause) X(Mix_Resume) X(Mix_Paused) X(Mix_Playing) X(Mix_Volume) X(Mix_SetPanning) \
    X(Mix_PlayMusic) X(Mix_HaltMusic) X(Mix_PauseMusic) X(Mix_ResumeMusic) X(Mix_PausedMusic)                  \
    X(Mix_PlayingMusic) X(Mix_VolumeMusic)
// clang-format on

// SDL_mixer, reached through this table. On the desktop the library is loaded when sound is first
// opened: it brings a score of codec and synthesiser libraries, and a run that plays no sound
// (headless, every test and benchmark) starts faster without mapping and linking them. The browser
// build has it linked in.
struct MixerLibrary {
#define SKANDOR_MIXER_MEMBER(name) decltype(&::name) name;
    SKANDOR_MIXER_CALLS(SKANDOR_MIXER_MEMBER)
#undef SKANDOR_MIXER_MEMBER

    // Loaded once a process and kept; null, with the reason in `error`, when it cannot be.
    static const MixerLibrary* load(std::string& error);
};

} // namespace engine
