#include "engine/base/SmallObjectPool.h"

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
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u) << size;
            std::memset(block, int(blocks.size() & 0xff), size);
            blocks.push_back({block, size});
        }
    for (size_t i = 0; i < blocks.size(); ++i)
        for (size_t b = 0; b < blocks[i].second; ++b)
            ASSERT_EQ(blocks[i].first[b], i & 0xff) << "block " << i << " was overwritten at byte " << b;
    for (const auto& [block, size] : blocks)
        SmallObjectPool::deallocate(block, size);
}

#if defined(__SANITIZE_ADDRESS__)
#define POOL_PASSES_THROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POOL_PASSES_THROUGH 1
#endif
#endif

#ifndef POOL_PASSES_THROUGH // with the address sanitizer every block is the C library's
// What a game frees is what it gets back: a steady game asks the C library for nothing.
TEST(SmallObjectPool, AFreedBlockIsHandedOutAgainForItsSize)
{
    void* first = SmallObjectPool::allocate(72);
    SmallObjectPool::deallocate(first, 72);
    void* again = SmallObjectPool::allocate(80); // the same 16-byte class
    EXPECT_EQ(again, first);
    void* other = SmallObjectPool::allocate(72);
    EXPECT_NE(other, again);
    SmallObjectPool::deallocate(again, 80);
    SmallObjectPool::deallocate(other, 72);
}
#endif

} // namespace
