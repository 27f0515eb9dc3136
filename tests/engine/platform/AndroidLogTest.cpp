/*
 * Swaps the process-wide logger for one that collects lines, to check that debug and verbose
 * output gets through after initialisation.
 */
#include "engine/platform/AndroidLog.h"

#include <android/log.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Line {
    int priority;
    std::string tag;
    std::string message;
};

std::vector<Line> g_lines;

// The logger hook is a plain function pointer without a context argument, so the lines go into a
// global.
void capture(const __android_logger_data* data, const char* message)
{
    g_lines.push_back({data->priority, data->tag ? data->tag : "", message});
}

} // namespace

TEST(AndroidLogTest, DebugLinesReachTheLoggerOnceInitialised)
{
    engine::initAndroidLog();
    // A second initialisation must be harmless.
    engine::initAndroidLog();
    EXPECT_EQ(__android_log_get_minimum_priority(), ANDROID_LOG_VERBOSE);

    g_lines.clear();
    __android_log_set_logger(capture);
    __android_log_print(ANDROID_LOG_DEBUG, "NativeInterface", "score %d of %s", 42, "階");
    __android_log_print(ANDROID_LOG_VERBOSE, "NativeInterface", "tick");
    // Restored before the assertions, since a failing ASSERT leaves the test at once.
    __android_log_set_logger(__android_log_stderr_logger);

    ASSERT_EQ(g_lines.size(), 2u);
    EXPECT_EQ(g_lines[0].priority, ANDROID_LOG_DEBUG);
    EXPECT_EQ(g_lines[0].tag, "NativeInterface");
    EXPECT_EQ(g_lines[0].message, "score 42 of 階");
    EXPECT_EQ(g_lines[1].priority, ANDROID_LOG_VERBOSE);
}
