#include "Classes/Utils/RandomHelper.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

uint32_t RandomHelper::systemRandom()
{
    // The system's entropy, drawn a block at a time: every target has getentropy, not all arc4random.
    static uint32_t pool[64];
    static size_t left = 0;
    if (left == 0) {
        if (getentropy(pool, sizeof pool) != 0) {
            std::fprintf(stderr, "skandor: the system gives no random numbers\n");
            std::abort();
        }
        left = sizeof pool / sizeof pool[0];
    }
    return pool[--left];
}

int RandomHelper::getRandInt(int min, int max)
{
    if (max <= min) {
        std::fprintf(stderr, "%s:%d: %s: Assertion `max > min' failed.\n", __FILE__, __LINE__, __PRETTY_FUNCTION__);
        std::abort();
    }
    // In unsigned arithmetic the span cannot overflow; it wraps to 0 only for the whole int range.
    const uint32_t span = uint32_t(max) - uint32_t(min) + 1u;
    const uint32_t r = systemRandom();
    return int(uint32_t(min) + (span == 0 ? r : r % span));
}

bool RandomHelper::coinToss()
{
    return (systemRandom() & 1u) == 0;
}

int RandomHelper::getRandomByWeight(const int* weights, int count)
{
    long long total = 0;
    for (int j = 0; j < count; ++j)
        total += weights[j];
    if (total <= 0)
        return 0;
    long long v = (long long)(systemRandom() % (unsigned long long)total);
    for (int j = 0; j < count; ++j) {
        if (v < weights[j])
            return j;
        v -= weights[j];
    }
    return 0;
}
