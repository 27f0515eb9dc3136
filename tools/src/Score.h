#pragma once

#include "tools/src/Voice.h"

#include <string>
#include <cstddef>
#include <vector>

namespace assets {

// A piece of music written as step patterns, one per part:
//   "E5 - D5 .  x"   a note name starts a note, "-" holds it a step longer, "." is a rest,
//                    "x" is a hit at the instrument's own pitch, "|" marks a bar and is ignored.
// Shorter parts repeat to the length of the longest, which is the length of the loop.
class Score {
public:
    Score(double beatsPerMinute, int stepsPerBeat);

    // Throws std::runtime_error on an unknown token or a length that does not divide the loop.
    void addPart(const Instrument& instrument, const std::string& pattern);

    std::vector<Voice> voices() const;
    // The loop's exact length: a whole number of steps, each a whole number of samples.
    size_t loopSamples() const;

    static double frequencyOf(const std::string& noteName);

private:
    struct Part {
        Instrument instrument;
        std::vector<std::string> steps;
    };

    size_t longestPart() const;

    size_t m_samplesPerStep;
    std::vector<Part> m_parts;
};

} // namespace assets
