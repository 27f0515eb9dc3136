#include "engine/base/SmallObjectPool.h"

#include <cstdlib>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SKANDOR_POOL_PASSES_THROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKANDOR_POOL_PASSES_THROUGH 1
#endif
#endif

namespace engine {

namespace {

constexpr size_t kGrain = 16;
constexpr size_t kClasses = SmallObjectPool::kLargest / kGrain;
constexpr size_t kChunk = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Chunks are never given back: what a scene of the game once needed, the next one needs again.
struct Pool {
    std::mutex lock;
    FreeBlock* free[kClasses] = {};
    char* chunk = nullptr; // the unused rest of the newest chunk
    size_t chunkLeft = 0;
};

// pool(), classOf() and the size freed go unused in sanitizer builds, where every block passes through
// to malloc.
[[maybe_unused]] Pool& pool()
{
    static Pool* instance = new Pool(); // outlives every static that frees into it
    return *instance;
}

[[maybe_unused]] size_t classOf(size_t size)
{
    return (size + kGrain - 1) / kGrain - 1;
}

} // namespace

void* SmallObjectPool::allocate(size_t size)
{
#ifndef SKANDOR_POOL_PASSES_THROUGH
    if (size != 0 && size <= kLargest) {
        const size_t index = classOf(size);
        Pool& p = pool();
        std::lock_guard<std::mutex> guard(p.lock);
        if (FreeBlock* block = p.free[index]) {
            p.free[index] = block->next;
            return block;
        }
        const size_t bytes = (index + 1) * kGrain;
        if (p.chunkLeft < bytes) {
            // The rest of the old chunk is too small for this size; it stays unused.
            p.chunk = static_cast<char*>(std::malloc(kChunk));
            if (!p.chunk) {
                p.chunkLeft = 0;
                throw std::bad_alloc();
            }
            p.chunkLeft = kChunk;
        }
        void* block = p.chunk;
        p.chunk += bytes;
        p.chunkLeft -= bytes;
        return block;
    }
#endif
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

void SmallObjectPool::deallocate(void* block, [[maybe_unused]] size_t size) noexcept
{
    if (!block)
        return;
#ifndef SKANDOR_POOL_PASSES_THROUGH
    if (size != 0 && size <= kLargest) {
        Pool& p = pool();
        std::lock_guard<std::mutex> guard(p.lock);
        auto* freed = static_cast<FreeBlock*>(block);
        const size_t index = classOf(size);
        freed->next = p.free[index];
        p.free[index] = freed;
        return;
    }
#endif
    std::free(block);
}

} // namespace engine
