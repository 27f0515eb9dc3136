/*
 * Builds the arguments for a headless replayed round, then reads back what the run left: its JSON
 * summary and any sanitizer line in its error text.
 */
#include "GameSession.h"

#include <fstream>
#include <sstream>

std::vector<std::string> GameSession::command(const std::string& executable, const std::string& dataFolder,
                                              const std::string& summaryFile)
{
    // A 320 × 480 frame is the game's design size: a quarter of the pixels to draw of the phone's.
    return {executable,    "--headless", "--frames", "760", "--seed", "1", "--frame-size", "320x480",
            "--data-dir",  dataFolder,   "--replay", std::string(RELIABILITY_SOURCES) + "/session.replay",
            "--summary",   summaryFile};
}

nlohmann::json GameSession::summary(const std::string& summaryFile)
{
    std::ifstream in(summaryFile);
    if (!in)
        return nullptr;
    // With exceptions off, text that is not JSON, an empty file included, parses to a discarded
    // value, which is returned as null just like a missing file.
    nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
    return parsed.is_discarded() ? nullptr : parsed;
}

std::string GameSession::sanitizerReport(const std::string& errors)
{
    std::istringstream lines(errors);
    // The earliest line holding any mark wins, whatever the marks' order.
    for (std::string line; std::getline(lines, line);)
        for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                                 "UndefinedBehaviorSanitizer"})
            if (line.find(mark) != std::string::npos)
                return line;
    return {};
}
