// Any bytes as a replay file: parse() takes it or names the bad line; a replay it takes is in frame
// order and reads back the same after being written out line by line.
#include "host/Replay.h"

#include <cstdlib>
#include <sstream>

namespace {

void require(bool ok)
{
    if (!ok)
        std::abort();
}

bool sameEvents(const std::vector<Replay::Event>& a, const std::vector<Replay::Event>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].frame != b[i].frame || a[i].event.type != b[i].event.type ||
            a[i].event.position.x != b[i].event.position.x || a[i].event.position.y != b[i].event.position.y)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    Replay replay;
    std::string error;
    if (!replay.parse(in, error)) {
        require(error.rfind("line ", 0) == 0);
        return 0;
    }
    const std::vector<Replay::Event>& events = replay.getEvents();
    for (size_t i = 1; i < events.size(); ++i)
        require(events[i - 1].frame <= events[i].frame);

    std::ostringstream written;
    for (const Replay::Event& e : events)
        require(Replay::writeLine(written, e.frame, e.event));
    std::istringstream back(written.str());
    Replay again;
    require(again.parse(back, error));
    require(sameEvents(events, again.getEvents()));
    return 0;
}
