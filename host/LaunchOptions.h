#pragma once

#include "engine/base/Size.h"
#include "engine/platform/Application.h"
#include "host/Replay.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

// The desktop and headless command line.
struct LaunchOptions {
    struct Screenshot {
        unsigned frame = 0;
        std::string path;
    };

    bool headless = false;
    std::optional<unsigned> frames;
    engine::Size frameSize{640, 960};
    engine::Platform platform = engine::Platform::Android;
    std::string dataDir;
    std::optional<uint32_t> seed;
    std::string replayFile;
    // The replay file as parse() read it, once (a pipe can be read only once), and why it could not be.
    Replay replay;
    std::string replayError;
    std::string recordFile;
    std::vector<Screenshot> screenshots;
    std::string summaryPath; // "-" is standard output
    bool autoplay = false;
    bool verbose = false;   // the game's own log lines and the system libraries' chatter too
    bool openLinks = false; // the host opens web pages, shares and "more apps" in the desktop's browser

    // Reads argv. On bad input or a request for help, prints to standard error / output and returns the
    // exit status to end with (2 for bad input, 0 for --help); otherwise nullopt. A replay's recorded
    // options (its seed, frame size, platform and length) apply where argv does not give them.
    std::optional<int> parse(int argc, char** argv);

    // The options a recording keeps, so that its replay plays the same session.
    static constexpr const char* kRecordedOptions[] = {"--seed", "--frame-size", "--platform", "--frames"};
    // This session's seed, frame size and platform in those options' words.
    std::vector<std::string> toRecord(uint32_t sessionSeed) const;

private:
    // Takes the options the replay was recorded with wherever the command line gave none of its own.
    std::optional<int> adoptRecordedOptions(const CLI::App& app);
};
