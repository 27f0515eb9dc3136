#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Memory that its writer fills whole (a texture's pixels, a frame's PNG rows): not cleared first, and,
// when large, mapped with all its pages at once, which costs the kernel about a quarter less than a
// page fault for every 4 KB as they are first written.
class PixelBuffer {
public:
    PixelBuffer() = default;
    explicit PixelBuffer(size_t bytes);
    ~PixelBuffer();
    PixelBuffer(PixelBuffer&& other) noexcept;
    PixelBuffer& operator=(PixelBuffer&& other) noexcept;
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    // Null when the memory could not be had (or for no bytes).
    uint8_t* data() const { return m_bytes; }
    size_t size() const { return m_size; }

private:
    void release();

    uint8_t* m_bytes = nullptr;
    size_t m_size = 0;
    bool m_mapped = false;
};

} // namespace engine
