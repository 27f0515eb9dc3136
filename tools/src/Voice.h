#pragma once

namespace assets {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// The timbre of a voice: waveform and envelope, without pitch or timing.
struct Instrument {
    Wave wave = Wave::Square;
    float gain = 0.3f;
    float attack = 0.005f;  // seconds to full level
    float decay = 0.1f;     // seconds from full level to sustain
    float sustain = 0.6f;   // level held while the note is down, 0..1
    float release = 0.05f;  // seconds to silence after the note ends
    float duty = 0.5f;      // square pulse width
    float slide = 0.0f;     // semitones the pitch moves over the note (negative falls)
    float vibrato = 0.0f;   // semitones of vibrato depth, at 5.5 Hz, after the attack
    float lowpass = 0.0f;   // one-pole low-pass cut-off in Hz, 0 for none
    float hitFrequency = 440.0f; // pitch of an unpitched hit ("x" in a pattern)
};

// One sounding note: an instrument at a pitch for a time.
struct Voice {
    Instrument instrument;
    double start = 0.0;    // seconds
    double length = 0.0;   // seconds the note is held, before the release
    double frequency = 440.0;
};

} // namespace assets
