#pragma once

#include <string>

namespace engine {
class SdlRenderer;
}

// What a window run becomes on a machine that cannot show a window: a few seconds of the game headless,
// on the built-in input (the title screen, then a run) unless a replay was given, leaving a picture of
// each second it reached and of its last frame in one folder that every such run reuses.
class HeadlessFallback {
public:
    static constexpr unsigned kFrames = 360;
    static constexpr unsigned kFramesBetweenPictures = 60;

    // $XDG_CACHE_HOME/skandor/headless, else ~/.cache/skandor/headless.
    static std::string pictureFolder();
    // The built-in input, among the game's resources ("" when it is missing).
    static std::string inputFile();

    // Makes the folder and clears the pictures an earlier run left. False, with why, when it cannot.
    bool preparePictures(std::string& why);
    // Saves the frame just drawn when it is one of the seconds; false (with one message) when a picture
    // was due and not written whole.
    bool afterFrame(unsigned frame, engine::SdlRenderer& renderer);
    // Saves the run's last frame (unless it was just saved) and says where the pictures are.
    bool atEnd(unsigned frames, engine::SdlRenderer& renderer);

private:
    bool save(unsigned frame, engine::SdlRenderer& renderer);

    std::string m_folder;
    int m_lastSaved = -1;
};
