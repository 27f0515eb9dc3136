#pragma once

#include <cstddef>

// Counts heap allocations made through the global operator new (replaced in AllocationCounter.cpp).
namespace bench {
size_t allocationCount();
}
