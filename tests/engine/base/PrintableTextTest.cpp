#include "engine/base/PrintableText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PrintableTextTest, ControlBytesTheBackslashAndBrokenUtf8AreEscapedAndTextStays)
{
    const struct {
        std::string text;
        size_t limit;
        const char* printed;
    } cases[] = {
        {"BestScore_Point_1", std::string::npos, "BestScore_Point_1"},
        {"\x1b]0;owned\x07\x1b[2J", std::string::npos, "\\x1b]0;owned\\x07\\x1b[2J"},
        {std::string("a\0b\r\n\x7f", 6), std::string::npos, "a\\x00b\\x0d\\x0a\\x7f"},
        {"C:\\x41", std::string::npos, "C:\\x5cx41"}, // an escape in the text cannot pass for one of ours
        {"12階 🥋", std::string::npos, "12階 🥋"},
        {"\xc2\x9b" "2J", std::string::npos, "\\xc2\\x9b2J"},   // the one-character escape sequence start
        {"\xff\xfe \xe9\x9a", std::string::npos, "\\xff\\xfe \\xe9\\x9a"}, // binary, a cut character
        {"\xc0\xaf\xed\xa0\x80", std::string::npos, "\\xc0\\xaf\\xed\\xa0\\x80"}, // overlong, a surrogate
        {"abcdef", 4, "abcd..."},
        {"ab階", 4, "ab..."}, // never half a character
        {"", 4, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::printableText(c.text, c.limit), c.printed) << c.printed;
}

} // namespace
