#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Random choices from the system's self-seeding generator, for everything that needs no replayable seed.
class RandomHelper
{
public:
    RandomHelper() = delete;

    // An integer in [min, max], both ends included. min < max is required: anything else stops the
    // game with "max > min", in release builds too.
    static int getRandInt(int min, int max);
    static bool coinToss();
    // An index into weights, picked with probability proportional to its weight. Weights must not be
    // negative; with no weights or a zero total the answer is 0.
    static int getRandomByWeight(const int* weights, int count);
    // 32 random bits from the system's entropy.
    static uint32_t systemRandom();

    // Shuffles values in place; every order is equally likely.
    template <typename T>
    static void randomizedArray(std::vector<T>& values)
    {
        for (size_t i = values.size(); i-- > 1;) {
            const size_t j = systemRandom() % uint32_t(i + 1);
            std::swap(values[i], values[j]);
        }
    }
};
