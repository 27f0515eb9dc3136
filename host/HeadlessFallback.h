#pragma once

#include <string>

namespace engine {
class SdlRenderer;
}

// What a window run becomes on a machine that cannot show a window: the game headless, played by the
// built-in player (unless a replay was given) from the title to the result screen of its first run,
// leaving a picture of each second it reached and of its last frame in one folder that every such run
// reuses.
class HeadlessFallback {
public:
    // With this seed, unless one was given, the player's first run ends soon.
    static constexpr unsigned kSeed = 7;
    // The player's demo stops once the result screen has been shown this long, or at the latest here
    // (a minute), as does a replay that gives no length of its own.
    static constexpr unsigned kResultFrames = 120;
    static constexpr unsigned kFramesAtMost = 3600;
    static constexpr unsigned kFramesBetweenPictures = 60;

    // After each frame of the demo, whether the result screen is shown: true once it has been for
    // kResultFrames frames in a row.
    bool resultShownLongEnough(bool resultShown);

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
    unsigned m_resultFrames = 0;
};
