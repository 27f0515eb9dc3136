#pragma once

#include <cstdio>
#include <string>

// Redirects one of the process's output streams (the C library's and the Java VM's alike: standard
// output, or standard error) into a temporary file until text() is called.
class OutputCapture
{
public:
    explicit OutputCapture(std::FILE* stream = stdout);
    ~OutputCapture();
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    // Stops capturing and returns what was written.
    std::string text();

private:
    std::FILE* m_stream;
    int m_fd;
    int m_saved = -1;
    std::FILE* m_file = nullptr;
};
