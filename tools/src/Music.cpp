/*
 * Builds three background tunes as finished Sounds. Each tune function creates a Score with its
 * tempo and two steps per beat, adds parts that pair an instrument with a pattern string, and
 * passes the score to render, which turns the voices into one loop. All parts must be added before
 * render, because the loop length comes from the longest part. Patterns made of "x" need an
 * instrument with hitFrequency set, as the drums and the block have.
 */
#include "tools/src/Music.h"

#include "tools/src/Score.h"
#include "tools/src/Synth.h"

namespace assets {

namespace {

// The envelope every instrument has; the few extras are set by the instrument below.
Instrument envelope(Wave wave, float gain, float attack, float decay, float sustain, float release)
{
    // Fields not assigned here keep what Instrument starts with, so a helper that needs duty,
    // lowpass or a hit pitch must set it afterwards.
    Instrument i;
    i.wave = wave;
    i.gain = gain;
    i.attack = attack;
    i.decay = decay;
    i.sustain = sustain;
    i.release = release;
    return i;
}

// Duty is a parameter because the tunes differ: 0.5 for the climb, 0.25 for the title and the
// result.
Instrument lead(float duty, float gain)
{
    Instrument i = envelope(Wave::Square, gain, 0.01f, 0.15f, 0.55f, 0.08f);
    i.duty = duty;
    i.vibrato = 0.15f;
    i.lowpass = 3500.0f;
    return i;
}

Instrument bass(float gain)
{
    return envelope(Wave::Triangle, gain, 0.005f, 0.2f, 0.7f, 0.05f);
}

// A plucked string: bright attack, dies away like a zither.
Instrument pluck(float gain)
{
    Instrument i = envelope(Wave::Saw, gain, 0.002f, 0.35f, 0.0f, 0.05f);
    i.lowpass = 1800.0f;
    return i;
}

// The pattern gives a drum no note name, so its pitch has to come from hitFrequency; the same
// holds for snare, hat and block.
Instrument kick()
{
    Instrument i = envelope(Wave::Sine, 0.9f, 0.001f, 0.12f, 0.0f, 0.02f);
    i.slide = -24.0f;
    i.hitFrequency = 150.0f;
    return i;
}

Instrument snare()
{
    Instrument i = envelope(Wave::Noise, 0.35f, 0.001f, 0.1f, 0.0f, 0.02f);
    i.lowpass = 6000.0f;
    i.hitFrequency = 9000.0f;
    return i;
}

Instrument hat(float gain)
{
    Instrument i = envelope(Wave::Noise, gain, 0.001f, 0.03f, 0.0f, 0.01f);
    i.hitFrequency = 18000.0f;
    return i;
}

// A wooden block, the temple kind.
Instrument block()
{
    Instrument i = envelope(Wave::Sine, 0.3f, 0.001f, 0.06f, 0.0f, 0.01f);
    i.hitFrequency = 880.0f;
    return i;
}

Sound render(const char* fileName, const Score& score)
{
    // Voices and loop length come from the same score and share its step length, so the last step
    // ends exactly at the loop point.
    return {fileName, Synth::renderLoop(score.voices(), score.loopSamples())};
}

// Calm, minor pentatonic: the tower at dusk.
Sound title()
{
    // 100 beats of 2 steps make a step 0.3 s long; the 64 steps of the lead then give a loop of
    // 19.2 s.
    Score s(100, 2);
    // The two literals join into one string, and the bar at the end of the first also keeps its
    // last token apart from the first token of the second.
    s.addPart(lead(0.25f, 0.22f), "E5 - D5 E5 G5 - E5 D5 | C5 - A4 C5 D5 - - - | E5 - G5 A5 G5 E5 D5 C5 | D5 - - - - - . . |"
                                  "A4 - C5 D5 E5 - D5 C5 | A4 - G4 A4 C5 - - - | D5 E5 D5 C5 A4 - G4 - | A4 - - - - - . .");
    s.addPart(pluck(0.18f), "A3 C4 E4 C4 A3 C4 E4 C4 | F3 A3 C4 A3 F3 A3 C4 A3 | C4 E4 G4 E4 C4 E4 G4 E4 | G3 B3 D4 B3 G3 B3 D4 B3 |"
                            "A3 C4 E4 C4 A3 C4 E4 C4 | E3 G3 B3 G3 E3 G3 B3 G3 | F3 A3 C4 A3 G3 B3 D4 B3 | A3 C4 E4 C4 A3 C4 E4 C4");
    s.addPart(bass(0.35f), "A2 - - - E3 - - - | F2 - - - C3 - - - | C3 - - - G2 - - - | G2 - - - D3 - - - |"
                           "A2 - - - E3 - - - | E2 - - - B2 - - - | F2 - - - G2 - - - | A2 - - - E3 - A2 -");
    // These 16 steps play four times under the 64-step parts.
    s.addPart(block(), "x . . . . . x . | . . . . x . . .");
    return render("BGM_Title.mp3", s);
}

// Driving and bright: the climb.
Sound inGame()
{
    // A step lasts 0.2 s here, so 64 steps loop after 12.8 s. The drum patterns of 8 steps repeat
    // eight times.
    Score s(150, 2);
    s.addPart(lead(0.5f, 0.2f), "E5 . E5 G5 A5 . G5 E5 | D5 . B4 D5 E5 - - . | E5 . E5 G5 A5 . B5 A5 | G5 . E5 D5 E5 - - . |"
                                "B5 - A5 G5 A5 - G5 E5 | D5 - E5 G5 E5 - - . | G5 A5 G5 E5 D5 E5 D5 B4 | E5 - - . E5 . . .");
    s.addPart(bass(0.4f), "E2 E3 E2 E3 E2 E3 E2 E3 | D2 D3 D2 D3 D2 D3 D2 D3 | E2 E3 E2 E3 E2 E3 E2 E3 | E2 E3 E2 E3 D2 D3 D2 D3 |"
                          "G2 G3 G2 G3 G2 G3 G2 G3 | D2 D3 D2 D3 D2 D3 D2 D3 | C2 C3 C2 C3 D2 D3 D2 D3 | E2 E3 E2 E3 E2 E3 B1 B2");
    s.addPart(pluck(0.12f), ". B3 . E4 . B3 . E4 | . A3 . D4 . A3 . D4");
    s.addPart(kick(), "x . . . x . x .");
    s.addPart(snare(), ". . x . . . x .");
    s.addPart(hat(0.12f), "x x x x x x x x");
    return render("BGM_InGame.mp3", s);
}

// A short fanfare for the floors climbed.
Sound result()
{
    Score s(120, 2);
    s.addPart(lead(0.25f, 0.22f), "C5 - E5 G5 A5 - G5 - | E5 - G5 E5 D5 - C5 - | D5 - E5 G5 A5 - C6 - | G5 - - - . . . .");
    s.addPart(pluck(0.15f), "C4 E4 G4 E4 C4 E4 G4 E4 | A3 C4 E4 C4 A3 C4 E4 C4 | F3 A3 C4 A3 F3 A3 C4 A3 | G3 B3 D4 B3 G3 B3 D4 B3");
    s.addPart(bass(0.35f), "C3 - G2 - C3 - G2 - | A2 - E3 - A2 - E3 - | F2 - C3 - F2 - C3 - | G2 - D3 - G2 - B2 -");
    s.addPart(kick(), "x . . . x . . .");
    s.addPart(hat(0.08f), ". . x . . . x .");
    return render("BGM_Result.mp3", s);
}

} // namespace

std::vector<Sound> Music::tracks()
{
    // Every call renders all the tunes again, so keep the result if it is needed twice.
    return {inGame(), result(), title()};
}

} // namespace assets
