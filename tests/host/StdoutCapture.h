#pragma once

#include <cstdio>
#include <string>

// Redirects the process's standard output (the C library's and the Java VM's alike) into a
// temporary file until text() is called.
class StdoutCapture
{
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Stops capturing and returns what was written.
    std::string text();

private:
    int m_saved = -1;
    std::FILE* m_file = nullptr;
};
