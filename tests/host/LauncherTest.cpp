#include "host/Launcher.h"

#include "host/HeadlessFallback.h"

#include "ChildProcess.h"
#include "Classes/Utils/PrivateUserDefault.h"
#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs of the whole launcher on the game, in a scratch folder.
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("launcher-test-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    // Headless unless asked for a window.
    int run(std::vector<std::string> args, std::string* err = nullptr, bool window = false)
    {
        args.insert(args.begin(), {"skandor", "--seed", "7", "--data-dir", m_dir.string()});
        if (!window)
            args.insert(args.begin() + 1, "--headless");
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        testing::internal::CaptureStderr();
        const int status = runLauncher(int(args.size()), argv.data());
        const std::string captured = testing::internal::GetCapturedStderr();
        if (err)
            *err = captured;
        return status;
    }

    nlohmann::json summary() const
    {
        std::ifstream in(path("summary.json"));
        return nlohmann::json::parse(in);
    }

    void write(const std::string& name, const std::string& text) const { std::ofstream(path(name)) << text; }

    fs::path m_dir;
};

TEST_F(LauncherTest, RunsTheFramesAskedForAndLeavesScreenshotsAndSummary)
{
    ASSERT_EQ(run({"--frames", "30", "--screenshot", "29:" + path("last.png"), "--screenshot", "0:" + path("first.png"),
                   "--summary", path("summary.json")}),
              0);
    EXPECT_TRUE(fs::file_size(path("first.png")) > 0);
    EXPECT_TRUE(fs::file_size(path("last.png")) > 0);
    const nlohmann::json s = summary();
    EXPECT_EQ(s["frames"], 30);
    EXPECT_EQ(s["scene"], "title");
    EXPECT_EQ(s["tree"]["type"], "Scene");
    EXPECT_EQ(s["tree"]["box"], nlohmann::json({0, 0, 320, 480}));
    EXPECT_FALSE(s["tree"]["children"].empty());
    EXPECT_TRUE(s["host_calls"].is_array());
    EXPECT_TRUE(s["sounds"].is_array());
}

TEST_F(LauncherTest, ASecondSessionInOneProcessReportsOnlyItsOwnHostCalls)
{
    ASSERT_EQ(run({"--frames", "30", "--summary", path("summary.json")}), 0);
    const nlohmann::json first = summary()["host_calls"];
    ASSERT_FALSE(first.empty()); // the title asks the host for something as it opens
    ASSERT_EQ(run({"--frames", "30", "--summary", path("summary.json")}), 0);
    EXPECT_EQ(summary()["host_calls"], first);
}

TEST_F(LauncherTest, TheSummaryReportsTheRanksSavedInTheDataFolder)
{
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    store->setPath(path("settings.xml"));
    PrivateUserDefault::setNormalBestScore(1, 30);
    PrivateUserDefault::setNormalBestScore(2, 20);
    PrivateUserDefault::setNormalBestScore(3, 10);
    PrivateUserDefault::setPremiumBestScore(1, 5);
    store->reset(); // the launch reads them back from the file

    ASSERT_EQ(run({"--frames", "2", "--summary", path("summary.json")}), 0);
    EXPECT_EQ(summary()["best_normal"], nlohmann::json({30, 20, 10}));
    EXPECT_EQ(summary()["best_premium"], nlohmann::json({5, 0, 0}));
}

