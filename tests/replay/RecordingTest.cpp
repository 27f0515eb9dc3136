#include "GameRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

// A session recorded as a player would record one for a bug report, with no seed of its own, replayed from
// its file alone: the same session, frame for frame, down to the scene tree of its last frame.
TEST(RecordingTest, ASessionRecordedWithoutASeedReplaysFromItsFileAlone)
{
    const fs::path scratch = fs::temp_directory_path() / ("recording-test-" + std::to_string(getpid()));
    fs::remove_all(scratch);
    const fs::path recording = scratch / "bug.replay";
    GameRun played({"--autoplay", "--frames", "700", "--record", recording.string()}, scratch / "played");
    ASSERT_EQ(played.wait(), 0) << played.errors();

    std::ifstream in(recording);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\n#> --seed "), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\n#> --frames 700\n"), std::string::npos) << text.str();

    GameRun replayed({"--replay", recording.string()}, scratch / "replayed");
    ASSERT_EQ(replayed.wait(), 0) << replayed.errors();
    const auto summary = played.summary();
    ASSERT_TRUE(summary.is_object());
    // The clock picks the seed, so the run may already be over by then (about one seed in 150); either
    // way the built-in player has climbed.
    EXPECT_GT(summary["score"], 0);
    EXPECT_TRUE(replayed.summary() == summary);
    fs::remove_all(scratch);
}
