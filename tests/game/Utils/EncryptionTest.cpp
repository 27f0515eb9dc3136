/*
 * Checks that xorCalc XORs each byte of a text with one byte of the key, and that a second pass
 * restores it.
 */
#include "Classes/Utils/Encryption.h"

#include <gtest/gtest.h>

TEST(EncryptionTest, ScramblesEveryByteWithTheKeysLowByte)
{
    // 'A' is 0x41, so key 1 gives 0x40, '@'. The low byte of 0x100 is 0, which changes nothing.
    EXPECT_EQ(Encryption::xorCalc(1, "AB"), "@C");
    EXPECT_EQ(Encryption::xorCalc(0x101, "AB"), "@C");
    EXPECT_EQ(Encryption::xorCalc(0x100, "AB"), "AB");
    EXPECT_EQ(Encryption::xorCalc(0x5A, static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(Encryption::xorCalc(0x5A, ""), "");
}

TEST(EncryptionTest, ScramblingTwiceGivesTheTextBack)
{
    const struct {
        int key;
        const char* text;
    } cases[] = {
        {0x5A, "best 120 階"},
        {-1, "Quendril_BestScore_Point_1"},
        {'e', "key byte inside: e"}, // the scrambled text holds a NUL
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string scrambled = Encryption::xorCalc(c.key, c.text);
        // Compares full lengths, since a result cut at a NUL byte would lose its tail.
        EXPECT_EQ(scrambled.size(), std::string(c.text).size());
        EXPECT_NE(scrambled, c.text);
        EXPECT_EQ(Encryption::xorCalc(c.key, scrambled), c.text);
    }
}