TEST_F(LauncherTest, TheBackKeyEndsTheRunAndTheRecordingReplaysIt)
{
    // Each run in a game of its own: the game keeps its sound switches in memory for the process.
    const auto play = [&](const std::string& replay, const std::vector<std::string>& more) {
        std::vector<std::string> args = {SKANDOR_EXECUTABLE, "--headless", "--seed", "7", "--data-dir", m_dir.string(),
                                         "--replay", path(replay), "--summary", path("summary.json")};
        args.insert(args.end(), more.begin(), more.end());
        ChildProcess game(args);
        const int status = game.wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << game.errors();
        fs::remove(path("settings.xml")); // the next run starts from the same saved data
        return summary();
    };
    write("in.replay", "# quit after turning the sound off on the title\n3 tap 26 404\n12 key back\n");
    const nlohmann::json first = play("in.replay", {"--record", path("out.replay")});
    EXPECT_EQ(first["frames"], 12);

    std::ifstream recorded(path("out.replay"));
    std::stringstream text;
    text << recorded.rdbuf();
    // Below the seed and the options it was played with; the back key ends its replay where it ended.
    EXPECT_EQ(text.str(), "# A session of the game, recorded: `skandor --headless --replay FILE` plays it again.\n"
                          "#> --seed 7 --frame-size 640x960 --platform android\n"
                          "3 down 26 404\n4 up 26 404\n12 key back\n");

    // The tap reached the game (the switch shows the speaker off), and the recording replays the same.
    EXPECT_NE(first["tree"].dump().find("title_icon_speaker_off.png"), std::string::npos);
    EXPECT_EQ(play("out.replay", {}), first);
}

TEST_F(LauncherTest, AReplayFromAPipeIsReadOnceAndPlaysItsEvents)
{
    // As `--replay <(cat FILE)` hands it over: the options recorded and the events come down one pipe.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string text = "#> --frames 12\n3 tap 26 404\n";
    ASSERT_EQ(::write(ends[1], text.data(), text.size()), ssize_t(text.size()));
    ::close(ends[1]);
    std::string err;
    EXPECT_EQ(run({"--replay", "/dev/fd/" + std::to_string(ends[0]), "--summary", path("summary.json")}, &err), 0)
        << err;
    ::close(ends[0]);
    EXPECT_EQ(summary()["frames"], 12);
    EXPECT_NE(summary()["tree"].dump().find("title_icon_speaker_off.png"), std::string::npos) << "the tap played";
}

// Every node of the tree carries the common fields; sprites, labels, menus and items add their own.
void expectNodeFields(const nlohmann::json& node, std::map<std::string, int>& kinds)
{
    SCOPED_TRACE(node.dump().substr(0, 200));
    for (const char* key : {"type", "tag", "z", "visible", "opacity", "color", "rotation", "flip", "box", "children"})
        EXPECT_TRUE(node.contains(key)) << key;
    EXPECT_EQ(node["color"].size(), 3u);
    EXPECT_EQ(node["flip"].size(), 2u);
    EXPECT_EQ(node["box"].size(), 4u);
    const std::string type = node["type"];
    ++kinds[type];
    EXPECT_EQ(node.contains("frame"), type == "Sprite");
    EXPECT_EQ(node.contains("text"), type == "Label");
    EXPECT_EQ(node.contains("enabled"), type == "Menu" || type.rfind("MenuItem", 0) == 0);
    for (const nlohmann::json& child : node["children"])
        expectNodeFields(child, kinds);
}

TEST_F(LauncherTest, TheTreeDescribesEveryNodeWithItsFields)
{
    ASSERT_EQ(run({"--frames", "40", "--summary", path("summary.json")}), 0);
    std::map<std::string, int> kinds;
    expectNodeFields(summary()["tree"], kinds);
    for (const char* kind : {"Sprite", "Label", "Menu", "MenuItemSpriteFrame", "MenuItemToggle"})
        EXPECT_GT(kinds[kind], 0) << kind;
}

TEST_F(LauncherTest, TicksGoOnInTheBackgroundSoLaterEventsArrive)
{
    write("in.replay", "2 background\n20 foreground\n25 key back\n");
    const std::string png[] = {path("before.png"), path("away.png")};
    ASSERT_EQ(run({"--replay", path("in.replay"), "--screenshot", "1:" + png[0], "--screenshot", "19:" + png[1],
                   "--summary", path("summary.json")}),
              0);
    EXPECT_EQ(summary()["frames"], 25);
    // Nothing was drawn while away: the last picture is still the one from before.
    std::ifstream a(png[0], std::ios::binary), b(png[1], std::ios::binary);
    std::stringstream before, away;
    before << a.rdbuf();
    away << b.rdbuf();
    EXPECT_EQ(before.str(), away.str());
}

