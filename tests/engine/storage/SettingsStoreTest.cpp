#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::SettingsStore;
namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path()
            / ("skandor_settings_" + std::to_string(::getpid()) + "_"
               + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_file = (m_dir / "settings.xml").string();
        store()->reset();
        store()->setPath(m_file);
    }
    void TearDown() override
    {
        store()->reset();
        store()->setPath("");
        fs::remove_all(m_dir);
    }
    static SettingsStore* store() { return SettingsStore::getInstance(); }
    static std::string read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::vector<fs::path> movedAside() const
    {
        std::vector<fs::path> found;
        for (const auto& item : fs::directory_iterator(m_dir))
            if (item.path().filename().string().rfind("settings.xml.corrupt-", 0) == 0)
                found.push_back(item.path());
        return found;
    }

    fs::path m_dir;
    std::string m_file;
};

TEST_F(SettingsStoreTest, ValuesReadBackWithTheirTypes)
{
    const std::string name = "階段の王 <&> \"quoted\" 'single'\r\n\ttabbed  ";
    store()->setBoolForKey("sound", true);
    store()->setIntegerForKey("low", INT32_MIN);
    store()->setIntegerForKey("high", INT32_MAX);
    store()->setFloatForKey("volume", 0.1f);
    store()->setDoubleForKey("third", 1.0 / 3.0);
    store()->setStringForKey("名前", name);
    store()->setStringForKey("blank", " ");
    store()->setStringForKey("empty", "");
    ASSERT_TRUE(store()->flush());
    EXPECT_FALSE(store()->isDirty());
    EXPECT_NE(read(m_file).find("type=\"int\">2147483647</entry>"), std::string::npos);

    store()->reset();
    EXPECT_TRUE(store()->getBoolForKey("sound", false));
    EXPECT_EQ(store()->getIntegerForKey("low"), INT32_MIN);
    EXPECT_EQ(store()->getIntegerForKey("high"), INT32_MAX);
    EXPECT_EQ(store()->getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(store()->getDoubleForKey("third"), 1.0 / 3.0);
    EXPECT_EQ(store()->getStringForKey("名前"), name);
    EXPECT_EQ(store()->getStringForKey("blank", "x"), " ");
    EXPECT_EQ(store()->getStringForKey("empty", "x"), "");

    // Another type, or no entry at all, gives the caller's default.
    EXPECT_EQ(store()->getStringForKey("high", "none"), "none");
    EXPECT_EQ(store()->getIntegerForKey("volume", 5), 5);
    EXPECT_EQ(store()->getDoubleForKey("volume", 2.5), 2.5);
    EXPECT_FALSE(store()->getBoolForKey("high", false));
    EXPECT_EQ(store()->getIntegerForKey("missing", -1), -1);
    EXPECT_FALSE(store()->isDirty());
}

TEST_F(SettingsStoreTest, PendingChangesWaitForAWriteOut)
{
    store()->setIntegerForKey("lives", 3);
    ASSERT_TRUE(store()->flush());
    store()->setIntegerForKey("lives", 3);
    EXPECT_FALSE(store()->isDirty()) << "setting the same value changes nothing";

    store()->setIntegerForKey("lives", 4);
    EXPECT_TRUE(store()->isDirty());
    EXPECT_NE(read(m_file).find(">3</entry>"), std::string::npos) << "nothing written before the write-out";
    store()->flushIfDirty();
    EXPECT_FALSE(store()->isDirty());

    store()->reset();
    ASSERT_TRUE(store()->flush()) << "a write-out before anything was read keeps what the file holds";
    store()->reset();
    EXPECT_EQ(store()->getIntegerForKey("lives"), 4);
}

TEST_F(SettingsStoreTest, EntriesThisBuildCannotReadAreWrittenBackUnchanged)
{
    write(m_file, "<settings><entry key=\"hat\" type=\"colour\">red</entry>"
                  "<entry key=\"lives\" type=\"int\">many</entry></settings>");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(store()->getIntegerForKey("lives", 2), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("\"hat\""), std::string::npos);
    store()->setBoolForKey("sound", false);
    ASSERT_TRUE(store()->flush());
    const std::string saved = read(m_file);
    EXPECT_NE(saved.find("<entry key=\"hat\" type=\"colour\">red</entry>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<entry key=\"lives\" type=\"int\">many</entry>"), std::string::npos) << saved;
}

TEST_F(SettingsStoreTest, ABrokenFileIsMovedAsideAndTheStoreStartsFromDefaults)
{
    const struct {
        const char* what;
        std::string contents;
    } cases[] = {
        {"binary noise", std::string("\x00\xff\xfe settings", 12)},
        {"cut off mid-entry", "<?xml version=\"1.0\"?><settings><entry key=\"lives\" type=\"int\">4"},
        {"another document", "<plist><entry key=\"lives\" type=\"int\">4</entry></plist>"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const fs::path& old : movedAside())
            fs::remove(old);
        write(m_file, c.contents);
        store()->reset();

        ::testing::internal::CaptureStderr();
        EXPECT_EQ(store()->getIntegerForKey("lives", 7), 7);
        const std::string logged = ::testing::internal::GetCapturedStderr();

        const std::vector<fs::path> aside = movedAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(read(aside[0]), c.contents);
        EXPECT_FALSE(fs::exists(m_file));
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
        EXPECT_NE(logged.find(m_file + " "), std::string::npos) << logged;
        EXPECT_NE(logged.find(aside[0].string()), std::string::npos) << logged;

        store()->setIntegerForKey("lives", 5);
        ASSERT_TRUE(store()->flush());
        EXPECT_EQ(read(aside[0]), c.contents) << "the moved file is never written over";
    }
}

TEST_F(SettingsStoreTest, AWriterKilledHalfWayLeavesTheOldFileReadable)
{
    store()->setStringForKey("name", "old");
    store()->setIntegerForKey("lives", 3);
    ASSERT_TRUE(store()->flush());

    // The kernel stops the child with SIGXFSZ once its temporary file reaches the size limit.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        store()->setStringForKey("name", std::string(256 * 1024, 'x'));
        const rlimit limit {4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        store()->flush();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
    EXPECT_EQ(fs::file_size(m_file + ".tmp"), 4096u) << "the child died while writing";

    store()->reset();
    EXPECT_EQ(store()->getStringForKey("name"), "old");
    EXPECT_EQ(store()->getIntegerForKey("lives"), 3);
    store()->setIntegerForKey("lives", 2);
    EXPECT_TRUE(store()->flush()) << "a stale temporary file does not block the next write";
}

TEST_F(SettingsStoreTest, AFailedWriteSaysSoAndKeepsTheChanges)
{
    store()->setIntegerForKey("lives", 3);
    ASSERT_TRUE(store()->flush());
    fs::create_directories(m_file + ".tmp/blocked"); // the temporary file cannot be created

    store()->setIntegerForKey("lives", 1);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store()->flush());
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    EXPECT_NE(logged.find(m_file + ".tmp"), std::string::npos) << logged;
    EXPECT_TRUE(store()->isDirty());
    EXPECT_NE(read(m_file).find(">3</entry>"), std::string::npos);

    fs::remove_all(m_file + ".tmp");
    store()->flushIfDirty();
    EXPECT_FALSE(store()->isDirty());
    EXPECT_NE(read(m_file).find(">1</entry>"), std::string::npos);
}

TEST_F(SettingsStoreTest, TheDefaultFileLivesInTheDataHome)
{
    const std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_DATA_HOME", (m_dir / "data").c_str(), 1);
    store()->setPath("");
    EXPECT_EQ(store()->getPath(), (m_dir / "data/skandor/settings.xml").string());
    store()->setBoolForKey("sound", true);
    EXPECT_TRUE(store()->flush()) << "missing folders are created";
    EXPECT_TRUE(fs::exists(m_dir / "data/skandor/settings.xml"));

    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", (m_dir / "home").c_str(), 1);
    EXPECT_EQ(store()->getPath(), (m_dir / "home/.local/share/skandor/settings.xml").string());

    savedXdg.empty() ? ::unsetenv("XDG_DATA_HOME") : ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    ::setenv("HOME", savedHome.c_str(), 1);
}
