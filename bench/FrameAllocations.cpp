// Loaded into the game with LD_PRELOAD, counts the heap allocations of each frame the game ends (it calls
// skandor_frame_ended, see host/FrameProbe.h) and, at exit, writes them to the file named by
// SKANDOR_FRAME_ALLOCATIONS: a line `frame screen allocations fading` per frame (fading 1 while a fade to
// the screen runs), then `total allocations` for the whole process. It allocates nothing itself, so what
// it counts is the game's alone.
#include "AllocationCounter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr unsigned kMaxFrames = 1u << 20;
constexpr unsigned kMaxScreens = 16;

struct Frame {
    unsigned number;
    unsigned screen;
    unsigned allocations;
    int fading;
};

Frame s_frames[kMaxFrames];
unsigned s_frameCount = 0;
char s_screens[kMaxScreens][32];
unsigned s_screenCount = 0;
size_t s_atLastFrame = 0;

unsigned screenIndex(const char* name)
{
    for (unsigned i = 0; i < s_screenCount; ++i)
        if (std::strncmp(s_screens[i], name, sizeof s_screens[i] - 1) == 0)
            return i;
    if (s_screenCount == kMaxScreens)
        return kMaxScreens - 1;
    std::strncpy(s_screens[s_screenCount], name, sizeof s_screens[0] - 1);
    return s_screenCount++;
}

__attribute__((destructor)) void writeFrames()
{
    const size_t total = bench::allocationCount();
    const char* path = std::getenv("SKANDOR_FRAME_ALLOCATIONS");
    if (!path)
        return;
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    char line[96];
    for (unsigned i = 0; i < s_frameCount; ++i) {
        const Frame& f = s_frames[i];
        const int n = std::snprintf(line, sizeof line, "%u %s %u %d\n", f.number, s_screens[f.screen], f.allocations,
                                    f.fading);
        if (write(fd, line, size_t(n)) != n)
            break;
    }
    const int n = std::snprintf(line, sizeof line, "total %zu\n", total);
    if (write(fd, line, size_t(n)) != n) {
    }
    close(fd);
}

} // namespace

extern "C" __attribute__((visibility("default"))) void skandor_frame_ended(unsigned frame, const char* screen,
                                                                          int fading)
{
    const size_t now = bench::allocationCount();
    if (s_frameCount < kMaxFrames)
        s_frames[s_frameCount++] = {frame, screenIndex(screen), unsigned(now - s_atLastFrame), fading != 0};
    s_atLastFrame = now;
}
