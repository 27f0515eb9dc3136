/*
 * Checks the limits and the spread of RandomHelper's results. Firm rules, such as staying in range
 * or never choosing a zero weight, are asserted on each draw or on the totals, while likelihoods
 * are judged over many draws with wide bounds. No case sets a seed, so none relies on a particular
 * sequence.
 */
#include "Classes/Utils/RandomHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <numeric>
#include <set>
#include <string>

TEST(RandomHelperTest, RandIntStaysInsideBothEndsAndReachesThem)
{
    // The pairs at the limits of int leave no room for computing max + 1 or min - 1. The widest
    // range has seven values, so 1000 draws all but surely meet each one.
    const struct {
        int min;
        int max;
    } cases[] = {{5, 6}, {-3, 3}, {0, 1}, {INT_MAX - 1, INT_MAX}, {INT_MIN, INT_MIN + 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        std::set<int> seen;
        for (int i = 0; i < 1000; ++i) {
            const int value = RandomHelper::getRandInt(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LE(value, c.max);
            seen.insert(value);
        }
        EXPECT_EQ(seen.size(), size_t(c.max - c.min + 1));
    }
    RandomHelper::getRandInt(INT_MIN, INT_MAX); // the whole range: no overflow, no division by zero
}

TEST(RandomHelperDeathTest, RandIntStopsTheGameWithoutARange)
{
    // Equal bounds count as no range, since max must be strictly greater.
    EXPECT_DEATH_IF_SUPPORTED(RandomHelper::getRandInt(3, 3), "max > min");
    EXPECT_DEATH_IF_SUPPORTED(RandomHelper::getRandInt(4, 3), "max > min");
}

TEST(RandomHelperTest, CoinTossLandsBothWays)
{
    std::set<bool> seen;
    // A fair coin would show one side only with a chance of 2 in 2^200.
    for (int i = 0; i < 200; ++i)
        seen.insert(RandomHelper::coinToss());
    EXPECT_EQ(seen.size(), 2u);
}

TEST(RandomHelperTest, WeightedChoiceFollowsTheWeights)
{
    // Weights 3 and 1 share 40000 draws as about 30000 and 10000, a ratio near 3.
    int weights[] = {0, 3, 1};
    int counts[3] = {};
    for (int i = 0; i < 40000; ++i)
        ++counts[RandomHelper::getRandomByWeight(weights, 3)];
    EXPECT_EQ(counts[0], 0);
    const double ratio = double(counts[1]) / counts[2];
    EXPECT_GT(ratio, 2.6);
    EXPECT_LT(ratio, 3.4);
}

TEST(RandomHelperTest, WeightedChoiceWithNothingToWeighGivesTheFirstIndex)
{
    int zeros[] = {0, 0, 0};
    // With a total weight of 0 the choice falls back to index 0; with a count of 0 even a null
    // array is accepted.
    EXPECT_EQ(RandomHelper::getRandomByWeight(zeros, 3), 0);
    EXPECT_EQ(RandomHelper::getRandomByWeight(zeros, 0), 0);
    EXPECT_EQ(RandomHelper::getRandomByWeight(nullptr, 0), 0);
}

TEST(RandomHelperTest, ShuffleGivesEveryOrderAlike)
{
    std::map<std::string, int> orders;
    for (int i = 0; i < 6000; ++i) {
        std::vector<std::string> values{"a", "b", "c"};
        RandomHelper::randomizedArray(values);
        ++orders[values[0] + values[1] + values[2]];
    }
    ASSERT_EQ(orders.size(), 6u); // all permutations, nothing lost or doubled
    // 6000 / 6 = 1000 are expected per order with a standard deviation of about 29, so the bounds
    // lie almost seven deviations away.
    for (const auto& [order, count] : orders) {
        EXPECT_GT(count, 800) << order;
        EXPECT_LT(count, 1200) << order;
    }

    std::vector<int> empty;
    RandomHelper::randomizedArray(empty);
    std::vector<int> one{7};
    RandomHelper::randomizedArray(one);
    EXPECT_EQ(one, std::vector<int>{7});
}
