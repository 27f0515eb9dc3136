#pragma once

#include <ctime>

// The clock that seeds the gameplay generator and dates the title's badge. It reads the real time
// unless a session asked for a fixed start: then it reads that start plus one second per 60 frames
// the director has stepped since, so each run of a session is seeded differently and the same
// options replay the same session exactly.
class GameClock
{
public:
    GameClock() = delete;

    // Seconds since the epoch.
    static time_t now();
    static void startAt(time_t seconds);
    static void useRealClock();
};
