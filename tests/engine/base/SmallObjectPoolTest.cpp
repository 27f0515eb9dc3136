#include "engine/base/SmallObjectPool.h"

#include "engine/base/AddressSanitizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

using engine::SmallObjectPool;

namespace {

// Blocks of every size the pool serves, and above it, filled to the last byte: none may overlap another.
TEST(SmallObjectPool, BlocksOfEverySizeAreWholeAndApart)
{
    std::vector<std::pair<unsigned char*, size_t>> blocks;
    for (size_t size = 1; size <= SmallObjectPool::kLargest + 64; size += 7)
        for (int copy = 0; copy < 3; ++copy) {
            auto* block = static_cast<unsigned char*>(SmallObjectPool::allocate(size));
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % SmallObjectPool::kGrain, 0u) << size;
            std::memset(block, int(blocks.size() & 0xff), size);
            blocks.push_back({block, size});
        }
    for (size_t i = 0; i < blocks.size(); ++i)
        for (size_t b = 0; b < blocks[i].second; ++b)
            ASSERT_EQ(blocks[i].first[b], i & 0xff) << "block " << i << " was overwritten at byte " << b;
    for (const auto& [block, size] : blocks)
        SmallObjectPool::deallocate(block, size);
}

#if !SKANDOR_ADDRESS_SANITIZER // with the address sanitizer every block is the C library's
// What a game frees is what it gets back: a steady game asks the C library for nothing.
TEST(SmallObjectPool, AFreedBlockIsHandedOutAgainForItsSize)
{
    void* first = SmallObjectPool::allocate(233);
    SmallObjectPool::deallocate(first, 233);
    void* again = SmallObjectPool::allocate(240); // the same size class
    EXPECT_EQ(again, first);
    void* other = SmallObjectPool::allocate(233);
    EXPECT_NE(other, again);
    SmallObjectPool::deallocate(again, 240);
    SmallObjectPool::deallocate(other, 233);
}

// Blocks made one after another lie one after another, also when the blocks before them were freed in
// any order: a scene built after another was let go is walked in memory order.
TEST(SmallObjectPool, BlocksMadeInTurnLieInTurnAfterAnyFrees)
{
    constexpr size_t kSize = 248, kCount = 600; // a size nothing else here asks for
    const auto madeInTurn = [](const std::vector<char*>& blocks) {
        size_t breaks = 0; // where one page ends and the next begins
        for (size_t i = 1; i < blocks.size(); ++i)
            breaks += blocks[i] != blocks[i - 1] + kSize;
        return breaks;
    };
    std::vector<char*> blocks;
    for (size_t i = 0; i < kCount; ++i)
        blocks.push_back(static_cast<char*>(SmallObjectPool::allocate(kSize)));
    EXPECT_LE(madeInTurn(blocks), 8u);
    // Every third, then the rest backwards: the free order of a torn-down scene is anything.
    for (size_t i = 0; i < kCount; i += 3)
        SmallObjectPool::deallocate(blocks[i], kSize);
    for (size_t i = kCount; i-- > 0;)
        if (i % 3 != 0)
            SmallObjectPool::deallocate(blocks[i], kSize);
    blocks.clear();
    for (size_t i = 0; i < kCount; ++i)
        blocks.push_back(static_cast<char*>(SmallObjectPool::allocate(kSize)));
    EXPECT_LE(madeInTurn(blocks), 8u);
    for (char* block : blocks)
        SmallObjectPool::deallocate(block, kSize);
}
#endif

} // namespace
