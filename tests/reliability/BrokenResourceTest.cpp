// The game with one of its resource files missing, cut short or replaced by noise: it reaches the
// title, plays a run, dies and shows the result, says what is wrong once per problem, and ends with
// status 0 (in the asan build also without a sanitizer report).
//
// Each run gets a folder of its own in the build tree holding the executable (a hard link) beside a
// copy of the build's resources, as an installed game has them, with one file damaged.
#include "GameSession.h"
#include "ProgramRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

enum class Damage { None, Removed, Truncated, Garbage };

const char* nameOf(Damage damage)
{
    switch (damage) {
    case Damage::None:
        return "none";
    case Damage::Removed:
        return "removed";
    case Damage::Truncated:
        return "truncated";
    case Damage::Garbage:
        return "garbage";
    }
    return "?";
}

// Every file the resource generator makes, as the game names it below the resources folder.
std::vector<std::string> generatedResources()
{
    std::vector<std::string> names;
    for (const char* folder : {"images", "particle", "sounds", "fonts"})
        for (const fs::directory_entry& item : fs::directory_iterator(fs::path(GAME_RESOURCES) / folder))
            names.push_back(std::string(folder) + "/" + item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The files without which the round cannot go as planned, and the screen it ends on. A button whose
// picture is missing has no size and cannot be pressed: without the title's atlas or its texture there
// is no start button, and without the pause screen's back-to-the-game picture the only way out of the
// pause is back to the title.
const std::map<std::string, std::string> kRoundStopsWithout = {
    {"images/title_gameimage.plist", "title"},
    {"images/title_gameimage.png", "title"},
    {"images/main_btn_backgame_new.png", "title"},
};

std::string lastScene(const std::string& damagedFile)
{
    const auto stop = kRoundStopsWithout.find(damagedFile);
    return stop != kRoundStopsWithout.end() ? stop->second : "result";
}

// A headless game plays sounds on a silent device that never decodes them: a broken sound goes
// unnoticed there (SoundFileTest decodes them).
bool unnoticedHeadless(const std::string& name, Damage damage)
{
    return name.rfind("sounds/", 0) == 0 && (damage == Damage::Truncated || damage == Damage::Garbage);
}

void damage(const fs::path& file, Damage how)
{
    if (how == Damage::None)
        return;
    if (how == Damage::Removed) {
        fs::remove(file);
        return;
    }
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (how == Damage::Truncated) {
        bytes.resize(bytes.size() / 2);
    } else {
        std::mt19937 noise(uint32_t(bytes.size()));
        for (char& byte : bytes)
            byte = char(noise());
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The run's log lines, comparable between runs: the Android log's time and process ids (padded to
// five places) and the run's own folder taken out.
std::vector<std::string> logLines(const std::string& errors, const std::string& folder)
{
    static const std::regex androidPrefix(R"(^(\S+) [VDIWEF] \d\d-\d\d \d\d:\d\d:\d\d +\d+ +\d+ )");
    std::vector<std::string> lines;
    std::istringstream in(errors);
    for (std::string line; std::getline(in, line);) {
        line = std::regex_replace(line, androidPrefix, "$1 ");
        for (size_t at; (at = line.find(folder)) != std::string::npos;)
            line.replace(at, folder.size(), "<run>");
        lines.push_back(line);
    }
    return lines;
}

struct Played {
    ProgramRun run;
    nlohmann::json summary;
    std::vector<std::string> lines;
};

Played play(const std::string& resource, Damage how)
{
    const TempFolder folder(fs::path(SKANDOR_EXECUTABLE).parent_path() / "reliability-runs");
    const fs::path here(folder.path());
    std::error_code ec;
    fs::create_hard_link(SKANDOR_EXECUTABLE, here / "skandor", ec);
    if (ec)
        fs::copy_file(SKANDOR_EXECUTABLE, here / "skandor");
    fs::copy(GAME_RESOURCES, here / "resources", fs::copy_options::recursive);
    damage(here / "resources" / resource, how);
    Played played;
    played.run = ProgramRun::run(
        GameSession::command((here / "skandor").string(), (here / "data").string(), (here / "summary.json").string()),
        folder.path());
    played.summary = GameSession::summary((here / "summary.json").string());
    played.lines = logLines(played.run.errors, folder.path());
    return played;
}

// What the undamaged game logs on the round, played once per test process.
const std::set<std::string>& usualLines()
{
    static const std::set<std::string> lines = [] {
        const std::vector<std::string> logged = play("", Damage::None).lines;
        return std::set<std::string>(logged.begin(), logged.end());
    }();
    return lines;
}

TEST(BrokenResourceTest, TheUndamagedGamePlaysTheRoundThrough)
{
    const Played played = play("", Damage::None);
    EXPECT_EQ(played.run.status, 0) << played.run.errors;
    EXPECT_EQ(GameSession::sanitizerReport(played.run.errors), "");
    ASSERT_TRUE(played.summary.is_object()) << played.run.errors;
    EXPECT_EQ(played.summary["scene"], "result");
    EXPECT_EQ(played.summary["score"], 2);
}

// A game beside an empty resources folder, started from a folder that holds the resources' files, plays
// without them: only the folders the game documents are searched, not the one it was started from.
TEST(BrokenResourceTest, TheFolderTheGameStartsFromIsNoResourceFolder)
{
    const TempFolder folder(fs::path(SKANDOR_EXECUTABLE).parent_path() / "reliability-runs");
    const fs::path here(folder.path());
    fs::create_directories(here / "game" / "resources");
    std::error_code ec;
    fs::create_hard_link(SKANDOR_EXECUTABLE, here / "game" / "skandor", ec);
    if (ec)
        fs::copy_file(SKANDOR_EXECUTABLE, here / "game" / "skandor");
    fs::copy(GAME_RESOURCES, here, fs::copy_options::recursive);
    const ProgramRun run = ProgramRun::run(
        GameSession::command((here / "game" / "skandor").string(), (here / "data").string(),
                             (here / "summary.json").string()),
        folder.path());
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("title_gameimage.plist not found"), std::string::npos) << run.errors;
}

class BrokenResourceFileTest : public ::testing::TestWithParam<std::string> {};

TEST_P(BrokenResourceFileTest, TheGamePlaysTheRoundThroughAndSaysWhatIsWrongOnce)
{
    const std::string& resource = GetParam();
    const std::string fileName = fs::path(resource).filename().string();
    for (Damage how : {Damage::Removed, Damage::Truncated, Damage::Garbage}) {
        SCOPED_TRACE(resource + " " + nameOf(how));
        const Played played = play(resource, how);
        EXPECT_EQ(played.run.status, 0) << played.run.errors;
        EXPECT_EQ(GameSession::sanitizerReport(played.run.errors), "");
        ASSERT_TRUE(played.summary.is_object()) << played.run.errors;
        EXPECT_EQ(played.summary["scene"], lastScene(resource));

        std::map<std::string, int> news;
        for (const std::string& line : played.lines)
            if (!usualLines().count(line))
                ++news[line];
        bool named = false;
        for (const auto& [line, times] : news) {
            EXPECT_EQ(times, 1) << "said more than once: " << line;
            named = named || line.find(fileName) != std::string::npos;
        }
        if (!unnoticedHeadless(resource, how)) {
            EXPECT_TRUE(named) << "no line names " << fileName << "; the log:\n" << played.run.errors;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachFile, BrokenResourceFileTest, ::testing::ValuesIn(generatedResources()),
                         [](const ::testing::TestParamInfo<std::string>& file) {
                             std::string name = file.param;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

} // namespace
