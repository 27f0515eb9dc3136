/*
 * Checks that a Java string array becomes a C-style argc and argv with the program name in front.
 * The tests build the arrays through JNI on the shared VM, then look at the converted words, the
 * closing null and the local references left over.
 */
#include "jni/JavaArguments.h"

#include "OutputCapture.h"
#include "TestJvm.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The caller owns the returned local reference and deletes it.
jobjectArray javaStrings(JNIEnv* env, const std::vector<std::string>& strings)
{
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(strings.size()), stringClass, nullptr);
    for (std::size_t i = 0; i < strings.size(); ++i) {
        jstring string = env->NewStringUTF(strings[i].c_str());
        env->SetObjectArrayElement(array, static_cast<jsize>(i), string);
        // Released at once, so a long list does not pile up references in this helper itself.
        env->DeleteLocalRef(string);
    }
    env->DeleteLocalRef(stringClass);
    return array;
}

TEST(JavaArgumentsTest, OptionsFollowTheProgramNameAndEndWithNull)
{
    JNIEnv* env = TestJvm::env();
    jobjectArray options = javaStrings(env, {"--headless", "--data-dir", "/tmp/セーブ 階", "--frames", "60"});
    JavaArguments arguments(env, options);
    // The array is let go before the words are read, so the arguments must not depend on it.
    env->DeleteLocalRef(options);

    ASSERT_EQ(arguments.argc(), 6);
    const std::vector<std::string> expected = {"skandor", "--headless", "--data-dir", "/tmp/セーブ 階", "--frames", "60"};
    for (int i = 0; i < arguments.argc(); ++i)
        EXPECT_EQ(arguments.argv()[i], expected[static_cast<std::size_t>(i)]);
    EXPECT_EQ(arguments.argv()[6], nullptr);
}

TEST(JavaArgumentsTest, NoOptionsLeaveTheProgramNameAlone)
{
    JNIEnv* env = TestJvm::env();
    jobjectArray empty = javaStrings(env, {});
    // A null array has to give the same result as an empty one.
    for (jobjectArray options : {empty, static_cast<jobjectArray>(nullptr)}) {
        JavaArguments arguments(env, options);
        ASSERT_EQ(arguments.argc(), 1);
        EXPECT_STREQ(arguments.argv()[0], "skandor");
        EXPECT_EQ(arguments.argv()[1], nullptr);
    }
    env->DeleteLocalRef(empty);
}

// The launcher runs the whole game inside the native call: no element may stay referenced.
TEST(JavaArgumentsTest, LongOptionListsLeaveNoLocalReferencesBehind)
{
    JNIEnv* env = TestJvm::env();
    const std::vector<std::string> many(200, "--screenshot");
    jobjectArray options = javaStrings(env, many);
    // Capturing starts after the array is built, so it covers the conversion alone. JNI guarantees
    // room for 16 local references, and the checked VM warns when more are held, as 200 kept
    // elements would be.
    OutputCapture capture;
    JavaArguments arguments(env, options);
    EXPECT_THAT(capture.text(), ::testing::Not(::testing::HasSubstr("WARNING")));
    env->DeleteLocalRef(options);
    EXPECT_EQ(arguments.argc(), 201);
}

} // namespace
