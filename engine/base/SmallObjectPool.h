#pragma once

#include <cstddef>

namespace engine {

// Memory for the engine's many small objects that come and go while the game plays (actions, nodes,
// the lists and map entries that hold them): blocks in steps of kGrain bytes up to kLargest, cut from
// pages of one size each and handed out again once freed, so a game that keeps making actions stops
// calling malloc, and a scene's objects lie close together in the order they were made. Blocks are
// aligned to kGrain, enough for every engine object. For the game's thread only, like the scene it
// serves. Larger requests go to malloc. Builds with the address sanitizer hand every request to malloc,
// so that it still sees each object's own life.
class SmallObjectPool {
public:
    static constexpr size_t kGrain = 8;
    static constexpr size_t kLargest = 256;

    static void* allocate(size_t size);
    // The size given must be the one allocated with.
    static void deallocate(void* block, size_t size) noexcept;
};

} // namespace engine
