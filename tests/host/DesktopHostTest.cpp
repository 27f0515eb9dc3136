/*
 * Checks what the desktop host does outside the game: which addresses it hands to an opener
 * program, and what reaches the terminal. A small shell script stands in for the opener and writes
 * its arguments to a file, which the tests poll because the opener runs beside them. The last test
 * starts the real programs as child processes and searches their error output with and without
 * --verbose.
 */
#include "host/DesktopHost.h"

#include "ChildProcess.h"
#include "PlayerPrograms.h"
#include "Classes/Screens/ShareText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using ::testing::UnorderedElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// An opener that writes down how many arguments it got and the first one, one line per call.
class OpenLinksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's folders.
        m_dir = fs::temp_directory_path() / ("desktop-host-test-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        m_opener = (m_dir / "opener").string();
        std::ofstream(m_opener) << "#!/bin/sh\nprintf '%s %s\\n' \"$#\" \"$1\" >> '" << opened() << "'\n";
        fs::permissions(m_opener, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string opened() const { return (m_dir / "opened").string(); }

    std::vector<std::string> openedLines(std::size_t expected) const
    {
        std::vector<std::string> lines;
        // Reads the file afresh on each try, until it has the expected number of lines or the time
        // is up.
        eventually([&] {
            lines.clear();
            std::ifstream in(opened());
            for (std::string line; std::getline(in, line);)
                lines.push_back(line);
            return lines.size() >= expected;
        });
        return lines;
    }

    fs::path m_dir;
    std::string m_opener;
};

TEST_F(OpenLinksTest, OpensEachWebAddressAsOneArgumentWithoutAShell)
{
    // A shell would run the touch and create the file "pwned". ${IFS} stands in for a space, since
    // an address with a real one is not opened.
    const std::string tricky = "https://example.com/a?b=1&c=$(touch${IFS}" + (m_dir / "pwned").string() + ");d=`id`";
    // The address comes after other text and an ideographic space; only the part from https on may
    // reach the opener.
    const std::string share = "アチョーー！！12階アルね！　https://example.com/skandor?x=1";
    {
        DesktopHost host(true, m_opener);
        testing::internal::CaptureStderr();
        host.serve({"launchUrl", {tricky}});
        host.serve({"tweet", {share}});
        // Has no argument; the host opens the game's own page for it.
        host.serve({"gameFeatWall", {}});
        // Not web addresses, or no address at all: nothing to open.
        host.serve({"launchUrl", {std::string("file:///etc/passwd")}});
        // As an argument this would be read by an opener as an option.
        host.serve({"launchUrl", {std::string("--help")}});
        host.serve({"launchUrl", {std::string("https://example.com/with space")}});
        host.serve({"launchUrl", {nullptr}});
        host.serve({"facebook", {std::string("no address here")}});
        host.serve({"adfuriBanner", {}});
        // A failed start is told as "cannot open", so this also shows that every opener started.
        EXPECT_THAT(testing::internal::GetCapturedStderr(), Not(HasSubstr("open ")));
    }
    // The openers run side by side, so their lines may come in any order.
    EXPECT_THAT(openedLines(3), UnorderedElementsAre("1 " + tricky, "1 https://example.com/skandor?x=1",
                                            "1 " + ShareText::gamePage()));
    EXPECT_FALSE(fs::exists(m_dir / "pwned"));
}

TEST_F(OpenLinksTest, WithoutTheSwitchNothingOpens)
{
    {
        DesktopHost host(false, m_opener);
        testing::internal::CaptureStderr();
        host.serve({"launchUrl", {std::string("https://example.com/")}});
        host.serve({"gameFeatWall", {}});
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "host: launchUrl(\"https://example.com/\")\nhost: gameFeatWall()\n");
    }
    EXPECT_FALSE(fs::exists(opened()));
}

TEST_F(OpenLinksTest, AMissingOpenerIsToldAndTheGameGoesOn)
{
    DesktopHost host(true, (m_dir / "no-such-opener").string());
    testing::internal::CaptureStderr();
    host.serve({"launchUrl", {std::string("https://example.com/")}});
    // A second request shows that the host still serves after the first failure and tells each
    // one.
    host.serve({"launchUrl", {std::string("https://example.com/again")}});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr("host: cannot open https://example.com/ with"));
    EXPECT_THAT(err, HasSubstr("host: cannot open https://example.com/again with"));
}

} // namespace

namespace {

// Both programs a player starts keep the terminal quiet: warnings and errors, the host's lines for
// the player's own requests; --verbose adds the game's debug lines and every host request.
TEST(QuietTerminalTest, BothProgramsAreQuietUnlessVerbose)
{
    const fs::path dir = fs::temp_directory_path() / ("quiet-terminal-test-" + std::to_string(::getpid()));
    for (const auto& program : playerPrograms()) {
        for (const bool verbose : {false, true}) {
            SCOPED_TRACE(std::string(program.name) + (verbose ? ", verbose" : ", quiet"));
            std::vector<std::string> argv = program.start;
            // Thirty frames without a window are enough to pass the start, where the lines
            // searched for below are printed.
            argv.insert(argv.end(), {"--headless", "--frames", "30", "--data-dir", dir.string()});
            if (verbose)
                argv.push_back("--verbose");
            ChildProcess game(argv, program.environment);
            ASSERT_EQ(game.wait(), 0) << game.errors();
            const std::string err = game.errors();
            EXPECT_THAT(err, Not(HasSubstr("Failed to get the environment")));
            // Compared with the switch itself: the line must be there when verbose and absent when
            // quiet.
            EXPECT_EQ(err.find("starting the native game") != std::string::npos, verbose) << err;
            EXPECT_EQ(err.find("host: adfuriTopBanner()") != std::string::npos, verbose) << err;
        }
    }
    fs::remove_all(dir);
}

} // namespace
