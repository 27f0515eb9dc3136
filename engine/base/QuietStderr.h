#pragma once

namespace engine {

// The system's device libraries (the sound servers, ALSA, the display's client libraries) write their
// chatter straight to standard error. While one of these lives, and the log is not verbose, that
// chatter goes nowhere; the engine's own lines still reach the terminal.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

    // Where the engine writes its lines: standard error, or the terminal it stood for before a
    // QuietStderr hid it.
    static int terminal();

private:
    int m_saved = -1;
};

} // namespace engine
