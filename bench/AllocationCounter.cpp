#include "AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>

// The executable's own definitions take the place of the C library's for every library loaded with it;
// these count, then hand over to the C library's allocator under its internal names.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {

std::atomic<size_t> s_allocations{0};
std::atomic<size_t> s_bytes{0};

void count(size_t size)
{
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    s_bytes.fetch_add(size, std::memory_order_relaxed);
}

} // namespace

size_t bench::allocationCount()
{
    return s_allocations.load(std::memory_order_relaxed);
}

size_t bench::allocatedBytes()
{
    return s_bytes.load(std::memory_order_relaxed);
}

extern "C" {

void* malloc(size_t size)
{
    count(size);
    return __libc_malloc(size);
}

void* calloc(size_t n, size_t size)
{
    count(n * size);
    return __libc_calloc(n, size);
}

void* realloc(void* p, size_t size)
{
    count(size);
    return __libc_realloc(p, size);
}

void* memalign(size_t alignment, size_t size)
{
    count(size);
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size)
{
    count(size);
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size)
{
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    count(size);
    void* p = __libc_memalign(alignment, size);
    if (!p && size)
        return ENOMEM;
    *out = p;
    return 0;
}

} // extern "C"
