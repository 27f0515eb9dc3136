#pragma once

#include <string>
#include <vector>

// One run of a program as a player starts it from a folder: standard output and error kept, and the
// test run's SKANDOR_RESOURCES left out, so the game looks for its files where an installed game does
// (the resources folder beside the executable).
struct ProgramRun {
    int status = -1; // the exit status, or 128 + the signal that ended it
    std::string output;
    std::string errors;

    static ProgramRun run(const std::vector<std::string>& argv, const std::string& workFolder);
};