TEST_F(LauncherTest, BadInputExitsWithTwoAndSaysWhy)
{
    write("bad.replay", "1 tap 5 5\n2 swipe 1 2\n");
    std::string err;
    EXPECT_EQ(run({"--replay", path("bad.replay"), "--frames", "5"}, &err), 2);
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
    EXPECT_NE(err.find("swipe"), std::string::npos) << err;

    EXPECT_EQ(run({"--replay", path("missing.replay")}, &err), 2);
    EXPECT_NE(err.find("missing.replay"), std::string::npos) << err;

    EXPECT_EQ(run({"--frames", "5", "--turbo"}, &err), 2);
    EXPECT_NE(err.find("--turbo"), std::string::npos) << err;
}

TEST_F(LauncherTest, OutputsThatCannotBeMadeFailTheRun)
{
    std::string err;
    EXPECT_EQ(run({"--frames", "3", "--screenshot", "9:" + path("never.png")}, &err), 1);
    EXPECT_NE(err.find("frame 9 was never drawn"), std::string::npos) << err;
    EXPECT_EQ(run({"--frames", "3", "--summary", path("no/such/dir/s.json")}, &err), 1);
    EXPECT_NE(err.find("--summary"), std::string::npos) << err;
    EXPECT_EQ(run({"--frames", "3", "--screenshot", "1:/dev/full"}, &err), 1);
    EXPECT_NE(err.find("cannot save frame 1 as /dev/full"), std::string::npos) << err;
}

TEST_F(LauncherTest, AScreenshotCutShortByAFullDiskFailsTheRunAndLeavesNoPart)
{
    // The disk takes 16 KB of the picture (the captured messages still fit).
    rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Past the limit a write fails instead of ending the process. The test VM handles the signal so
    // already, and must find its handler as it left it.
    struct sigaction before {}, ignore {};
    sigaction(SIGXFSZ, nullptr, &before);
    ignore.sa_handler = SIG_IGN;
    const bool byDefault = before.sa_handler == SIG_DFL;
    if (byDefault)
        sigaction(SIGXFSZ, &ignore, nullptr);
    const rlimit full {16 * 1024, saved.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &full);
    std::string err;
    const int status = run({"--frames", "3", "--screenshot", "2:" + path("cut.png")}, &err);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    if (byDefault)
        sigaction(SIGXFSZ, &before, nullptr);
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("cannot save frame 2 as " + path("cut.png")), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(path("cut.png")));
}

std::string pictureName(unsigned frame)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame-%04u.png", frame);
    return name;
}

