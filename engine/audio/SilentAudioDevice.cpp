#include "engine/audio/SilentAudioDevice.h"

#include <iterator>

namespace engine {

bool SilentAudioDevice::preloadEffect(const std::string&)
{
    return true;
}

bool SilentAudioDevice::playEffect(unsigned id, const std::string& path, bool, float, float, float)
{
    if (m_effects.size() >= static_cast<size_t>(EFFECT_CHANNELS))
        m_effects.erase(m_effects.begin());
    m_effects[id] = Effect{path, false};
    return true;
}

void SilentAudioDevice::stopEffect(unsigned id)
{
    m_effects.erase(id);
}

void SilentAudioDevice::pauseEffect(unsigned id)
{
    auto it = m_effects.find(id);
    if (it != m_effects.end())
        it->second.paused = true;
}

void SilentAudioDevice::resumeEffect(unsigned id)
{
    auto it = m_effects.find(id);
    if (it != m_effects.end())
        it->second.paused = false;
}

void SilentAudioDevice::pauseAllEffects()
{
    for (auto& entry : m_effects)
        entry.second.paused = true;
}

void SilentAudioDevice::resumeAllEffects()
{
    for (auto& entry : m_effects)
        entry.second.paused = false;
}

void SilentAudioDevice::stopAllEffects()
{
    m_effects.clear();
}

void SilentAudioDevice::unloadEffect(const std::string& path)
{
    for (auto it = m_effects.begin(); it != m_effects.end();)
        it = it->second.path == path ? m_effects.erase(it) : std::next(it);
}

void SilentAudioDevice::setEffectsVolume(float)
{
}

bool SilentAudioDevice::isEffectPlaying(unsigned id) const
{
    auto it = m_effects.find(id);
    return it != m_effects.end() && !it->second.paused;
}

bool SilentAudioDevice::isEffectPaused(unsigned id) const
{
    auto it = m_effects.find(id);
    return it != m_effects.end() && it->second.paused;
}

bool SilentAudioDevice::preloadMusic(const std::string&)
{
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
