#pragma once

#include "engine/base/Size.h"
#include "engine/platform/Application.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    std::string recordFile;
    std::vector<Screenshot> screenshots;
    std::string summaryPath; // "-" is standard output

    // Reads argv. On bad input or a request for help, prints to standard error / output and returns the
    // exit status to end with (2 for bad input, 0 for --help); otherwise nullopt.
    std::optional<int> parse(int argc, char** argv);
};
