/*
 * Turns step patterns into timed voices for the synthesizer. addPart splits and checks a pattern,
 * so errors surface there, and voices later walks every part over the whole loop, repeating the
 * shorter ones. Both voices and loopSamples count in m_samplesPerStep, which keeps note times and
 * loop length in agreement.
 */
#include "tools/src/Score.h"

#include "tools/src/Synth.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace assets {

Score::Score(double beatsPerMinute, int stepsPerBeat)
    : m_samplesPerStep(size_t(std::lround(Synth::kSampleRate * 60.0 / (beatsPerMinute * stepsPerBeat))))
{
}

double Score::frequencyOf(const std::string& name)
{
    static const int semitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        throw std::runtime_error("bad note name '" + name + "'");
    int semitone = semitoneOfLetter[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    std::string octave = name.substr(at);
    if (octave.empty() || octave.find_first_not_of("0123456789") != std::string::npos)
        throw std::runtime_error("bad note name '" + name + "'");
    // A4 gives 12 * 5 + 9 = 69 and so 440 Hz. A flat may push the semitone below 0, which still
    // works: Cb4 gives 59, the same as B3.
    int midi = 12 * (std::stoi(octave) + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

void Score::addPart(const Instrument& instrument, const std::string& pattern)
{
    Part part{instrument, {}};
    std::string text = pattern;
    for (char& ch : text)
        if (ch == '|')
            ch = ' ';
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token != "-" && token != "." && token != "x")
            frequencyOf(token); // validates
        part.steps.push_back(token);
    }
    if (part.steps.empty())
        throw std::runtime_error("empty pattern");
    m_parts.push_back(part);
    // Checked against the parts so far, so lengths must fit after each call: 16 steps followed by
    // 24 fails, even if a part of 48 was to come next.
    size_t longest = longestPart();
    for (const Part& p : m_parts)
        if (longest % p.steps.size() != 0)
            throw std::runtime_error("a part of " + std::to_string(p.steps.size()) +
                                     " steps does not divide the loop of " + std::to_string(longest));
}

size_t Score::longestPart() const
{
    size_t longest = 0;
    for (const Part& p : m_parts)
        longest = std::max(longest, p.steps.size());
    return longest;
}

size_t Score::loopSamples() const
{
    return longestPart() * m_samplesPerStep;
}

std::vector<Voice> Score::voices() const
{
    // Taken from the rounded sample count rather than from the tempo, so that long loops do not
    // drift.
    const double step = double(m_samplesPerStep) / Synth::kSampleRate;
    const size_t total = longestPart();
    std::vector<Voice> out;
    for (const Part& part : m_parts) {
        // Points at the note that "-" may lengthen. Growing the vector can move its elements, so
        // the pointer is set anew after every push_back.
        Voice* open = nullptr;
        for (size_t i = 0; i < total; ++i) {
            const std::string& token = part.steps[i % part.steps.size()];
            if (token == "-") {
                // A hold after a rest has nothing to lengthen and stays silent. In "E5 - D5", E5
                // lasts two steps and D5 starts at step 2. A hold that opens a repeated pattern
                // extends the note that ended the previous round.
                if (open)
                    open->length += step;
                continue;
            }
            open = nullptr;
            if (token == ".")
                continue;
            Voice v;
            v.instrument = part.instrument;
            v.start = double(i) * step;
            v.length = step;
            v.frequency = token == "x" ? part.instrument.hitFrequency : frequencyOf(token);
            out.push_back(v);
            open = &out.back();
        }
    }
    return out;
}

} // namespace assets
