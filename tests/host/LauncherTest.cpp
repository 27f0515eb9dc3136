#include "host/Launcher.h"


#include "Classes/Utils/PrivateUserDefault.h"
#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Headless runs of the whole launcher on the demo scene, in a scratch folder.
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("launcher-test-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    int run(std::vector<std::string> args, std::string* err = nullptr)
    {
        args.insert(args.begin(), {"skandor", "--headless", "--seed", "7", "--data-dir", m_dir.string()});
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
    write("in.replay", "# quit after a tap on the jump button\n3 tap 80 38\n12 key back\n");
    ASSERT_EQ(run({"--replay", path("in.replay"), "--record", path("out.replay"), "--summary", path("summary.json")}),
              0);
    EXPECT_EQ(summary()["frames"], 12);

    std::ifstream recorded(path("out.replay"));
    std::stringstream text;
    text << recorded.rdbuf();
    EXPECT_EQ(text.str(), "3 down 80 38\n4 up 80 38\n12 key back\n");

    // The tap reached the demo (its fighter jumped), and the replay of the recording does the same.
    const nlohmann::json first = summary();
    EXPECT_NE(first["sounds"].dump().find("SE_Jump.mp3"), std::string::npos) << first["sounds"];
    ASSERT_EQ(run({"--replay", path("out.replay"), "--summary", path("summary.json")}), 0);
    EXPECT_EQ(summary(), first);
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
    for (const char* kind : {"Sprite", "Label", "Menu", "MenuItemSprite"})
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
}

} // namespace
