/*
 * Checks that numbers survive the trip to text and back. A table fixes the exact text for chosen
 * values, another test lists what the reader refuses, and the last one sends random bit patterns
 * through formatNumber and parseNumber together.
 */
#include "engine/base/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using engine::formatNumber;
using engine::parseNumber;

TEST(NumberText, WritesTheShortestTextThatReadsBack)
{
    struct Case {
        double value;
        bool asFloat;
        const char* text;
    };
    const Case cases[] = {
        {0.1, true, "0.1"},        {0.1, false, "0.1"},     {100, true, "100"},        {1e20, true, "1e+20"},
        {-2.5, false, "-2.5"},     {1.0 / 3, true, "0.33333334"}, {1.0 / 3, false, "0.3333333333333333"},
        {123456789, false, "123456789"}, {1e-7, true, "1e-07"},   {0.00012, false, "0.00012"},
        {1.5e300, false, "1.5e+300"}, {-0.0, false, "-0"},     {0, true, "0"},            {1e22, false, "1e+22"},
        {12345678, true, "12345678"}, {std::numeric_limits<double>::infinity(), false, "inf"},
    };
    for (const Case& c : cases) {
        // The cast picks the float overload, whose text is only as long as a float needs: a third
        // is "0.33333334" there and twice as many digits long as a double.
        const std::string text = c.asFloat ? formatNumber(float(c.value)) : formatNumber(c.value);
        EXPECT_EQ(text, c.text) << c.value << (c.asFloat ? " as float" : " as double");
    }
    EXPECT_EQ(formatNumber(std::nan("")), "nan");
}

TEST(NumberText, ReadsOnlyWholeNumbers)
{
    double d = 7;
    // The whole text has to be the number: no spaces, plus sign, hex or trailing characters.
    // Values too large or too small for a double are refused, not turned into infinity or zero.
    for (const char* bad : {"", "-", "12abc", " 12", "12 ", "+1", "0x10", "-0x1p3", "1e999", "1e-999", "abc", "1,5"})
        EXPECT_FALSE(parseNumber(bad, d)) << '"' << bad << '"';
    EXPECT_EQ(d, 7) << "a refused text leaves the value alone";

    float f = 0;
    // A float ends near 3.4e38; the same text would fit a double.
    EXPECT_FALSE(parseNumber("1e39", f)) << "out of a float's range";
    ASSERT_TRUE(parseNumber(".5", f));
    EXPECT_EQ(f, 0.5f);
    ASSERT_TRUE(parseNumber("-inf", d));
    EXPECT_TRUE(std::isinf(d) && d < 0);
    ASSERT_TRUE(parseNumber("nan", d));
    EXPECT_TRUE(std::isnan(d));

    int i = 0;
    EXPECT_TRUE(parseNumber("-42", i) && i == -42);
    // Whole-number types refuse what they cannot hold: "4.2" is not cut to 4, nor does "-1" wrap
    // round to a large unsigned.
    EXPECT_FALSE(parseNumber("4.2", i));
    unsigned u = 0;
    EXPECT_FALSE(parseNumber("-1", u));
}

// Every written value reads back bit for bit, across the whole range of both widths.
TEST(NumberText, RoundTripsRandomValues)
{
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 random(2024);
    for (int n = 0; n < 5000; ++n) {
        // Using raw bits as the number reaches very small, very large and negative values alike.
        const uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        float f;
        const uint32_t low = uint32_t(bits);
        std::memcpy(&f, &low, sizeof f);
        // Infinities and NaNs are left out; a NaN's exact bits would not survive as text.
        if (std::isfinite(d)) {
            double back = 0;
            ASSERT_TRUE(parseNumber(formatNumber(d), back)) << formatNumber(d);
            // Comparing bytes also tells -0 from 0, which == treats as equal.
            ASSERT_EQ(std::memcmp(&back, &d, sizeof d), 0) << formatNumber(d);
#if defined(__cpp_lib_to_chars) // where the C++ library has it, the text is exactly its shortest form
            char buffer[64];
            // to_chars writes no terminating zero, so the string is built from the start of the
            // buffer to the returned end.
            ASSERT_EQ(formatNumber(d), std::string(buffer, std::to_chars(buffer, buffer + 64, d).ptr));
#endif
        }
        if (std::isfinite(f)) {
            float back = 0;
            ASSERT_TRUE(parseNumber(formatNumber(f), back)) << formatNumber(f);
            ASSERT_EQ(std::memcmp(&back, &f, sizeof f), 0) << formatNumber(f);
#if defined(__cpp_lib_to_chars)
            char buffer[64];
            ASSERT_EQ(formatNumber(f), std::string(buffer, std::to_chars(buffer, buffer + 64, f).ptr));
#endif
        }
    }
}
