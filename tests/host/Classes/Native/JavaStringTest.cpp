/*
 * Checks the conversion between UTF-8 and Java strings in both directions. Java's own getBytes
 * serves as the reference for what a string really holds, so a mistake made alike in both
 * directions cannot cancel itself out. Well-formed texts must come back unchanged, and broken
 * sequences must turn into U+FFFD without losing the good characters around them.
 */
#include "Classes/Native/JavaString.h"

#include "TestJvm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Java's own UTF-8 codec, as the reference the game's conversion must agree with.
std::string encodedByJava(JNIEnv* env, jstring string)
{
    jclass stringClass = env->GetObjectClass(string);
    jstring charset = env->NewStringUTF("UTF-8");
    auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(
        string, env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B"), charset));
    // JNI reports a Java exception only as a pending state, so it is checked before the array is
    // used.
    EXPECT_FALSE(env->ExceptionCheck());
    std::string out(static_cast<std::size_t>(env->GetArrayLength(bytes)), '\0');
    env->GetByteArrayRegion(bytes, 0, env->GetArrayLength(bytes), reinterpret_cast<jbyte*>(out.data()));
    env->DeleteLocalRef(bytes);
    env->DeleteLocalRef(charset);
    env->DeleteLocalRef(stringClass);
    return out;
}

jstring javaString(JNIEnv* env, const std::u16string& utf16)
{
    // The length is passed along, so a NUL or half a surrogate pair goes in as it is.
    return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

TEST(JavaStringTest, WellFormedTextsSurviveBothWays)
{
    JNIEnv* env = TestJvm::env();
    // The last text needs its length, 3 + 1 + 6 = 10, or the constructor would stop at the NUL.
    const std::vector<std::string> texts = {
        "",
        "plain ascii 123",
        "アチョーー！！12階アルね！「ミルザード」まだまだ登るアルヨ★　",
        "emoji outside the BMP: 🥋😀",
        std::string("nul\0inside", 10),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        jstring string = JavaString::fromUtf8(env, text);
        ASSERT_NE(string, nullptr);
        EXPECT_EQ(encodedByJava(env, string), text);
        EXPECT_EQ(JavaString::toUtf8(env, string), text);
        env->DeleteLocalRef(string);
    }
}

TEST(JavaStringTest, MalformedInputBecomesReplacementCharacters)
{
    struct Case
    {
        std::string utf8;
        std::string expected;
    };
    // A broken sequence gives one mark however many bytes it has: F0 9F 98 before '!' becomes a
    // single U+FFFD, and the '!' is kept.
    const std::vector<Case> cases = {
        {"a\xE9\x9A", "a\uFFFD"},               // truncated 階
        {"\x80z", "\uFFFDz"},                   // stray continuation byte
        {"\xF0\x9F\x98!", "\uFFFD!"},           // truncated emoji
        {"\xED\xA0\x80", "\uFFFD"},             // an encoded surrogate
        {"\xC0\xAF", "\uFFFD"},                 // overlong '/'
        {"\xFF\xE9\x9A\x8E", "\uFFFD階"},       // invalid lead byte, then a good character
    };
    JNIEnv* env = TestJvm::env();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        jstring string = JavaString::fromUtf8(env, c.utf8);
        EXPECT_EQ(encodedByJava(env, string), c.expected);
        env->DeleteLocalRef(string);
    }
}

TEST(JavaStringTest, JavaTextsBecomeUtf8)
{
    JNIEnv* env = TestJvm::env();
    struct Case
    {
        std::u16string utf16;
        std::string expected;
    };
    // U+1F94B is the pair D83E DD4B in UTF-16; the last two cases use each half alone.
    const std::vector<Case> cases = {
        {u"階★　", "階★　"},
        {u"\U0001F94B", "🥋"},
        {std::u16string(1, char16_t(0xD83E)) + u"x", "\uFFFDx"}, // unpaired high surrogate
        {std::u16string(1, char16_t(0xDD4B)), "\uFFFD"},          // unpaired low surrogate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        jstring string = javaString(env, c.utf16);
        EXPECT_EQ(JavaString::toUtf8(env, string), c.expected);
        env->DeleteLocalRef(string);
    }
    // A null string reads as an empty text.
    EXPECT_EQ(JavaString::toUtf8(env, nullptr), "");
}

} // namespace
