#include "GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string contents(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// The built-in player's presses, frame for frame, against a session it recorded (three runs on a tablet,
// caught by enemies, retried from the result): a change to how it forecasts or chooses that is meant to
// leave its play alone leaves this file as it is. SKANDOR_UPDATE_REPLAYS=1 records it anew, for a change
// meant to alter its play.
TEST(BuiltInPlayerTest, PressesAsItRecorded)
{
    const fs::path expected = fs::path(REPLAY_SOURCES) / "autoplay" / "tablet_seed2.replay";
    const fs::path scratch = fs::temp_directory_path() / ("built-in-player-" + std::to_string(getpid()));
    fs::remove_all(scratch);
    const fs::path recording = scratch / "played.replay";
    GameRun played({"--autoplay", "--frames", "12000", "--seed", "2", "--platform", "ipad", "--frame-size",
                    "768x1024", "--record", recording.string()},
                   scratch / "played");
    ASSERT_EQ(played.wait(), 0) << played.errors();
    const std::string got = contents(recording);
    ASSERT_FALSE(got.empty());
    if (const char* update = std::getenv("SKANDOR_UPDATE_REPLAYS"); update && std::string(update) == "1") {
        std::ofstream(expected) << got;
        fs::remove_all(scratch);
        GTEST_SKIP() << "recorded " << expected;
    }
    const std::string want = contents(expected);
    ASSERT_FALSE(want.empty()) << "no recording: run with SKANDOR_UPDATE_REPLAYS=1 to make it";
    std::istringstream gotLines(got), wantLines(want);
    std::string a, b;
    for (int line = 1; std::getline(wantLines, b); ++line) {
        ASSERT_TRUE(std::getline(gotLines, a)) << "the session ends at line " << line << " of " << expected;
        ASSERT_EQ(a, b) << "line " << line << " of " << expected << " (the session is kept in " << scratch << ")";
    }
    EXPECT_FALSE(std::getline(gotLines, a)) << "presses after the recording's last: " << a;
    fs::remove_all(scratch);
}
