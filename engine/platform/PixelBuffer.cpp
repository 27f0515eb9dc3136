/*
 * Owns one block of bytes from either mmap or malloc, and m_mapped remembers which, because each
 * must be given back by its own call. A move hands over pointer, size and flag together and leaves
 * the source empty.
 */
#include "engine/platform/PixelBuffer.h"

#include "engine/base/AddressSanitizer.h"

#include <cstdlib>
#include <utility>

// Not under the address sanitizer, which watches the heap's blocks only.
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !SKANDOR_ADDRESS_SANITIZER
#include <sys/mman.h>
#define SKANDOR_POPULATED_PAGES 1
#endif

namespace engine {

#ifdef SKANDOR_POPULATED_PAGES
namespace {

// Smaller blocks come from the heap, whose pages are mostly in use already.
constexpr size_t kMappedFrom = 1 << 20;

} // namespace
#endif

PixelBuffer::PixelBuffer(size_t bytes)
    : m_size(bytes)
{
#ifdef SKANDOR_POPULATED_PAGES
    // A failed mapping falls through to the heap. The limit is 1048576 bytes, so 512 x 512 RGBA
    // pixels, exactly that many, are mapped.
    if (bytes >= kMappedFrom) {
        void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (pages != MAP_FAILED) {
            m_bytes = static_cast<uint8_t*>(pages);
            m_mapped = true;
            return;
        }
    }
#endif
    m_bytes = bytes > 0 ? static_cast<uint8_t*>(std::malloc(bytes)) : nullptr;
    // Without a block the size is 0 too, so size() does not promise bytes that data() lacks.
    if (!m_bytes)
        m_size = 0;
}

PixelBuffer::~PixelBuffer()
{
    release();
}

PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
    : m_bytes(std::exchange(other.m_bytes, nullptr))
    , m_size(std::exchange(other.m_size, 0))
    , m_mapped(std::exchange(other.m_mapped, false))
{}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept
{
    // Moving onto itself would otherwise free the block and lose it.
    if (this != &other) {
        release();
        m_bytes = std::exchange(other.m_bytes, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_mapped = std::exchange(other.m_mapped, false);
    }
    return *this;
}

void PixelBuffer::release()
{
#ifdef SKANDOR_POPULATED_PAGES
    // munmap needs the block's length, so m_size must be unchanged until here. It and m_mapped are
    // left stale: the destructor is done with them and the assignment overwrites both.
    if (m_mapped) {
        munmap(m_bytes, m_size);
        m_bytes = nullptr;
        return;
    }
#endif
    std::free(m_bytes);
    m_bytes = nullptr;
}

} // namespace engine
