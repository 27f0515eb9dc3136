/*
 * Checks how options kept in a replay's `#>` lines combine with the real command line. The fixture
 * writes the replay text to a temporary file, runs LaunchOptions::parse on a command line that
 * names it and captures standard error, so a test can look at the status, the resulting fields and
 * the message. The last test goes the other way: words from toRecord are written as `#>` lines and
 * read back through Replay.
 */
#include "host/LaunchOptions.h"
#include "host/Replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The command line read with a replay whose `#>` lines are given.
class RecordedOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time off each other's file.
        m_file = fs::temp_directory_path() / ("recorded-options-" + std::to_string(getpid()) + ".replay");
    }
    void TearDown() override { fs::remove(m_file); }

    // Gives nullopt when the options were accepted, or else the status, 2 in the refusals below.
    // One m_options serves a whole test, so a loop that calls this again parses into the same
    // object.
    std::optional<int> parse(const std::string& replay, std::vector<std::string> args, std::string* errors = nullptr)
    {
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before parse opens it.
        std::ofstream(m_file) << replay;
        args.insert(args.begin(), {"skandor", "--replay", m_file.string()});
        // The pointers lead into the strings of args, which must not change from here until parse
        // is done.
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        testing::internal::CaptureStderr();
        const std::optional<int> status = m_options.parse(int(argv.size()), argv.data());
        const std::string printed = testing::internal::GetCapturedStderr();
        if (errors)
            *errors = printed;
        return status;
    }

    fs::path m_file;
    LaunchOptions m_options;
};

// The options stand on two lines, the second one after an event, so reading must not stop at the
// first event.
const char* const kRecorded = "# recorded\n"
                              "#> --seed 9 --frame-size 640x1136 --platform ipad\n"
                              "10 tap 160 240\n"
                              "#> --frames 30\n";

} // namespace

TEST_F(RecordedOptionsTest, AReplayPlaysOnTheOptionsItWasRecordedWith)
{
    ASSERT_EQ(parse(kRecorded, {}), std::nullopt);
    EXPECT_EQ(m_options.seed, 9u);
    EXPECT_EQ(m_options.frameSize, engine::Size(640, 1136));
    EXPECT_EQ(m_options.platform, engine::Platform::IPad);
    EXPECT_EQ(m_options.frames, 30u);
}

TEST_F(RecordedOptionsTest, TheCommandLineWinsOverTheRecording)
{
    ASSERT_EQ(parse(kRecorded, {"--seed", "4", "--frames", "5", "--frame-size", "640x960"}), std::nullopt);
    EXPECT_EQ(m_options.seed, 4u);
    EXPECT_EQ(m_options.frames, 5u);
    EXPECT_EQ(m_options.frameSize, engine::Size(640, 960));
    EXPECT_EQ(m_options.platform, engine::Platform::IPad); // the one it did not give
}

TEST_F(RecordedOptionsTest, AReplaySetsNothingElse)
{
    // A replay may come from anyone: it must not choose files to write or read, or the player.
    for (const char* line : {"#> --data-dir /tmp/elsewhere", "#> --record /tmp/out.replay", "#> --summary /tmp/x.json",
                             "#> --screenshot 1:/tmp/x.png", "#> --replay /tmp/other.replay", "#> --autoplay",
                             "#> --headless"}) {
        std::string errors;
        EXPECT_EQ(parse(std::string(line) + "\n", {}, &errors), 2) << line;
        // Cuts the option's name out from behind the three characters "#> ": with "--data-dir" the
        // next space is at 13, so 13 - 3 = 10 characters are taken. "--autoplay" has no space
        // after it; npos - 3 is still longer than the rest, so the whole word is taken.
        const std::string option = std::string(line).substr(3, std::string(line).find(' ', 3) - 3);
        EXPECT_NE(errors.find("records " + option + ","), std::string::npos) << errors;
    }
}

TEST_F(RecordedOptionsTest, ControlBytesInARecordingAreRefusedAndQuotedEscaped)
{
    for (const char* line : {"#> --\x1b]0;owned\x07", "#> --seed \x1b[2J"}) {
        std::string errors;
        EXPECT_EQ(parse(std::string(line) + "\n", {}, &errors), 2) << line;
        // A raw escape byte in the message would be acted on by the terminal that shows it; it has
        // to appear as the four characters \x1b.
        EXPECT_EQ(errors.find('\x1b'), std::string::npos) << errors;
        EXPECT_NE(errors.find("\\x1b"), std::string::npos) << errors;
    }
}

TEST_F(RecordedOptionsTest, BadRecordedValuesAreRefused)
{
    // In turn: a word for a number, a missing value, an unknown platform, a size that is refused
    // although 640x960 is taken, and a word that is no option.
    for (const char* line : {"#> --frames ten", "#> --seed", "#> --platform windows", "#> --frame-size 960x640", "#> 12"}) {
        std::string errors;
        EXPECT_EQ(parse(std::string(line) + "\n", {}, &errors), 2) << line;
        EXPECT_NE(errors.find("not valid"), std::string::npos) << errors;
    }
}

TEST(RecordedOptionsWriteTest, WrittenOptionsReadBackWordForWord)
{
    LaunchOptions options;
    options.frameSize = engine::Size(640, 1136);
    options.platform = engine::Platform::IPhone;
    // The seed to record is the argument; the seed field of options is not set here.
    const std::vector<std::string> words = options.toRecord(1234);
    EXPECT_EQ(words, (std::vector<std::string>{"--seed", "1234", "--frame-size", "640x1136", "--platform", "iphone"}));
    std::stringstream file;
    Replay::writeOptions(file, words);
    file << "5 background\n";
    Replay::writeOptions(file, {"--frames", "9"});
    Replay replay;
    std::string error;
    ASSERT_TRUE(replay.parse(file, error)) << error;
    std::vector<std::string> all = words;
    all.insert(all.end(), {"--frames", "9"});
    EXPECT_EQ(replay.getRecordedOptions(), all);
    EXPECT_EQ(replay.getEvents().size(), 1u);
}
