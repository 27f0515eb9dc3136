#include "engine/base/AutoreleasePool.h"

#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

AutoreleasePool& AutoreleasePool::getInstance()
{
    static AutoreleasePool pool;
    return pool;
}

namespace {
// Room a frame's list starts with; one far longer (a frame that built a whole scene) is not kept.
constexpr size_t kFrameObjects = 256;
constexpr size_t kLongestKept = 16 * 1024;
} // namespace

AutoreleasePool::AutoreleasePool()
{
    m_objects.reserve(kFrameObjects);
    m_draining.reserve(kFrameObjects);
}

void AutoreleasePool::addObject(Ref* object)
{
    m_objects.push_back(object);
}

void AutoreleasePool::clear()
{
    // Destructors may autorelease more objects; those wait for the next drain.
    m_draining.swap(m_objects);
    for (Ref* object : m_draining)
        object->release();
    m_draining.clear();
    // A frame that built a whole scene leaves a list as long as the scene (a megabyte for 10,000
    // sprites); a game's frames need far less, so it is not kept for the rest of the session.
    if (m_draining.capacity() > kLongestKept) {
        std::vector<Ref*>().swap(m_draining);
        m_draining.reserve(kFrameObjects);
    }
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

} // namespace engine
