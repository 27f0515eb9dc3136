// The best-score table survives a game killed at any moment of its update. The built-in player plays
// three runs from a saved table of [30, 20, 10]; the game is killed (strace's fault injection) at each
// step of each save in turn, one test a step: at its N-th fchmod (the temporary file made, empty), write
// (its bytes), fsync (the file's and then the folder's) and rename, for every N until a run ends without
// a kill. After every kill the file reads whole and holds a table the game went through: the saved one,
// or one with each finished run inserted, never a mix of two.
#include "ProgramRun.h"
#include "TempFolder.h"

#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Table = std::vector<long long>;

namespace {

const Table kSaved = {30, 20, 10};

std::string rankKey(int rank)
{
    return "Quendril_BestScore_Point_" + std::to_string(rank);
}

void saveTable(const std::string& folder, const Table& table)
{
    engine::SettingsStore& store = *engine::SettingsStore::getInstance();
    store.setPath(folder + "/settings.xml");
    for (int rank = 1; rank <= 3; ++rank)
        store.setIntegerForKey(rankKey(rank), static_cast<int32_t>(table[size_t(rank - 1)]));
    ASSERT_TRUE(store.flush());
    store.reset();
    store.setPath("");
}

Table readTable(const std::string& folder)
{
    engine::SettingsStore& store = *engine::SettingsStore::getInstance();
    store.setPath(folder + "/settings.xml");
    Table table;
    for (int rank = 1; rank <= 3; ++rank)
        table.push_back(store.getIntegerForKey(rankKey(rank), -1));
    store.reset();
    store.setPath("");
    return table;
}

// The table as the result screen's rule makes it: the score takes the first rank it beats.
Table inserted(Table table, long long score)
{
    const auto at = std::find_if(table.begin(), table.end(), [&](long long best) { return score > best; });
    if (at != table.end()) {
        table.insert(at, score);
        table.pop_back();
    }
    return table;
}

std::vector<std::string> playCommand(const std::string& data, const std::string& summary)
{
    // About 17,000 frames: the built-in player's first three runs with seed 1.
    return {SKANDOR_EXECUTABLE, "--headless", "--autoplay", "--frames", "20000", "--seed", "1",
            "--frame-size", "320x480", "--data-dir", data, "--summary", summary};
}

bool movedAside(const std::string& folder)
{
    for (const fs::directory_entry& item : fs::directory_iterator(folder))
        if (item.path().filename().string().find(".corrupt-") != std::string::npos)
            return true;
    return false;
}

class RecordKillTest : public testing::TestWithParam<const char*> {};

TEST_P(RecordKillTest, EveryKillDuringTheUpdatesLeavesTheOldTableOrTheNew)
{
    const std::string call = GetParam();
    const TempFolder temp(fs::temp_directory_path());

    // The run unkilled: the scores it reports give the tables it goes through.
    const std::string clean = temp.path() + "/clean", summary = temp.path() + "/summary.json";
    fs::create_directory(clean);
    saveTable(clean, kSaved);
    const ProgramRun run = ProgramRun::run(playCommand(clean, summary), temp.path());
    ASSERT_EQ(run.status, 0) << run.errors;
    std::ifstream summaryFile(summary);
    const nlohmann::json shown = nlohmann::json::parse(summaryFile, nullptr, false);
    ASSERT_TRUE(shown.is_object()) << run.errors;
    std::vector<Table> tables = {kSaved};
    for (const nlohmann::json& host : shown["host_calls"])
        if (host[0] == "rankingReportScore")
            tables.push_back(inserted(tables.back(), host[1].get<long long>()));
    ASSERT_EQ(tables.size(), 4u) << "three runs ended";
    ASSERT_EQ(readTable(clean), tables.back());
    ASSERT_EQ(shown["best_normal"], nlohmann::json(tables.back()));

    std::vector<bool> seen(tables.size(), false);
    size_t latest = 0, kills = 0;
    for (int n = 1; n <= 40; ++n) {
        SCOPED_TRACE("killed at call " + std::to_string(n));
        const std::string data = temp.path() + "/" + call + std::to_string(n);
        fs::create_directory(data);
        saveTable(data, kSaved);
        // The leak checker cannot work in a traced process; the unkilled run above has it.
        const char* asan = std::getenv("ASAN_OPTIONS");
        std::vector<std::string> command = {
            "/usr/bin/strace", "-f", "-qq", "-o", "/dev/null", "-E",
            std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0", "-e",
            std::string("trace=") + call, "-e",
            std::string("inject=") + call + ":signal=KILL:when=" + std::to_string(n)};
        for (const std::string& word : playCommand(data, temp.path() + "/killed.json"))
            command.push_back(word);
        const ProgramRun killed = ProgramRun::run(command, temp.path());
        if (killed.status == 0)
            break; // fewer calls than n: every one has been killed at
        ASSERT_EQ(killed.status, 128 + SIGKILL) << killed.errors;
        ++kills;
        EXPECT_FALSE(movedAside(data));
        const Table left = readTable(data);
        const auto at = std::find(tables.begin(), tables.end(), left);
        ASSERT_NE(at, tables.end()) << "a mix: " << left[0] << ", " << left[1] << ", " << left[2];
        // A later kill never finds an earlier table.
        const size_t index = size_t(at - tables.begin());
        EXPECT_GE(index, latest);
        latest = index;
        seen[index] = true;
    }
    EXPECT_GE(kills, 3u) << "a kill at each update";
    // A kill at a rename comes before it: each table but the last is left. One at the folder's sync
    // comes after it: at fsync every table is.
    const long left = long(std::count(seen.begin(), seen.end(), true));
    if (call == "rename") {
        EXPECT_EQ(left, long(tables.size()) - 1);
        EXPECT_FALSE(seen.back());
    }
    if (call == "fsync") {
        EXPECT_EQ(left, long(tables.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(EachStep, RecordKillTest, testing::Values("fchmod", "write", "fsync", "rename"),
                         [](const testing::TestParamInfo<const char*>& step) { return std::string(step.param); });

} // namespace
