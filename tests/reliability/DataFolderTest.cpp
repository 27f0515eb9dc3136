// The game on a data folder it cannot write to, a full disk or a read-only folder: it says so once,
// plays the round on with the scores it has in memory, and the player's file stays as it was.
#include "GameSession.h"
#include "ProgramRun.h"
#include "TempFolder.h"

#include "engine/storage/SettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

std::string contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct SealedFolder {
    const char* mode;   // as sealed_folder takes it
    const char* reason; // what the failed save says
};

void PrintTo(const SealedFolder& sealed, std::ostream* out)
{
    *out << sealed.mode;
}

class DataFolderTest : public ::testing::TestWithParam<SealedFolder> {};

TEST_P(DataFolderTest, TheGamePlaysOnWithWhatItHasInMemoryAndTheOldFileStays)
{
    const TempFolder temp(fs::temp_directory_path());
    const std::string data = temp.path() + "/data", after = temp.path() + "/after";
    const std::string summary = temp.path() + "/summary.json";
    fs::create_directory(data);
    // What an earlier session saved: a best score of one floor.
    engine::SettingsStore& store = *engine::SettingsStore::getInstance();
    store.setPath(data + "/settings.xml");
    store.setIntegerForKey("Quendril_BestScore_Point_1", 1);
    ASSERT_TRUE(store.flush());
    store.reset();
    store.setPath("");
    const std::string saved = contents(data + "/settings.xml");

    std::vector<std::string> command = {SEALED_FOLDER, GetParam().mode, data, after};
    for (const std::string& word : GameSession::command(SKANDOR_EXECUTABLE, data, summary))
        command.push_back(word);
    const ProgramRun run = ProgramRun::run(command, temp.path());
    if (run.status == 77)
        GTEST_SKIP() << run.errors;

    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(GameSession::sanitizerReport(run.errors), "");
    // Each new record and switch is saved as it changes, and each save fails alike: said once.
    size_t said = 0;
    for (size_t at = run.errors.find("settings not saved"); at != std::string::npos;
         at = run.errors.find("settings not saved", at + 1))
        ++said;
    EXPECT_EQ(said, 1u) << run.errors;
    EXPECT_THAT(run.errors, HasSubstr(GetParam().reason));
    // The new record of two floors is in the ranking the game shows, above the saved one.
    const nlohmann::json shown = GameSession::summary(summary);
    ASSERT_TRUE(shown.is_object()) << run.errors;
    EXPECT_EQ(shown["scene"], "result");
    EXPECT_EQ(shown["best_normal"], nlohmann::json({2, 1, 0}));
    // Nothing but the old file, byte for byte: no partial save left behind either.
    std::vector<std::string> left;
    for (const fs::directory_entry& item : fs::directory_iterator(after))
        left.push_back(item.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"settings.xml"});
    EXPECT_EQ(contents(after + "/settings.xml"), saved);
}

INSTANTIATE_TEST_SUITE_P(Sealed, DataFolderTest,
                         ::testing::Values(SealedFolder{"full", "No space left on device"},
                                           SealedFolder{"read-only", "Read-only file system"}),
                         [](const ::testing::TestParamInfo<SealedFolder>& sealed) {
                             return std::string(sealed.param.mode) == "full" ? "FullDisk" : "ReadOnlyFolder";
                         });

} // namespace
