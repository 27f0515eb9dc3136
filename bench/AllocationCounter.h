#pragma once

#include <cstddef>

// Counts every heap allocation of the process: malloc, calloc, realloc and the aligned forms, so
// operator new and whatever SDL, SDL_ttf, FreeType or the C library allocate are all seen.
namespace bench {
size_t allocationCount();
size_t allocatedBytes();
}
