// Any bytes as the replay file of `skandor --headless --replay FILE`: the options recorded on its `#>`
// lines are taken, or the command line is refused with status 2. What a replay may set stays in range,
// and it never names a file or turns anything on.
#include "FuzzFiles.h"

#include "host/LaunchOptions.h"

#include <cstdlib>
#include <iostream>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzFiles files;
    std::string replay = files.write("session.replay", data, size);
    std::string program = "skandor", headless = "--headless", option = "--replay";
    char* argv[] = {program.data(), headless.data(), option.data(), replay.data(), nullptr};

    // Refusals are the parser's output, not the target's: keep them off the terminal.
    std::ostringstream quiet;
    std::streambuf* out = std::cout.rdbuf(quiet.rdbuf());
    std::streambuf* err = std::cerr.rdbuf(quiet.rdbuf());
    LaunchOptions options;
    const std::optional<int> exitStatus = options.parse(4, argv);
    std::cout.rdbuf(out);
    std::cerr.rdbuf(err);

    if (exitStatus) {
        if (*exitStatus != 2)
            std::abort();
        return 0;
    }
    const bool sized = options.frameSize.width >= 1 && options.frameSize.width < options.frameSize.height &&
                       options.frameSize.height <= 8192;
    const bool namesNothing = options.dataDir.empty() && options.recordFile.empty() && options.summaryPath.empty() &&
                              options.screenshots.empty() && !options.autoplay && options.replayFile == replay;
    if (!sized || !namesNothing)
        std::abort();
    return 0;
}
