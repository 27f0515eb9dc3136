/*
 * Runs command lines through LaunchOptions::parse and checks the fields it fills and the status it
 * returns: nullopt to go on, 0 after help, 2 for a bad option. The local parse helper builds the
 * argument vector and captures standard error, so a test can look for the offending option in the
 * message. Each command line gets a fresh LaunchOptions, so no value carries over from another.
 */
#include "host/LaunchOptions.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

std::optional<int> parse(LaunchOptions& options, std::initializer_list<const char*> args, std::string* message = nullptr)
{
    // The program's name takes index 0, as in main, so the options under test start at index 1.
    std::vector<std::string> strings = {"skandor"};
    strings.insert(strings.end(), args.begin(), args.end());
    // Filled only once strings has its final size: growing that vector later could move the
    // strings and leave these pointers dangling.
    std::vector<char*> argv;
    for (std::string& s : strings)
        argv.push_back(s.data());
    testing::internal::CaptureStderr();
    std::optional<int> status = options.parse(int(argv.size()), argv.data());
    const std::string err = testing::internal::GetCapturedStderr();
    if (message)
        *message = err;
    return status;
}

} // namespace

TEST(LaunchOptionsTest, DefaultsAreAWindowedPhone)
{
    LaunchOptions options;
    EXPECT_EQ(parse(options, {}), std::nullopt);
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.frames);
    EXPECT_EQ(options.frameSize, engine::Size(640, 960));
    EXPECT_EQ(options.platform, engine::Platform::Android);
    EXPECT_FALSE(options.seed);
    EXPECT_TRUE(options.screenshots.empty());
}

TEST(LaunchOptionsTest, ReadsEveryOption)
{
    LaunchOptions options;
    EXPECT_EQ(parse(options, {"--headless", "--frames", "120", "--frame-size", "640x1136", "--platform", "ipad",
                              "--data-dir", "/tmp/d", "--seed", "42", "--replay", "in.replay", "--record",
                              "out.replay", "--screenshot", "0:first.png", "--screenshot", "119:a:b.png",
                              "--summary", "-", "--autoplay"}),
              std::nullopt);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 120u);
    EXPECT_EQ(options.frameSize, engine::Size(640, 1136));
    EXPECT_EQ(options.platform, engine::Platform::IPad);
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.replayFile, "in.replay");
    EXPECT_EQ(options.recordFile, "out.replay");
    ASSERT_EQ(options.screenshots.size(), 2u);
    EXPECT_EQ(options.screenshots[0].frame, 0u);
    EXPECT_EQ(options.screenshots[0].path, "first.png");
    // The first colon ends the frame number and later ones belong to the path, so 119:a:b.png
    // gives frame 119 and the file a:b.png.
    EXPECT_EQ(options.screenshots[1].frame, 119u);
    EXPECT_EQ(options.screenshots[1].path, "a:b.png");
    EXPECT_EQ(options.summaryPath, "-");
    EXPECT_TRUE(options.autoplay);
}

TEST(LaunchOptionsTest, EachPlatformNameGivesItsCode)
{
    // The codes are plain numbers, so renumbering engine::Platform fails here.
    const struct {
        const char* name;
        int code;
    } cases[] = {{"android", 3}, {"iphone", 4}, {"ipad", 5}};
    for (const auto& c : cases) {
        LaunchOptions options;
        EXPECT_EQ(parse(options, {"--platform", c.name}), std::nullopt) << c.name;
        EXPECT_EQ(int(options.platform), c.code) << c.name;
    }
}

TEST(LaunchOptionsTest, BadOptionsExitWithTwoAndAreNamed)
{
    // One option with at most one value per case. The sizes cover a missing height, a zero width,
    // a third part, a width too large, and a width not below the height: 640x640 is refused just
    // like 960x640.
    const std::vector<std::vector<const char*>> cases = {
        {"--fast"},
        {"--frames", "ten"},
        {"--frames", "-3"},
        {"--frame-size", "640"},
        {"--frame-size", "0x960"},
        {"--frame-size", "640x960x2"},
        {"--frame-size", "99999x960"},
        {"--frame-size", "960x640"}, // portrait only
        {"--frame-size", "640x640"},
        {"--data-dir", "/dev/null"},
        {"--platform", "windows"},
        {"--seed", "-1"},
        {"--screenshot", "12"},
        {"--screenshot", "x:out.png"},
        {"--screenshot", "12:"},
        {"--frames"},
    };
    for (const auto& args : cases) {
        LaunchOptions options;
        std::string message;
        std::optional<int> status;
        // An initializer_list has its length fixed where it is written, so one and two arguments
        // need separate calls.
        if (args.size() == 1)
            status = parse(options, {args[0]}, &message);
        else
            status = parse(options, {args[0], args[1]}, &message);
        EXPECT_EQ(status, 2) << args[0];
        // For --frame-size 0x960 the message must contain both --frame-size and 0x960.
        EXPECT_NE(message.find(args[0]), std::string::npos) << message;
        if (args.size() > 1) {
            EXPECT_NE(message.find(args[1]), std::string::npos) << message;
        }
    }
}

TEST(LaunchOptionsTest, HelpListsEveryOption)
{
    LaunchOptions options;
    // Help is expected on standard output; the helper captures standard error meanwhile, which
    // works because gtest keeps a separate capture for each stream.
    testing::internal::CaptureStdout();
    EXPECT_EQ(parse(options, {"--help"}), 0);
    const std::string help = testing::internal::GetCapturedStdout();
    for (const char* option : {"--headless", "--frames", "--frame-size", "--platform", "--data-dir", "--seed", "--replay",
                               "--record", "--screenshot", "--summary", "--autoplay"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}
