#pragma once

#include "ChildProcess.h"

#include <string>
#include <vector>

// A program a player starts the game with, as a test starts it.
struct PlayerProgram {
    const char* name;
    std::vector<std::string> start;
    ChildProcess::Environment environment;
};

// The plain executable and the Java host. Under the sanitizers the VM gets their runtimes preloaded and
// no leak check: its own allocations are not the game's leaks (the plain executable's are still checked).
std::vector<PlayerProgram> playerPrograms();
