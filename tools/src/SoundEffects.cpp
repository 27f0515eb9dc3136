/*
 * Builds the game's short effects as lists of voices. Small helpers make a voice and adjust copies
 * of it, so their calls nest; Synth then mixes each list into samples, which are returned with a
 * file name. Nothing is written to disk here.
 */
#include "tools/src/SoundEffects.h"

#include "tools/src/Synth.h"

namespace assets {

namespace {

// Sustain is zero and the decay lasts the whole note, so the sound fades from its peak instead of
// holding. A 0.045 s note has fallen to about 0.002 / 0.045, or 4 %, when the 0.01 s release takes
// it to silence.
Voice voice(Wave wave, double start, double length, double frequency, float slide, float gain)
{
    Voice v;
    v.instrument.wave = wave;
    v.instrument.gain = gain;
    v.instrument.attack = 0.002f;
    v.instrument.decay = float(length);
    v.instrument.sustain = 0.0f;
    v.instrument.release = 0.01f;
    v.instrument.slide = slide;
    v.start = start;
    v.length = length;
    v.frequency = frequency;
    return v;
}

Voice filtered(Voice v, float lowpass)
{
    v.instrument.lowpass = lowpass;
    return v;
}

Voice pulse(Voice v, float duty)
{
    v.instrument.duty = duty;
    return v;
}

// A soft tap of the sole, pitched by the foot.
std::vector<Voice> footstep(double pitch)
{
    // The sine thump follows the noise's pitch twelve times lower: 1800 gives 150 Hz.
    return {filtered(voice(Wave::Noise, 0, 0.045, pitch, -5, 0.6f), 2500),
            voice(Wave::Sine, 0, 0.04, pitch / 12, -7, 0.5f)};
}

} // namespace

std::vector<Sound> SoundEffects::all()
{
    // A falling wail with a crash: the fighter is down.
    std::vector<Voice> dead = {pulse(voice(Wave::Square, 0, 0.7, 880, -36, 0.4f), 0.25f),
                               filtered(voice(Wave::Noise, 0, 0.35, 4000, -12, 0.5f), 3000),
                               voice(Wave::Sine, 0.05, 0.5, 110, -12, 0.5f)};
    // A rising spring.
    std::vector<Voice> jump = {pulse(voice(Wave::Square, 0, 0.18, 330, 17, 0.5f), 0.25f),
                               voice(Wave::Triangle, 0, 0.16, 660, 12, 0.3f)};
    // A whoosh round the floor.
    std::vector<Voice> turn = {filtered(voice(Wave::Noise, 0, 0.22, 3000, 14, 0.6f), 4500),
                               voice(Wave::Triangle, 0, 0.2, 520, -10, 0.3f),
                               voice(Wave::Triangle, 0.08, 0.14, 390, 7, 0.25f)};
    // Two bright notes: yes.
    std::vector<Voice> enter = {pulse(voice(Wave::Square, 0, 0.06, 1046.5, 0, 0.4f), 0.5f),
                                pulse(voice(Wave::Square, 0.06, 0.12, 1568, 0, 0.4f), 0.5f)};
    // Synth scales each effect to the same peak, so the gains balance voices within one effect,
    // not one effect against another.
    return {
        {"SE_Dead.mp3", Synth::renderOnce(dead)},
        {"SE_Foot_L.mp3", Synth::renderOnce(footstep(1800))},
        {"SE_Foot_R.mp3", Synth::renderOnce(footstep(1300))},
        {"SE_Jump.mp3", Synth::renderOnce(jump)},
        {"SE_Turn.mp3", Synth::renderOnce(turn)},
        {"SE_Enter.mp3", Synth::renderOnce(enter)},
    };
}

} // namespace assets
