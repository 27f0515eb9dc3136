#include "engine/base/AutoreleasePool.h"

#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

AutoreleasePool& AutoreleasePool::getInstance()
{
    static AutoreleasePool pool;
    return pool;
}

AutoreleasePool::AutoreleasePool()
{
    m_objects.reserve(256);
    m_draining.reserve(256);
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
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

} // namespace engine
