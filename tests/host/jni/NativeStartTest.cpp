/*
 * Checks that startNativeGame logs exactly one line, after emptying the shared log capture of
 * whatever was there before.
 */
#include "jni/NativeStart.h"

#include "AndroidLogCapture.h"

#include <android/log.h>
#include <gtest/gtest.h>

namespace {

TEST(NativeStartTest, WritesOneDebugLineUnderMain)
{
    AndroidLogCapture::take();
    startNativeGame();
    const auto lines = AndroidLogCapture::take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].priority, ANDROID_LOG_DEBUG);
    EXPECT_EQ(lines[0].tag, "main");
}

} // namespace
