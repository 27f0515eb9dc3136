#pragma once

// The files every screen names by the same strings: the two fonts and what start-up preloads.

// 0: the outline font of every label; 1: a bitmap font no screen uses.
inline constexpr const char* kFontFileNames[] = {
    "fonts/PixelMplus12-Regular.ttf",
    "fonts/time_font_white.fnt",
};

inline constexpr const char* kPreloadMusicFiles[] = {
    "BGM_InGame.mp3",
    "BGM_Result.mp3",
    "BGM_Title.mp3",
};

inline constexpr const char* kPreloadEffectFiles[] = {
    "SE_Dead.mp3",
    "SE_Foot_L.mp3",
    "SE_Foot_R.mp3",
    "SE_Jump.mp3",
    "SE_Turn.mp3",
    "SE_Enter.mp3",
};

// Kept loaded for the whole process; the screens load and unload their own.
inline constexpr const char* kPreloadAtlasFiles[] = {
    "main_gameimage_pnt.plist",
    "help_gameimage.plist",
};
