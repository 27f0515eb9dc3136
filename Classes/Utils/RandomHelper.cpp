#include "Classes/Utils/RandomHelper.h"

#include <cstdio>
#include <cstdlib>

int RandomHelper::getRandInt(int min, int max)
{
    if (max <= min) {
        std::fprintf(stderr, "%s:%d: %s: Assertion `max > min' failed.\n", __FILE__, __LINE__, __PRETTY_FUNCTION__);
        std::abort();
    }
    // In unsigned arithmetic the span cannot overflow; it wraps to 0 only for the whole int range.
    const uint32_t span = uint32_t(max) - uint32_t(min) + 1u;
    const uint32_t r = arc4random();
    return int(uint32_t(min) + (span == 0 ? r : r % span));
}

bool RandomHelper::coinToss()
{
    return (arc4random() & 1u) == 0;
}

int RandomHelper::getRandomByWeight(const int* weights, int count)
{
    long long total = 0;
    for (int j = 0; j < count; ++j)
        total += weights[j];
    if (total <= 0)
        return 0;
    long long v = (long long)(arc4random() % (unsigned long long)total);
    for (int j = 0; j < count; ++j) {
        if (v < weights[j])
            return j;
        v -= weights[j];
    }
    return 0;
}
