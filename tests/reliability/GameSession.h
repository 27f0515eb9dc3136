#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// The game's whole round (session.replay: the help pages, a run of two floors with a pause, a death on
// the spikes, the result with a new record), played headless by the plain executable.
struct GameSession {
    // The command line: the executable, then the options that play the round with the settings in
    // dataFolder and write the summary to summaryFile.
    static std::vector<std::string> command(const std::string& executable, const std::string& dataFolder,
                                            const std::string& summaryFile);
    // The summary the run wrote; null when there is none.
    static nlohmann::json summary(const std::string& summaryFile);
    // The first line of a sanitizer's report in a run's errors, or "".
    static std::string sanitizerReport(const std::string& errors);
};
