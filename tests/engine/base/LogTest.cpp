/*
 * Compares what reaches standard error in quiet and in verbose mode, from the engine's own log
 * calls and from text that other code prints directly.
 */
#include "engine/base/Log.h"
#include "engine/base/QuietStderr.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// What reaches standard error from a device library's chatter, a warning and a debug line.
std::string terminalFor(bool verbose)
{
    engine::setVerbose(verbose);
    testing::internal::CaptureStderr();
    {
        // In quiet mode direct prints are dropped while this object lives, yet engine::log still
        // gets through. Direct printing works again once the scope ends.
        engine::QuietStderr quiet;
        std::fprintf(stderr, "ALSA lib pcm.c: Unknown PCM default\n");
        engine::log("no audio device: %s", "none");
        engine::logDebug("player are dead");
    }
    std::fprintf(stderr, "after\n");
    engine::logDebug("visible size = %d", 480);
    const std::string text = testing::internal::GetCapturedStderr();
    // Verbosity is global, so it is switched back on for the tests that follow.
    engine::setVerbose(true);
    return text;
}

TEST(LogTest, AQuietTerminalShowsWarningsAndErrorsOnly)
{
    EXPECT_EQ(terminalFor(false), "no audio device: none\nafter\n");
}

TEST(LogTest, AVerboseOneShowsEverything)
{
    EXPECT_EQ(terminalFor(true), "ALSA lib pcm.c: Unknown PCM default\nno audio device: none\nplayer are dead\nafter\n"
                                 "visible size = 480\n");
}

} // namespace
