#pragma once

#include "engine/base/SmallObjectPool.h"

#include <cstddef>

namespace engine {

// The standard containers' face of SmallObjectPool: a list or map that grows and shrinks while the
// game plays gets its nodes and small buffers from the pool.
template <typename T>
struct PoolAllocator {
    using value_type = T;
    static_assert(alignof(T) <= SmallObjectPool::kGrain, "the pool's blocks are aligned to its grain only");

    PoolAllocator() = default;
    template <typename U>
    PoolAllocator(const PoolAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t n) { return static_cast<T*>(SmallObjectPool::allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { SmallObjectPool::deallocate(p, n * sizeof(T)); }

    template <typename U>
    bool operator==(const PoolAllocator<U>&) const noexcept
    {
        return true;
    }
    template <typename U>
    bool operator!=(const PoolAllocator<U>&) const noexcept
    {
        return false;
    }
};

} // namespace engine
