#pragma once

namespace engine {

// Engine clocks (actions, the scheduler, transitions) add frame times in double precision: a float sum
// drifts, and 0.8 s of 1/60 s frames took 49 frames. A duration counts as reached a tenth of a
// millisecond early, far less than any frame, so the rounding of decimal durations (0.8 s has no exact
// binary form) and of 1/60 s itself cannot push the end to the next frame: at 1/60 s a duration of k
// frames ends on frame k.
constexpr double kTimeTolerance = 1e-4;

inline bool hasReached(double elapsed, double duration)
{
    return elapsed >= duration - kTimeTolerance;
}

} // namespace engine
