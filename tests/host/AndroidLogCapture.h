#pragma once

#include <string>
#include <vector>

// Collects Android log lines instead of printing them, so tests can check what was logged.
class AndroidLogCapture
{
public:
    struct Line
    {
        int priority;
        std::string tag;
        std::string message;
    };

    static void install();
    // The lines logged since the last take, oldest first.
    static std::vector<Line> take();
};
