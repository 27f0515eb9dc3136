#pragma once

#include <functional>
#include <string>
#include <vector>

// Runs a piece of the game inside a Java native method whose class loader sees only the given jars,
// as if a host built from those jars had called into the game.
class IsolatedCaller
{
public:
    // False when the caller could not be loaded or a Java exception escaped the run.
    static bool run(const std::vector<std::string>& jars, std::function<void()> body);
};
