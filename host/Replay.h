#pragma once

#include "engine/platform/PlatformEvent.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

// Scripted input: one event per line, applied before the frame it names is stepped.
//   N down X Y | N move X Y | N up X Y | N tap X Y (down at N, up at N+1) | N key back |
//   N background | N foreground
// Coordinates are design points, origin bottom-left; `#` starts a comment. A recording keeps the options
// it was played with on lines of their own that begin `#>` (comments to any other reader).
class Replay {
public:
    struct Event {
        unsigned frame = 0;
        engine::PlatformEvent event;
    };

    // False with a message naming the line number and quoting the line (its start, with bytes that are not
    // printable text as \xNN) when a line is malformed or longer than 1 KB, or the file goes past 64 MB.
    bool parse(std::istream& in, std::string& error);
    // Loads a file (or a pipe); false with a message when it is a folder, cannot be read or is malformed.
    bool load(const std::string& path, std::string& error);

    // Appends the events due at a frame, in file order. Frames are asked for in rising order.
    void takeEventsAt(unsigned frame, std::vector<engine::PlatformEvent>& due);
    const std::vector<Event>& getEvents() const { return m_events; }
    // The words of the file's `#>` lines, in order.
    const std::vector<std::string>& getRecordedOptions() const { return m_recordedOptions; }

    // One line in the file format; false for events a replay does not hold (quitting).
    static bool writeLine(std::ostream& out, unsigned frame, const engine::PlatformEvent& event);
    // A `#>` line of options.
    static void writeOptions(std::ostream& out, const std::vector<std::string>& options);

private:
    std::vector<Event> m_events; // sorted by frame, file order within a frame
    std::vector<std::string> m_recordedOptions;
    size_t m_next = 0;
};
