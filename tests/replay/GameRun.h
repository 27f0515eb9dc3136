#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

// The game, started as a player starts it, headless, on a data folder of its own that also keeps its
// summary and what it printed.
class GameRun {
public:
    GameRun(const std::vector<std::string>& options, const std::filesystem::path& folder);
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Waits for the game to end; its exit status (or -1 when it did not exit).
    int wait();
    // The summary it wrote, or null.
    nlohmann::ordered_json summary() const;
    std::string errors() const;

private:
    std::filesystem::path m_folder;
    pid_t m_pid = -1;
};
