/*
 * Tracks which effects and music would be playing, without making a sound. Effects sit in a fixed
 * array where id 0 marks a free slot, so stopping or unloading one just zeroes its id and leaves
 * the old path and paused flag behind. Music is a path and a paused flag, and an empty path means
 * no track. Loads and starts report success, and volumes are ignored.
 */
#include "engine/audio/SilentAudioDevice.h"

namespace engine {

bool SilentAudioDevice::preloadEffect(const std::string& path)
{
    // Every channel gets room for the longest path preloaded, so starting an effect copies it in place.
    for (Effect& effect : m_effects)
        effect.path.reserve(path.size());
    return true;
}

SilentAudioDevice::Effect* SilentAudioDevice::find(unsigned id)
{
    // Id 0 is ruled out because it would match the first free slot.
    for (Effect& effect : m_effects)
        if (effect.id == id && id != 0)
            return &effect;
    return nullptr;
}

const SilentAudioDevice::Effect* SilentAudioDevice::find(unsigned id) const
{
    // The other overload changes nothing, so casting const away here is harmless, and the return
    // type puts it back.
    return const_cast<SilentAudioDevice*>(this)->find(id);
}

bool SilentAudioDevice::playEffect(unsigned id, const std::string& path, bool, float, float, float)
{
    // A free channel, or else the oldest effect's (the lowest id) is cut.
    Effect* channel = &m_effects.front();
    // The first free slot ends the search. With none free, the scan ends on the lowest id: slots
    // holding 17, 2, 3 and so on up to 16 give up the one with 2.
    for (Effect& effect : m_effects) {
        if (effect.id == 0) {
            channel = &effect;
            break;
        }
        if (effect.id < channel->id)
            channel = &effect;
    }
    channel->id = id;
    channel->path = path;
    // The slot may still carry the flag of an effect that was stopped while paused.
    channel->paused = false;
    return true;
}

void SilentAudioDevice::stopEffect(unsigned id)
{
    if (Effect* effect = find(id))
        effect->id = 0;
}

void SilentAudioDevice::pauseEffect(unsigned id)
{
    if (Effect* effect = find(id))
        effect->paused = true;
}

void SilentAudioDevice::resumeEffect(unsigned id)
{
    if (Effect* effect = find(id))
        effect->paused = false;
}

void SilentAudioDevice::pauseAllEffects()
{
    for (Effect& effect : m_effects)
        effect.paused = effect.id != 0;
}

void SilentAudioDevice::resumeAllEffects()
{
    for (Effect& effect : m_effects)
        effect.paused = false;
}

void SilentAudioDevice::stopAllEffects()
{
    for (Effect& effect : m_effects)
        effect.id = 0;
}

void SilentAudioDevice::unloadEffect(const std::string& path)
{
    // The id test skips free slots, which keep the path of their last effect.
    for (Effect& effect : m_effects)
        if (effect.id != 0 && effect.path == path)
            effect.id = 0;
}

void SilentAudioDevice::setEffectsVolume(float)
{
}

bool SilentAudioDevice::isEffectPlaying(unsigned id) const
{
    const Effect* effect = find(id);
    return effect && !effect->paused;
}

bool SilentAudioDevice::isEffectPaused(unsigned id) const
{
    const Effect* effect = find(id);
    return effect && effect->paused;
}

bool SilentAudioDevice::preloadMusic(const std::string& path)
{
    // Makes room ahead of time, so that playMusic() can copy a path of this length without
    // allocating.
    m_musicPath.reserve(path.size());
    return true;
}

bool SilentAudioDevice::playMusic(const std::string& path, bool)
{
    m_musicPath = path;
    m_musicPaused = false;
    return true;
}

void SilentAudioDevice::stopMusic()
{
    m_musicPath.clear();
    m_musicPaused = false;
}

void SilentAudioDevice::pauseMusic()
{
    // With no track there is nothing to pause, so the flag stays false and isMusicPaused() can
    // return it without looking at the path.
    m_musicPaused = !m_musicPath.empty();
}

void SilentAudioDevice::resumeMusic()
{
    m_musicPaused = false;
}

void SilentAudioDevice::setMusicVolume(float)
{
}

bool SilentAudioDevice::isMusicPlaying() const
{
    return !m_musicPath.empty() && !m_musicPaused;
}

bool SilentAudioDevice::isMusicPaused() const
{
    return m_musicPaused;
}

} // namespace engine
