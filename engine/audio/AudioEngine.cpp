/*
 * Turns the game's sound requests into calls on one current device. A file to preload or start is
 * first resolved to a full path and then handed to the device; a start that succeeds is recorded
 * under the name the game used, and a failure at either step is logged once per file. The volumes
 * are kept here as well as sent on, so they carry over when init() or end() swaps the device. The
 * constructor installs a silent device, so calls made before init() have somewhere to go.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Out-of-range values are pinned to the range; NaN falls back to the neutral value.
float clampOr(float value, float low, float high, float neutral)
{
    // NaN needs its own test: every comparison with it is false, so std::clamp would hand it
    // through to the device.
    return std::isnan(value) ? neutral : std::clamp(value, low, high);
}

} // namespace

AudioEngine* AudioEngine::getInstance()
{
    static AudioEngine engine;
    return &engine;
}

AudioEngine::AudioEngine()
    : m_device(std::make_unique<SilentAudioDevice>())
{
}

AudioEngine::~AudioEngine() = default;

void AudioEngine::init(bool headless)
{
    // The mixer's output is one per process: the old device closes before a new one opens.
    m_device.reset();
    m_started.clear();
    m_started.reserve(kStartedSoundsKept); // no growth while the game plays
    std::unique_ptr<AudioDevice> device;
    if (!headless) {
        std::string error;
        device = MixerAudioDevice::open(error);
        if (!device)
            log("no audio device: %s; the game plays on without sound", error.c_str());
    }
    // Reached by a headless run and by a mixer that failed to open, so useDevice() gets a real
    // object either way.
    if (!device)
        device = std::make_unique<SilentAudioDevice>();
    useDevice(std::move(device));
}

void AudioEngine::end()
{
    m_device.reset();
    useDevice(std::make_unique<SilentAudioDevice>());
}

void AudioEngine::useDevice(std::unique_ptr<AudioDevice> device)
{
    m_device = std::move(device);
    // A new device may fail where the last one did not, so its failures are reported afresh.
    m_reportedFiles.clear();
    // A new device starts at its own default volumes, so the kept ones are pushed before any sound
    // can start on it.
    m_device->setEffectsVolume(m_effectsVolume);
    m_device->setMusicVolume(m_musicVolume);
}

const std::string& AudioEngine::resolve(const std::string& file)
{
    // Static because the function returns a reference, which has to outlive the call.
    static const std::string none;
    FileUtils* files = FileUtils::getInstance();
    const std::string& path = files->fullPathForFilename(file);
    if (path.empty() || !files->isFileExist(path)) {
        reportOnce(file, "file not found");
        return none;
    }
    return path;
}

void AudioEngine::reportOnce(const std::string& file, const std::string& reason)
{
    // insert().second is true just for a name not yet in the set, so a second failure of the same
    // file stays quiet even when its reason differs.
    if (m_reportedFiles.insert(file).second)
        log("audio: cannot play '%s': %s", file.c_str(), reason.c_str());
}

void AudioEngine::recordStarted(SoundEvent::Kind kind, const std::string& file)
{
    // The push that fills the list also logs; later calls fail this test, so the line is not
    // repeated until the list has been cleared and filled again.
    if (m_started.size() < kStartedSoundsKept) {
        m_started.push_back(SoundEvent{kind, file});
        if (m_started.size() == kStartedSoundsKept)
            log("audio: the list of started sounds is full at %zu; later ones are not listed", kStartedSoundsKept);
    }
}

void AudioEngine::preloadEffect(const std::string& file)
{
    const std::string& path = resolve(file);
    if (!path.empty() && !m_device->preloadEffect(path))
        reportOnce(file, m_device->lastError());
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    const std::string& path = resolve(file);
    if (path.empty())
        return 0;
    // The unsigned counter wraps to 0 after its largest value. 0 means failure to the caller and a
    // free channel to the devices, so it is skipped.
    if (++m_lastEffectId == 0)
        m_lastEffectId = 1;
    // A NaN pan becomes the centre and a NaN gain becomes silence. A start that fails here has
    // still used up its id.
    if (!m_device->playEffect(m_lastEffectId, path, loop, pitch, clampOr(pan, -1, 1, 0), clampOr(gain, 0, 1, 0))) {
        reportOnce(file, m_device->lastError());
        return 0;
    }
    recordStarted(SoundEvent::Kind::Effect, file);
    return m_lastEffectId;
}

void AudioEngine::stopEffect(unsigned id)
{
    m_device->stopEffect(id);
}

void AudioEngine::pauseEffect(unsigned id)
{
    m_device->pauseEffect(id);
}

void AudioEngine::resumeEffect(unsigned id)
{
    m_device->resumeEffect(id);
}

void AudioEngine::pauseAllEffects()
{
    m_device->pauseAllEffects();
}

void AudioEngine::resumeAllEffects()
{
    m_device->resumeAllEffects();
}

void AudioEngine::stopAllEffects()
{
    m_device->stopAllEffects();
}

void AudioEngine::unloadEffect(const std::string& file)
{
    // Looked up without resolve(), so unloading a missing file does not use up that file's one log
    // line.
    const std::string& path = FileUtils::getInstance()->fullPathForFilename(file);
    if (!path.empty())
        m_device->unloadEffect(path);
}

void AudioEngine::setEffectsVolume(float volume)
{
    // The pinned value is the one stored, so after setting 1.7 the getter returns 1.
    m_effectsVolume = clampOr(volume, 0, 1, 0);
    m_device->setEffectsVolume(m_effectsVolume);
}

bool AudioEngine::isEffectPlaying(unsigned id) const
{
    return m_device->isEffectPlaying(id);
}

bool AudioEngine::isEffectPaused(unsigned id) const
{
    return m_device->isEffectPaused(id);
}

void AudioEngine::preloadBackgroundMusic(const std::string& file)
{
    const std::string& path = resolve(file);
    if (!path.empty() && !m_device->preloadMusic(path))
        reportOnce(file, m_device->lastError());
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    const std::string& path = resolve(file);
    if (!path.empty() && m_device->playMusic(path, loop)) {
        recordStarted(SoundEvent::Kind::Music, file);
        return;
    }
    // resolve() has already reported an empty path, so just a device failure is left to report,
    // and its reason is read before the next device call.
    if (!path.empty())
        reportOnce(file, m_device->lastError());
    // The last track must not go on standing in for the one that was asked for.
    m_device->stopMusic();
}

void AudioEngine::stopBackgroundMusic()
{
    m_device->stopMusic();
}

void AudioEngine::pauseBackgroundMusic()
{
    m_device->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic()
{
    m_device->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    return m_device->isMusicPlaying();
}

bool AudioEngine::isBackgroundMusicPaused() const
{
    return m_device->isMusicPaused();
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    m_musicVolume = clampOr(volume, 0, 1, 0);
    m_device->setMusicVolume(m_musicVolume);
}

} // namespace engine
