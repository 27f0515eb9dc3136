#include "engine/base/SmallObjectPool.h"

#include "engine/base/AddressSanitizer.h"
#include "engine/base/IntrusiveList.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace engine {

namespace {

constexpr size_t kClasses = SmallObjectPool::kLargest / SmallObjectPool::kGrain;
// Aligned to its own size, so a block finds its page by masking its address.
constexpr size_t kPageBytes = 32 * 1024;
constexpr size_t kHeaderBytes = 64; // blocks start a cache line into the page

struct FreeBlock {
    FreeBlock* next;
};

// A page holds blocks of one size, handed out in address order: objects made one after another lie one
// after another, whatever was freed before. A page whose blocks have all come back goes to whichever
// size next needs one and is cut from its start again, so a scene built after another was let go is laid
// out as if the heap were new.
struct Page {
    Page* previous;
    Page* next;      // in its size's list of pages with room, or in the list of empty pages
    FreeBlock* free; // blocks given back
    char* fresh;     // the part never handed out yet
    uint32_t live;   // blocks handed out and not back
    uint32_t sizeClass;
    bool hasRoom;    // in its size's list
};
static_assert(sizeof(Page) <= kHeaderBytes, "the page header fits before the first block");

// Pages are never given back: what a scene of the game once needed, the next one needs again. No lock:
// the engine's objects are made and let go on the game's one thread.
struct Pool {
    Page* withRoom[kClasses] = {};
    Page* empty = nullptr;
};

// pool(), classOf() and the pages go unused in sanitizer builds, where every block passes through to
// malloc.
[[maybe_unused]] Pool& pool()
{
    static Pool* instance = new Pool(); // outlives every static that frees into it
    return *instance;
}

[[maybe_unused]] size_t classOf(size_t size)
{
    return (size + SmallObjectPool::kGrain - 1) / SmallObjectPool::kGrain - 1;
}

[[maybe_unused]] char* pageEnd(Page* page)
{
    return reinterpret_cast<char*>(page) + kPageBytes;
}

[[maybe_unused]] void addToRoomList(Pool& p, Page* page)
{
    linkFirst(p.withRoom[page->sizeClass], page);
    page->hasRoom = true;
}

[[maybe_unused]] void removeFromRoomList(Pool& p, Page* page)
{
    unlink(p.withRoom[page->sizeClass], page);
    page->hasRoom = false;
}

// An empty page for the size, or a new one; linked as that size's first page with room.
[[maybe_unused]] Page* startPage(Pool& p, size_t index)
{
    Page* page = p.empty;
    if (page) {
        p.empty = page->next;
    } else {
        page = static_cast<Page*>(std::aligned_alloc(kPageBytes, kPageBytes));
        if (!page)
            throw std::bad_alloc();
    }
    page->free = nullptr;
    page->fresh = reinterpret_cast<char*>(page) + kHeaderBytes;
    page->live = 0;
    page->sizeClass = uint32_t(index);
    addToRoomList(p, page);
    return page;
}

} // namespace

void* SmallObjectPool::allocate(size_t size)
{
#if !SKANDOR_ADDRESS_SANITIZER
    if (size != 0 && size <= kLargest) {
        const size_t index = classOf(size);
        const size_t bytes = (index + 1) * kGrain;
        Pool& p = pool();
        for (;;) {
            Page* page = p.withRoom[index] ? p.withRoom[index] : startPage(p, index);
            void* block = page->free;
            if (block) {
                page->free = page->free->next;
            } else if (size_t(pageEnd(page) - page->fresh) >= bytes) {
                block = page->fresh;
                page->fresh += bytes;
            } else {
                removeFromRoomList(p, page); // full
                continue;
            }
            ++page->live;
            return block;
        }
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
#if !SKANDOR_ADDRESS_SANITIZER
    if (size != 0 && size <= kLargest) {
        Pool& p = pool();
        auto* page = reinterpret_cast<Page*>(reinterpret_cast<uintptr_t>(block) & ~uintptr_t(kPageBytes - 1));
        if (--page->live == 0) {
            if (page->hasRoom)
                removeFromRoomList(p, page);
            page->next = p.empty;
            p.empty = page;
            return;
        }
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = page->free;
        page->free = freed;
        if (!page->hasRoom)
            addToRoomList(p, page);
        return;
    }
#endif
    std::free(block);
}

} // namespace engine
