// Any bytes as a sound file, through the real mixer on SDL's dummy output: as an effect and as the
// music track it plays or is refused with a reason, and stops when asked.
#include "FuzzFiles.h"

#include "engine/audio/MixerAudioDevice.h"

#include <cstdlib>

using engine::MixerAudioDevice;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzFiles files;
    const std::string path = files.write("sound.mp3", data, size);
    // A device of its own for each input: it keeps every file it decoded, by path.
    std::string error;
    std::unique_ptr<MixerAudioDevice> device = MixerAudioDevice::open(error);
    if (!device)
        std::abort(); // the dummy output always opens
    if (device->playEffect(1, path, false, 1, 0, 1)) {
        device->stopEffect(1);
    } else if (device->lastError().empty()) {
        std::abort(); // a refusal says why
    }
    if (device->playMusic(path, true)) {
        device->pauseMusic();
        device->resumeMusic();
        device->stopMusic();
    } else if (device->lastError().empty()) {
        std::abort();
    }
    return 0;
}
