#pragma once

#include "engine/base/SmallObjectPool.h"

#include <cstddef>
#include <new>

namespace engine {

// A base for what the engine makes by the thousand (every Ref, the action manager's and the scheduler's
// records of a node): `new` takes it from the small-object pool. The pool aligns to its grain only, so an
// over-aligned class does not compile.
struct PoolObject {
    static void* operator new(size_t size) { return SmallObjectPool::allocate(size); }
    static void operator delete(void* object, size_t size) noexcept { SmallObjectPool::deallocate(object, size); }
    static void* operator new(size_t, std::align_val_t) = delete;
};

} // namespace engine
