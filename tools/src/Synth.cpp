/*
 * Turns lists of voices into sample buffers by adding one voice after another into a shared
 * output. For each sample the pitch sets the phase step, the phase gives the waveform, and a
 * low-pass filter, the envelope and the gain shape it. Scaling waits until all voices are in,
 * since it needs the peak of their sum; a loop is then also rotated to a quiet starting point.
 */
#include "tools/src/Synth.h"

#include <algorithm>
#include <cmath>

namespace assets {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kPeak = 0.85f;
constexpr double kVibratoRate = 5.5;

// The release fades from the level reached when the note ends, even mid-attack. In a held note
// with attack 0.005, decay 0.1 and sustain 0.6, t = 0.055 is half way down the decay: 1 - 0.4 ×
// 0.5 = 0.8. A zero attack or decay skips its branch, so it never becomes a divisor.
double envelope(const Instrument& in, double t, double held)
{
    auto level = [&](double u) {
        if (u < in.attack)
            return u / in.attack;
        u -= in.attack;
        if (u < in.decay)
            return 1.0 - (1.0 - in.sustain) * (u / in.decay);
        return double(in.sustain);
    };
    if (t < held)
        return level(t);
    double r = t - held;
    return in.release > 0 && r < in.release ? level(held) * (1.0 - r / in.release) : 0.0;
}

} // namespace

void Synth::mix(const Voice& v, unsigned seed, std::vector<float>& out, bool wrap)
{
    const Instrument& in = v.instrument;
    const size_t first = size_t(std::llround(v.start * kSampleRate));
    const size_t count = size_t(std::ceil((v.length + in.release) * kSampleRate));
    double phase = 0.0, filtered = 0.0, noise = 0.0;
    unsigned state = seed * 2654435761u + 12345u;
    // The share of the gap to the input closed per sample: 2500 Hz gives about 0.30, and 1.0
    // passes the input unchanged.
    const double lowpassMix = in.lowpass > 0 ? 1.0 - std::exp(-kTwoPi * in.lowpass / kSampleRate) : 1.0;

    for (size_t i = 0; i < count; ++i) {
        double t = double(i) / kSampleRate;
        double along = v.length > 0 ? std::min(t / v.length, 1.0) : 1.0;
        double semitones = in.slide * along;
        if (in.vibrato > 0 && t > in.attack + in.decay)
            semitones += in.vibrato * std::sin(kTwoPi * kVibratoRate * t);
        double f = v.frequency * std::pow(2.0, semitones / 12.0);

        double before = phase;
        // Adding up the phase keeps the wave continuous while the pitch slides.
        phase += f / kSampleRate;
        phase -= std::floor(phase);
        double s = 0.0;
        switch (in.wave) {
        case Wave::Sine: s = std::sin(kTwoPi * phase); break;
        case Wave::Square: s = phase < in.duty ? 1.0 : -1.0; break;
        case Wave::Triangle: s = 1.0 - 4.0 * std::abs(phase - 0.5); break;
        case Wave::Saw: s = 2.0 * phase - 1.0; break;
        case Wave::Noise:
            // A new random level each cycle: the pitch colours the hiss.
            if (phase < before || i == 0) {
                state = state * 1664525u + 1013904223u;
                noise = double(state >> 8) / double(1u << 24) * 2.0 - 1.0;
            }
            s = noise;
            break;
        }
        filtered += (s - filtered) * lowpassMix;
        double sample = filtered * envelope(in, t, v.length) * in.gain;

        size_t at = first + i;
        if (at >= out.size()) {
            // Positions only grow, so the rest of the voice lies past the end too.
            if (!wrap)
                break;
            at %= out.size();
        }
        out[at] += float(sample);
    }
}

void Synth::normalise(std::vector<float>& samples)
{
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    if (peak > 0.0f)
        for (float& s : samples)
            s *= kPeak / peak;
}

std::vector<float> Synth::renderOnce(const std::vector<Voice>& voices)
{
    double end = 0.0;
    for (const Voice& v : voices)
        end = std::max(end, v.start + v.length + v.instrument.release);
    // The extra sample covers separate rounding: a start of 0.5 samples and a duration of 1.1
    // become 1 + 2 = 3, while ceil(1.6) is 2.
    std::vector<float> out(size_t(std::ceil(end * kSampleRate)) + 1, 0.0f);
    for (size_t i = 0; i < voices.size(); ++i)
        mix(voices[i], unsigned(i), out, false);
    normalise(out);
    return out;
}

std::vector<float> Synth::renderLoop(const std::vector<Voice>& voices, size_t samples)
{
    std::vector<float> out(samples, 0.0f);
    if (samples == 0)
        return out;
    for (size_t i = 0; i < voices.size(); ++i)
        mix(voices[i], unsigned(i), out, true);
    normalise(out);

    // Start on the gentlest rising zero crossing within 20 ms, so both ends of the file meet at silence level.
    const size_t window = std::min(samples, size_t(kSampleRate / 50));
    size_t best = 0;
    // Negative means no crossing found yet; if none turns up, best stays 0 and the rotation
    // changes nothing.
    float bestStep = -1.0f;
    for (size_t i = 0; i < window; ++i) {
        // The sample before the first is the last one, since the loop's ends meet.
        float previous = out[(i + samples - 1) % samples];
        float step = std::abs(out[i]) + std::abs(previous);
        if (previous < 0.0f && out[i] >= 0.0f && (bestStep < 0.0f || step < bestStep)) {
            best = i;
            bestStep = step;
        }
    }
    std::rotate(out.begin(), out.begin() + long(best), out.end());
    return out;
}

} // namespace assets
