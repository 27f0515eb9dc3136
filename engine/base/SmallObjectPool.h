#pragma once

#include <cstddef>

namespace engine {

// Memory for the engine's many small objects that come and go while the game plays (actions, nodes,
// the lists and map entries that hold them): blocks in sizes of 16 bytes up to kLargest, cut from
// larger chunks and handed out again once freed, so a game that keeps making actions stops calling
// malloc, and a scene's objects lie close together. Larger requests go to malloc. Builds with the
// address sanitizer hand every request to malloc, so that it still sees each object's own life.
class SmallObjectPool {
public:
    static constexpr size_t kLargest = 256;

    static void* allocate(size_t size);
    // The size given must be the one allocated with.
    static void deallocate(void* block, size_t size) noexcept;
};

} // namespace engine
