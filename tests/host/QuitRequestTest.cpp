#include "host/QuitRequest.h"

#include "ChildProcess.h"
#include "PlayerPrograms.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(QuitRequestTest, EachRequestIsTakenOnce)
{
    EXPECT_FALSE(QuitRequest::take());
    QuitRequest::post();
    QuitRequest::post();
    EXPECT_TRUE(QuitRequest::take());
    EXPECT_FALSE(QuitRequest::take());
}

// Ctrl-C or a termination signal, to the plain executable or to the Java host, ends the run as closing
// the window does: the summary is written, and so is the sound switch the player turned off just before
// (a change the game keeps in memory until it ends).
TEST(QuitRequestTest, ASignalEndsTheRunWithItsSummaryAndSettings)
{
    for (const auto& host : playerPrograms()) {
        for (int signal : {SIGINT, SIGTERM}) {
            SCOPED_TRACE(std::string(host.name) + ", signal " + std::to_string(signal));
            const fs::path dir = fs::temp_directory_path() / ("quit-test-" + std::to_string(::getpid()));
            fs::remove_all(dir);
            fs::create_directories(dir);
            std::ofstream(dir / "in.replay") << "5 tap 26 404 # the title's sound switch\n";
            std::vector<std::string> args = host.start;
            args.insert(args.end(), {"--headless", "--data-dir", dir.string(), "--replay", (dir / "in.replay").string(),
                                     "--record", (dir / "out.replay").string(), "--summary",
                                     (dir / "summary.json").string()});

            ChildProcess game(args, host.environment);
            // The recording is written out after each frame's input: the switch has been pressed.
            ASSERT_TRUE(eventually([&] { return contents(dir / "out.replay").find("6 up") != std::string::npos; }))
                << game.errors();
            game.signal(signal);
            const int status = game.wait();
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << game.errors();
            ASSERT_TRUE(fs::exists(dir / "summary.json")) << game.errors();
            const nlohmann::json summary = nlohmann::json::parse(contents(dir / "summary.json"));
            EXPECT_GT(summary["frames"], 6);
            EXPECT_EQ(summary["scene"], "title");
            EXPECT_NE(contents(dir / "settings.xml").find("<entry key=\"sound_state\" type=\"bool\">true</entry>"),
                      std::string::npos)
                << contents(dir / "settings.xml");
            fs::remove_all(dir);
        }
    }
}

} // namespace
