#include "GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// Recorded sessions, each beside the summary its replay must give.
const fs::path kSessions = fs::path(REPLAY_SOURCES) / "runs";

// Everything of a summary but the scene tree, which follows every change of the art: the tree is still
// compared between two replays of the same session.
const char* const kChecked[] = {"frames", "scene", "score", "best_normal", "best_premium", "host_calls", "sounds",
                                "runs"};

std::vector<std::string> sessionNames()
{
    std::vector<std::string> names;
    for (const fs::directory_entry& item : fs::directory_iterator(kSessions))
        if (item.path().extension() == ".replay")
            names.push_back(item.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The checked fields, the items of a list of lists one to a line, so that a change of play reads as a short
// diff.
std::string checkedText(const json& summary)
{
    std::string text = "{\n";
    for (const char* field : kChecked) {
        const json& value = summary[field];
        text += std::string("  \"") + field + "\": ";
        const bool ofLists = std::any_of(value.begin(), value.end(), [](const json& item) { return item.is_structured(); });
        if (value.is_array() && ofLists) {
            text += "[\n";
            for (size_t i = 0; i < value.size(); ++i)
                text += "    " + value[i].dump() + (i + 1 < value.size() ? ",\n" : "\n");
            text += "  ]";
        } else {
            text += value.dump();
        }
        text += field == std::end(kChecked)[-1] ? std::string("\n") : ",\n";
    }
    return text + "}\n";
}

class RecordedSessionTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        m_scratch = fs::temp_directory_path() / ("replay-test-" + std::to_string(getpid()) + "-" + GetParam());
        fs::remove_all(m_scratch);
    }
    void TearDown() override { fs::remove_all(m_scratch); }

    fs::path m_scratch;
};

} // namespace

// Each recorded session replays to the summary checked in beside it, and twice in a row to the very same
// summary, tree included. SKANDOR_UPDATE_REPLAYS=1 writes the checked-in summaries anew, for a change that
// is meant to alter how the game plays: read their diff before committing it.
TEST_P(RecordedSessionTest, ReplaysToItsSummaryTwiceOver)
{
    const fs::path replay = kSessions / (GetParam() + ".replay");
    const fs::path expectedFile = kSessions / (GetParam() + ".summary.json");
    GameRun first({"--replay", replay.string()}, m_scratch / "first");
    GameRun second({"--replay", replay.string()}, m_scratch / "second");
    ASSERT_EQ(first.wait(), 0) << first.errors();
    ASSERT_EQ(second.wait(), 0) << second.errors();
    const json one = first.summary(), two = second.summary();
    ASSERT_TRUE(one.is_object());
    ASSERT_TRUE(two.is_object());
    EXPECT_TRUE(one == two) << "two replays of one session differ:\n" << checkedText(one) << "\n" << checkedText(two);

    if (const char* update = std::getenv("SKANDOR_UPDATE_REPLAYS"); update && std::string(update) == "1") {
        std::ofstream(expectedFile) << checkedText(one);
        GTEST_SKIP() << "wrote " << expectedFile;
    }
    std::ifstream in(expectedFile);
    ASSERT_TRUE(in) << "no summary beside the session: run with SKANDOR_UPDATE_REPLAYS=1 to write it";
    const json expected = json::parse(in, nullptr, false);
    ASSERT_TRUE(expected.is_object()) << expectedFile << " is not JSON";
    for (const char* field : kChecked)
        EXPECT_EQ(one[field], expected[field]) << field;
}

INSTANTIATE_TEST_SUITE_P(Sessions, RecordedSessionTest, ::testing::ValuesIn(sessionNames()),
                         [](const ::testing::TestParamInfo<std::string>& session) { return session.param; });
