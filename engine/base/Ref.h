#pragma once

#include "engine/base/PoolObject.h"

#include <cassert>

namespace engine {

// Intrusive reference count. `create` factories hand back autoreleased objects:
// the pool drops that reference at the end of the frame unless someone retained it. Engine objects come
// from the small-object pool: the game makes actions by the thousand.
class Ref : public PoolObject {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Inline: the action manager holds every action it steps, every frame.
    void retain() { ++m_refCount; }
    void release()
    {
        assert(m_refCount > 0);
        if (--m_refCount == 0)
            delete this;
    }
    Ref* autorelease();
    unsigned getReferenceCount() const { return m_refCount; }

protected:
    Ref() = default;

private:
    unsigned m_refCount = 1;
};

// Two-phase creation: hands back the object autoreleased when its initialiser succeeded; otherwise
// destroys it and hands back null. Used as `auto* n = new T(); return autoreleased(n, n->init());`.
template <typename T>
T* autoreleased(T* object, bool initialised)
{
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Owning pointer for engine objects held outside the scene graph.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : m_ptr(p) { if (m_ptr) m_ptr->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.m_ptr) {}
    RefPtr(RefPtr&& o) noexcept : m_ptr(o.m_ptr) { o.m_ptr = nullptr; }
    ~RefPtr() { if (m_ptr) m_ptr->release(); }
    RefPtr& operator=(RefPtr o) noexcept { T* t = m_ptr; m_ptr = o.m_ptr; o.m_ptr = t; return *this; }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }

private:
    T* m_ptr = nullptr;
};

} // namespace engine
