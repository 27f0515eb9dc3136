#include "GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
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

// What a session's name promises, each promise checked on the summary of its last frame or, where the
// promise is about the way there, of a frame on the way. An update that changes how the game plays must
// still keep these, or the session is re-recorded or renamed: the story is part of what the test checks.
struct Promise {
    const char* what;
    unsigned atFrame; // 0: the session's last frame
    std::function<bool(const json& summary)> holds;
};

bool shows(const json& node, const std::string& type)
{
    if (node.is_object() && node.value("type", "") == type)
        return true;
    if (node.is_object() && node.contains("children"))
        for (const json& child : node["children"])
            if (shows(child, type))
                return true;
    return false;
}

Promise runEnds(size_t run, const char* death, const char* what)
{
    return {what, 0, [=](const json& s) { return s["runs"].size() > run && s["runs"][run]["death"] == death; }};
}

Promise endsOn(const char* scene, const char* what)
{
    return {what, 0, [=](const json& s) { return s["scene"] == scene; }};
}

Promise pausedAt(unsigned frame, const char* what)
{
    return {what, frame, [](const json& s) { return s["scene"] == "game" && shows(s["tree"], "PauseLayer"); }};
}

const std::map<std::string, std::vector<Promise>> kStories = {
    {"enemy_death_and_retry",
     {runEnds(0, "enemy", "the first run ends caught by an enemy"),
      {"then a retry: one run ended and a new one under way at the end", 0,
       [](const json& s) { return s["runs"].size() == 1 && s["scene"] == "game"; }}}},
    {"ninety_seven_floors",
     {{"the run climbs ninety-seven floors", 0,
       [](const json& s) { return s["runs"].size() == 1 && s["runs"][0]["score"] == 97; }},
      endsOn("result", "and ends on its result screen")}},
    {"pause_and_background",
     {pausedAt(530, "leaving for the background pauses the run"),
      pausedAt(815, "the pause button pauses it"),
      {"and the run goes on to the end, never caught", 0,
       [](const json& s) { return s["runs"].empty() && s["scene"] == "game"; }}}},
    {"spike_death",
     {runEnds(0, "spike", "the run ends on the spikes"), endsOn("title", "and the session ends on the title")}},
};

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

    // The promises of this session that `last` (its last frame's summary) or a replay stopped on the
    // way does not keep, one to a line; empty when the session keeps its word.
    std::string brokenPromises(const json& last)
    {
        const auto story = kStories.find(GetParam());
        if (story == kStories.end())
            return "no story: say in kStories what the session's name promises\n";
        std::string broken;
        for (const Promise& promise : story->second) {
            json summary = last;
            if (promise.atFrame > 0) {
                const fs::path replay = kSessions / (GetParam() + ".replay");
                GameRun onTheWay({"--replay", replay.string(), "--frames", std::to_string(promise.atFrame)},
                                 m_scratch / ("frame-" + std::to_string(promise.atFrame)));
                onTheWay.wait();
                summary = onTheWay.summary();
            }
            if (summary.is_object() && promise.holds(summary))
                continue;
            broken += std::string("  ") + promise.what +
                      (promise.atFrame > 0 ? " (at frame " + std::to_string(promise.atFrame) + ")" : "") + ": not so";
            if (summary.is_object())
                broken += ": it shows the " + summary["scene"].dump() + " screen, score " + summary["score"].dump() +
                          ", runs ended " + summary["runs"].dump();
            broken += "\n";
        }
        return broken;
    }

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
    EXPECT_NE(one["scene"], "unknown") << "the session ends on a screen the game does not name: add it to "
                                          "ScreenKind (Classes/Screens/Screen.h)";

    if (const char* update = std::getenv("SKANDOR_UPDATE_REPLAYS"); update && std::string(update) == "1") {
        const std::string broken = brokenPromises(one);
        ASSERT_EQ(broken, "") << GetParam() << " no longer tells the story its name promises, so its summary is "
                              << "not rewritten: record the session again or rename it.\n"
                              << broken << checkedText(one);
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

// Each session keeps the word its name gives: the floors it reaches, a pause, how its runs end.
TEST_P(RecordedSessionTest, KeepsTheStoryItsNameTells)
{
    GameRun run({"--replay", (kSessions / (GetParam() + ".replay")).string()}, m_scratch / "run");
    ASSERT_EQ(run.wait(), 0) << run.errors();
    const std::string broken = brokenPromises(run.summary());
    EXPECT_EQ(broken, "") << GetParam() << " does not do what its name says:\n" << broken;
}

INSTANTIATE_TEST_SUITE_P(Sessions, RecordedSessionTest, ::testing::ValuesIn(sessionNames()),
                         [](const ::testing::TestParamInfo<std::string>& session) { return session.param; });
