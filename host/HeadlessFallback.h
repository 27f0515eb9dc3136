#pragma once

#include <string>

namespace engine {
class SdlRenderer;
}

// What a window run becomes on a machine that cannot show a window: a few seconds of the game headless,
// played by the built-in player unless a replay was given, leaving a picture of each second it reached
// and of its last frame in one folder that every such run reuses.
class HeadlessFallback {
public:
    // With this seed, unless one was given, the player's first run ends soon: the pictures show the
    // title, the run and its result.
    static constexpr unsigned kFrames = 840;
    static constexpr unsigned kSeed = 7;
    static constexpr unsigned kFramesBetweenPictures = 60;

    // $XDG_CACHE_HOME/skandor/headless, else ~/.cache/skandor/headless.
    static std::string pictureFolder();

    // Makes the folder and clears the pictures an earlier run left. False, with why, when it cannot.
    bool preparePictures(std::string& why);
    // An empty data folder beside the pictures, for the built-in player's settings: its scores stay out of
    // the player's best scores. Empty when it cannot be made, with why.
    static std::string freshDataFolder(std::string& why);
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
