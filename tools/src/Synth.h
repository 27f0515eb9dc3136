#pragma once

#include "tools/src/Voice.h"

#include <cstddef>
#include <vector>

namespace assets {

// Mixes voices into mono PCM samples in -1..1.
class Synth {
public:
    static constexpr int kSampleRate = 44100;

    // A one-shot sound: as long as its longest voice, normalised.
    static std::vector<float> renderOnce(const std::vector<Voice>& voices);
    // A loop of exactly `samples` samples: sound ringing past the end wraps round to the start, and the
    // loop is turned to begin on a rising zero crossing, so playing it end to start is seamless.
    static std::vector<float> renderLoop(const std::vector<Voice>& voices, size_t samples);

private:
    static void mix(const Voice& voice, unsigned seed, std::vector<float>& out, bool wrap);
    static void normalise(std::vector<float>& samples);
};

} // namespace assets