// The pictures a headless fallback left in the cache folder, by name.
std::vector<std::string> fallbackPictures(const fs::path& cache)
{
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(cache / "skandor/headless"))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(LauncherTest, AWindowRunWithoutADisplayPlaysTheBuiltInPlayerToItsFirstResult)
{
    // Both are what SDL runs when nothing shows a window; the variables name them here.
    const std::string savedDriver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    const std::string savedCache = std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "";
    ::setenv("XDG_CACHE_HOME", path("cache").c_str(), 1);
    fs::create_directories(path("cache/skandor/headless"));
    write("cache/skandor/headless/frame-9999.png", "from an earlier run");

    // On its own, the built-in player: the title, a run to its end, and the result.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string err;
    EXPECT_EQ(run({"--summary", path("summary.json")}, &err, true), 0);
    EXPECT_NE(err.find("no display to show a window on"), std::string::npos) << err;
    EXPECT_NE(err.find("\"dummy\""), std::string::npos) << err;
    const unsigned frames = summary()["frames"];
    const std::string story = "the demo stopped on the " + summary()["scene"].dump() + " screen after " +
                              std::to_string(frames) + " frames with " + summary()["runs"].dump() +
                              " ended: it plays the built-in player's first run (seed " +
                              std::to_string(HeadlessFallback::kSeed) + ") to its result within " +
                              std::to_string(HeadlessFallback::kFramesAtMost) + " frames\n" + err;
    ASSERT_EQ(summary()["scene"], "result") << story;
    ASSERT_EQ(summary()["runs"].size(), 1u) << story;
    ASSERT_LT(frames, HeadlessFallback::kFramesAtMost) << story;
    std::vector<std::string> seconds; // and the last frame
    for (unsigned frame = 0; frame < frames; frame += HeadlessFallback::kFramesBetweenPictures)
        seconds.push_back(pictureName(frame));
    if ((frames - 1) % HeadlessFallback::kFramesBetweenPictures != 0)
        seconds.push_back(pictureName(frames - 1));
    EXPECT_EQ(fallbackPictures(path("cache")), seconds);
    EXPECT_NE(err.find("are in " + path("cache/skandor/headless")), std::string::npos) << err;

    // With the player's replay, which ends the run early: the pictures are of the frames it reached.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    write("short.replay", "12 key back\n");
    EXPECT_EQ(run({"--replay", path("short.replay"), "--summary", path("summary.json")}, &err, true), 0) << err;
    EXPECT_NE(err.find("\"offscreen\""), std::string::npos) << err;
    EXPECT_EQ(summary()["frames"], 12);
    EXPECT_EQ(fallbackPictures(path("cache")), (std::vector<std::string>{"frame-0000.png", "frame-0011.png"}));

    ::setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
    savedCache.empty() ? ::unsetenv("XDG_CACHE_HOME") : ::setenv("XDG_CACHE_HOME", savedCache.c_str(), 1);
}

TEST_F(LauncherTest, ADisplayVariableThatNamesNoServerFallsBackToo)
{
    ChildProcess game({SKANDOR_EXECUTABLE, "--frames", "3", "--data-dir", m_dir.string()},
                      {{"DISPLAY", ":99"}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt},
                       {"XDG_CACHE_HOME", path("cache")}});
    const int status = game.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << game.errors();
    EXPECT_NE(game.errors().find("no display to show a window on"), std::string::npos) << game.errors();
    EXPECT_TRUE(fs::exists(path("cache/skandor/headless/frame-0002.png")));
}

// The sound library and the codecs it brings are loaded only when sound can play.
TEST_F(LauncherTest, AHeadlessRunLoadsNoSoundLibrary)
{
    // The dynamic linker names every library it loads.
    ChildProcess game({SKANDOR_EXECUTABLE, "--headless", "--frames", "1", "--data-dir", m_dir.string()},
                      {{"LD_DEBUG", "files"}});
    const int status = game.wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << game.errors();
    EXPECT_NE(game.errors().find("libSDL2_ttf"), std::string::npos) << game.errors();
    EXPECT_EQ(game.errors().find("libSDL2_mixer"), std::string::npos) << game.errors();
}

} // namespace

namespace {

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// In the background the game draws nothing new: a frame saved then shows the screen as the game left
// it (its last step, with whatever going to the background put up), whatever else is saved.
TEST_F(LauncherTest, AFrameSavedInTheBackgroundShowsWhatTheGameShows)
{
    write("background.replay", "10 background\n");
    ASSERT_EQ(run({"--frames", "101", "--replay", path("background.replay"), "--screenshot", "100:" + path("alone.png")}), 0);
    ASSERT_EQ(run({"--frames", "101", "--replay", path("background.replay"), "--screenshot", "9:" + path("last.png"),
                   "--screenshot", "100:" + path("beside.png")}),
              0);
    const std::string last = fileBytes(path("last.png"));
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(fileBytes(path("alone.png")), last);
    EXPECT_EQ(fileBytes(path("beside.png")), last);
}
