/*
 * Tests saving and loading of settings against real files: round trips, damaged contents, failed
 * or interrupted writes, and several processes on one file. The store is a singleton, so the
 * fixture points it at a fresh folder for each test. Setters change values in memory and mark them
 * dirty, flush() writes them out, and reset() drops what is in memory so that the next getter
 * reads the file again; a check of the file's contents through the store therefore needs a reset()
 * first. Tests that kill a writer or change its user do so in forked children, and log lines are
 * read from captured stderr.
 */
#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::SettingsStore;
namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep test runs going on at the same time out of each
        // other's folders. A folder left by an earlier process with the same id is removed first.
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
        // Values are dropped before the path changes, so nothing a test left unsaved can be
        // written to another file.
        store()->reset();
        store()->setPath("");
        fs::remove_all(m_dir);
    }
    static SettingsStore* store() { return SettingsStore::getInstance(); }
    // Reads bytes unchanged, so contents can be compared exactly. A file that cannot be opened
    // gives an empty string.
    static std::string read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The temporary stream is closed at the end of the statement, so the text is in the file when
    // this returns. Existing contents are replaced.
    static void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    // Lists the files the store has renamed because it could not use them. Calling rfind() with
    // position 0 looks at the start of the name alone, which makes it a prefix test.
    std::vector<fs::path> movedAside() const
    {
        std::vector<fs::path> found;
        for (const auto& item : fs::directory_iterator(m_dir))
            if (item.path().filename().string().rfind("settings.xml.corrupt-", 0) == 0)
                found.push_back(item.path());
        return found;
    }
    // Lists unfinished writes. The prefix stops before the part of the name that differs between
    // writers, so files of other processes are found too.
    std::vector<fs::path> temporaryFiles() const
    {
        std::vector<fs::path> found;
        for (const auto& item : fs::directory_iterator(m_dir))
            if (item.path().filename().string().rfind("settings.xml.tmp", 0) == 0)
                found.push_back(item.path());
        return found;
    }

    fs::path m_dir;
    std::string m_file;
};

TEST_F(SettingsStoreTest, ValuesReadBackWithTheirTypes)
{
    // Holds what XML would alter if written raw: markup characters, both kinds of quote, and a
    // carriage return, which a parser turns into a plain newline. The trailing spaces would be
    // lost to trimming.
    const std::string name = "階段の王 <&> \"quoted\" 'single'\r\n\ttabbed  ";
    store()->setBoolForKey("sound", true);
    store()->setIntegerForKey("low", INT32_MIN);
    store()->setIntegerForKey("high", INT32_MAX);
    // Neither 0.1 nor 1/3 is exact in binary, so the file needs enough digits (9 for a float, 17
    // for a double) for the equality checks below to hold.
    store()->setFloatForKey("volume", 0.1f);
    store()->setDoubleForKey("third", 1.0 / 3.0);
    store()->setStringForKey("名前", name);
    store()->setStringForKey("blank", " ");
    store()->setStringForKey("empty", "");
    ASSERT_TRUE(store()->flush());
    EXPECT_FALSE(store()->isDirty());
    EXPECT_NE(read(m_file).find("type=\"int\">2147483647</entry>"), std::string::npos);

    // Without this the getters would answer from memory and prove nothing about the file.
    store()->reset();
    EXPECT_TRUE(store()->getBoolForKey("sound", false));
    EXPECT_EQ(store()->getIntegerForKey("low"), INT32_MIN);
    EXPECT_EQ(store()->getIntegerForKey("high"), INT32_MAX);
    EXPECT_EQ(store()->getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(store()->getDoubleForKey("third"), 1.0 / 3.0);
    EXPECT_EQ(store()->getStringForKey("名前"), name);
    // The default differs from the stored value, so a lost entry could not pass for a blank or
    // empty one.
    EXPECT_EQ(store()->getStringForKey("blank", "x"), " ");
    EXPECT_EQ(store()->getStringForKey("empty", "x"), "");

    // Another type, or no entry at all, gives the caller's default.
    EXPECT_EQ(store()->getStringForKey("high", "none"), "none");
    // Numbers are not converted between types: a stored float is no answer for an integer or a
    // double.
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

    // After the reset the store holds no values, and writing that state out would wipe the file.
    // The second reset makes the final check read the file and not memory.
    store()->reset();
    ASSERT_TRUE(store()->flush()) << "a write-out before anything was read keeps what the file holds";
    store()->reset();
    EXPECT_EQ(store()->getIntegerForKey("lives"), 4);
}

TEST_F(SettingsStoreTest, EntriesThisBuildCannotReadAreWrittenBackUnchanged)
{
    // Two kinds of unreadable entry: a type the store does not know, and a known type whose text
    // is no number.
    write(m_file, "<settings><entry key=\"hat\" type=\"colour\">red</entry>"
                  "<entry key=\"lives\" type=\"int\">many</entry></settings>");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(store()->getIntegerForKey("lives", 2), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("\"hat\""), std::string::npos);
    // Changing an unrelated key makes the store dirty, so the flush has to rewrite the file with
    // both unreadable entries in it.
    store()->setBoolForKey("sound", false);
    ASSERT_TRUE(store()->flush());
    const std::string saved = read(m_file);
    EXPECT_NE(saved.find("<entry key=\"hat\" type=\"colour\">red</entry>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<entry key=\"lives\" type=\"int\">many</entry>"), std::string::npos) << saved;
}

TEST_F(SettingsStoreTest, ASaveThatWouldLoseSomethingReadKeepsACopyOfTheFileFirst)
{
    const std::string best = "<entry key=\"best\" type=\"int\">";
    // In the first three cases the loss comes from reading, so setting an unrelated key is enough.
    // In the last two the unreadable entry itself is set: 1e20 is beyond INT32_MAX (2147483647),
    // and the new value would replace that text for good.
    const struct {
        const char* what;
        std::string contents;
        const char* said; // what the line names as lost
        void (*play)(SettingsStore* store);
    } cases[] = {
        {"two entries with one key", "<settings>" + best + "300</entry>" + best + "20</entry></settings>",
         "two entries \"best\"", [](SettingsStore* s) { s->setBoolForKey("sound", true); }},
        {"an entry without a key", "<settings><entry type=\"int\">300</entry></settings>",
         "an entry without a key", [](SettingsStore* s) { s->setBoolForKey("sound", true); }},
        {"an element of another kind", "<settings><record>300</record></settings>", "an element <record>",
         [](SettingsStore* s) { s->setBoolForKey("sound", true); }},
        {"an integer out of range, set", "<settings>" + best + "1e20</entry></settings>", "entry \"best\"",
         [](SettingsStore* s) { s->setIntegerForKey("best", s->getIntegerForKey("best") + 1); }},
        {"a bool of 2, set", "<settings><entry key=\"on\" type=\"bool\">2</entry></settings>", "entry \"on\"",
         [](SettingsStore* s) { s->setBoolForKey("on", !s->getBoolForKey("on")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied for each case because the copies in it are counted below.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        write(m_file, c.contents);
        store()->reset();
        // Runs before the capture starts, so messages from loading the file are not counted among
        // the lines logged by the saves.
        c.play(store());
        ::testing::internal::CaptureStderr();
        ASSERT_TRUE(store()->flush());
        // A second save must not make another copy or log again: by then the file holds what the
        // store wrote, and a new copy would not have the original contents.
        store()->setIntegerForKey("later", 1);
        ASSERT_TRUE(store()->flush());
        const std::string logged = ::testing::internal::GetCapturedStderr();

        std::vector<fs::path> copies;
        for (const auto& item : fs::directory_iterator(m_dir))
            if (item.path().filename().string().rfind("settings.xml.before-", 0) == 0)
                copies.push_back(item.path());
        ASSERT_EQ(copies.size(), 1u) << logged;
        EXPECT_EQ(read(copies[0]), c.contents);
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
        EXPECT_NE(logged.find(c.said), std::string::npos) << logged;
        EXPECT_NE(logged.find("kept the file as it was in " + copies[0].string()), std::string::npos) << logged;
    }

    // An unreadable entry the save writes back unchanged loses nothing: no copy.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    write(m_file, "<settings>" + best + "1e20</entry></settings>");
    store()->reset();
    store()->setBoolForKey("sound", true);
    ASSERT_TRUE(store()->flush());
    // One item in the folder means settings.xml alone, with neither a copy nor a temporary file
    // beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(SettingsStoreTest, KeysAndTypesFromTheFileAreQuotedEscaped)
{
    // The key begins with an escape character, which a terminal would obey if the log printed it
    // raw. It must appear as the four characters \x1b instead.
    write(m_file, "<settings><entry key=\"\x1b[2Jbest\" type=\"int\x07\">x</entry></settings>");
    ::testing::internal::CaptureStderr();
    // Called to make the store load the file and log; the result does not matter.
    store()->getIntegerForKey("best");
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("entry \"\\x1b[2Jbest\" (int\\x07)"), std::string::npos) << logged;
    EXPECT_EQ(logged.find('\x1b'), std::string::npos);
}

TEST_F(SettingsStoreTest, AFileFarLargerThanTheGamesIsMovedAsideUnread)
{
    std::string large = "<settings><entry key=\"best\" type=\"int\">300</entry>";
    // 2 << 20 is 2097152 spaces, about twice the limit. The document is otherwise well formed, so
    // a default of 7 instead of the stored 300 can be put down to size alone.
    large += std::string(2 << 20, ' ') + "</settings>";
    write(m_file, large);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(store()->getIntegerForKey("best", 7), 7);
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("larger than 1 MB"), std::string::npos) << logged;
    const std::vector<fs::path> aside = movedAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::file_size(aside[0]), large.size());
}

TEST_F(SettingsStoreTest, ABrokenFileIsMovedAsideAndTheStoreStartsFromDefaults)
{
    // The noise is built with an explicit length of 12 because its first byte is zero, where a
    // plain C string would end. The plist case is well-formed XML and fails on its root element.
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
        // Files moved aside by earlier cases go first, since exactly one is expected per case.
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
        // The space after the path matters: the moved file's name begins with the same path, so a
        // search without it would match that name too.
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
    // The child inherits the store with its path and values. It leaves through _exit(), so it
    // never runs the rest of the test program, and an exit with 0 means the limit did not stop it.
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
    const std::vector<fs::path> left = temporaryFiles();
    ASSERT_EQ(left.size(), 1u);
    // Exactly the limit: the kernel let 4096 bytes through and stopped the write that would have
    // gone beyond.
    EXPECT_EQ(fs::file_size(left[0]), 4096u) << "the child died while writing";

    // The parent still has the old values in memory, so they are dropped to show that the file
    // itself survived.
    store()->reset();
    EXPECT_EQ(store()->getStringForKey("name"), "old");
    EXPECT_EQ(store()->getIntegerForKey("lives"), 3);
    store()->setIntegerForKey("lives", 2);
    EXPECT_TRUE(store()->flush()) << "a stale temporary file does not block the next write";
    EXPECT_TRUE(temporaryFiles().empty()) << "the next save clears what a dead writer left";
}

TEST_F(SettingsStoreTest, AFailedWriteSaysSoAndKeepsTheChanges)
{
    store()->setIntegerForKey("lives", 3);
    ASSERT_TRUE(store()->flush());

    // A full disk: the temporary file cannot grow past 4 KB (the captured log line still fits).
    store()->setIntegerForKey("lives", 1);
    store()->setStringForKey("story", std::string(64 * 1024, 'x'));
    rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // By default the signal would end the test process. Ignored, it lets the write fail with an
    // error that flush() can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Just the soft limit is lowered. An ordinary process may raise that again up to the hard
    // limit, but could not undo a lowered hard limit.
    const rlimit tiny {4096, saved.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    ::testing::internal::CaptureStderr();
    // The result is kept and checked after limit and signal handler are restored, so a failing
    // expectation can print without being cut off.
    const bool flushed = store()->flush();
    const std::string logged = ::testing::internal::GetCapturedStderr();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(flushed);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    EXPECT_NE(logged.find(m_file + ".tmp-"), std::string::npos) << logged;
    EXPECT_TRUE(store()->isDirty());
    EXPECT_NE(read(m_file).find(">3</entry>"), std::string::npos);
    EXPECT_TRUE(temporaryFiles().empty()) << "a failed save removes its temporary file";

    // With the limit gone the same pending changes are written, without being set again.
    store()->flushIfDirty();
    EXPECT_FALSE(store()->isDirty());
    EXPECT_NE(read(m_file).find(">1</entry>"), std::string::npos);
}

// Two games on one data folder, each saving its own value over and over.
class TwoWriters {
public:
    // Forks both writers and returns once each has been through its first flush, which they report
    // with one byte through a pipe. If the pipe cannot be made, no child is started and started()
    // stays false.
    explicit TwoWriters(const std::string& file)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        for (int i = 0; i < 2; ++i) {
            m_pids[i] = ::fork();
            if (m_pids[i] == 0) {
                ::close(ready[0]);
                // The child has a copy of the parent's store, so inherited values are dropped
                // before it begins its own saves.
                store()->reset();
                store()->setPath(file);
                // With m_saves at 0 the second condition holds for good, and the loop runs until
                // the process is killed or a save fails.
                for (int n = 0; n < m_saves || m_saves == 0; ++n) {
                    store()->setStringForKey("writer", "writer " + std::to_string(i) + " save " + std::to_string(n));
                    store()->setIntegerForKey("count", n);
                    const bool saved = store()->flush();
                    // The byte is sent after the first flush, not before, so the parent can count
                    // on that save being over. Exit codes 3 (a save failed) and 4 (the pipe
                    // failed) both make wait(false) return false.
                    if (n == 0 && ::write(ready[1], "x", 1) != 1)
                        ::_exit(4);
                    if (!saved)
                        ::_exit(3);
                }
                ::_exit(0);
            }
        }
        ::close(ready[1]);
        // Both have saved once: from here on they are in the middle of saves most of the time.
        char byte;
        int count = 0;
        // The parent has closed its own writing end, so once no child holds one either, read()
        // returns 0 instead of blocking and the count stays below 2.
        while (count < 2 && ::read(ready[0], &byte, 1) == 1)
            ++count;
        m_started = count == 2;
        ::close(ready[0]);
    }

    // Saves per writer before it ends; 0 for writers that save until killed.
    static void setSaves(int saves) { m_saves = saves; }
    bool started() const { return m_started; }
    // WNOWAIT leaves an ended child to be collected by wait(), and WNOHANG makes the call return
    // at once. A child still at work is reported as success with si_pid 0, which is why the
    // structure is zeroed first.
    bool running() const
    {
        for (pid_t pid : m_pids) {
            siginfo_t info {};
            if (::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0)
                return true;
        }
        return false;
    }
    // SIGKILL cannot be caught, so a writer stops wherever it is, possibly halfway through a save.
    // The ended processes still have to be collected with wait().
    void kill() const
    {
        for (pid_t pid : m_pids)
            ::kill(pid, SIGKILL);
    }
    // True when both ended as expected: by their own end, or killed.
    bool wait(bool killed) const
    {
        bool ok = true;
        for (pid_t pid : m_pids) {
            int status = 0;
            // waitpid() stands before the && so that it runs for the second child even when the
            // first one failed; otherwise that child would never be collected.
            ok = ::waitpid(pid, &status, 0) == pid && ok;
            ok = ok && (killed ? WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL
                               : WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        return ok;
    }

private:
    static SettingsStore* store() { return SettingsStore::getInstance(); }
    static inline int m_saves = 0;
    pid_t m_pids[2] = {-1, -1};
    bool m_started = false;
};

TEST_F(SettingsStoreTest, TwoGamesSavingAtOnceNeverLeaveATornFile)
{
    TwoWriters::setSaves(300);
    TwoWriters writers(m_file);
    // From here on the file exists, so an empty value read below can only come from a failed read,
    // not from a save that has yet to happen.
    ASSERT_TRUE(writers.started());
    int reads = 0;
    // The body runs before the check, so the file is read at least once even if both writers have
    // already finished their 300 saves.
    do {
        store()->reset(); // read the file afresh, as a third game starting now would
        const std::string value = store()->getStringForKey("writer");
        ASSERT_EQ(value.rfind("writer ", 0), 0u) << "read " << reads << ": \"" << value << "\"";
        ASSERT_TRUE(movedAside().empty()) << "read " << reads << " found a broken file";
        ++reads;
    } while (writers.running());
    EXPECT_TRUE(writers.wait(false));
    EXPECT_TRUE(temporaryFiles().empty());
}

TEST_F(SettingsStoreTest, KillingTwoGamesMidSaveLeavesAReadableFile)
{
    // This value lacks the "writer " prefix tested below, so it cannot be mistaken for a writer's
    // save.
    store()->setStringForKey("writer", "before");
    ASSERT_TRUE(store()->flush());
    TwoWriters::setSaves(0);
    for (int round = 0; round < 150; ++round) {
        TwoWriters writers(m_file);
        ASSERT_TRUE(writers.started());
        writers.kill();
        // Both children must be gone before the file is read, or a save still under way could
        // change the result.
        ASSERT_TRUE(writers.wait(true));
        store()->reset();
        const std::string value = store()->getStringForKey("writer");
        ASSERT_EQ(value.rfind("writer ", 0), 0u) << "round " << round << ": \"" << value << "\"";
        ASSERT_TRUE(movedAside().empty()) << "round " << round;
    }
    // Killed writers could not clean up after themselves; one ordinary save afterwards has to
    // remove what they left.
    store()->setStringForKey("writer", "after");
    ASSERT_TRUE(store()->flush());
    EXPECT_TRUE(temporaryFiles().empty()) << "the dead writers' temporary files are cleared";
}

TEST_F(SettingsStoreTest, ALinkedFileIsWrittenThroughToItsTarget)
{
    // The first target exists and holds 4, so 5 is expected in it. The second does not exist: the
    // link dangles, reading gives the default 0, and the save must create the target with 1.
    for (const char* target : {"synced/settings.xml", "synced/not-yet.xml"}) {
        SCOPED_TRACE(target);
        // Removes the link itself and not the file it points to.
        fs::remove(m_file);
        fs::create_directories(m_dir / "synced");
        if (std::string(target) == "synced/settings.xml")
            write(m_dir / target, "<settings><entry key=\"lives\" type=\"int\">4</entry></settings>");
        // A relative target is resolved from the link's own folder, which makes it the same file
        // as m_dir / target.
        fs::create_symlink(target, m_file);
        store()->reset();
        const int lives = store()->getIntegerForKey("lives", 0);
        store()->setIntegerForKey("lives", lives + 1);
        ASSERT_TRUE(store()->flush());
        EXPECT_TRUE(fs::is_symlink(m_file)) << "the link stays";
        EXPECT_NE(read(m_dir / target).find(">" + std::to_string(lives + 1) + "</entry>"), std::string::npos);
        EXPECT_TRUE(temporaryFiles().empty());
    }
}

TEST_F(SettingsStoreTest, WhatIsNoRegularFileIsLeftAsItIs)
{
    const struct {
        const char* what;
        void (*make)(const std::string& path);
    } cases[] = {
        {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
        {"a folder", [](const std::string& path) { fs::create_directories(path + "/inside"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_file);
        c.make(m_file);
        // Noted before the store touches the path, to show afterwards that it was neither replaced
        // nor moved.
        const fs::file_type type = fs::symlink_status(m_file).type();
        store()->reset();

        ::testing::internal::CaptureStderr();
        // Opening a pipe for reading normally blocks until someone opens it for writing, and
        // nobody does here, so a plain open would hang the test.
        EXPECT_EQ(store()->getIntegerForKey("lives", 7), 7) << "no waiting for a pipe's writer";
        store()->setIntegerForKey("lives", 5);
        EXPECT_FALSE(store()->flush());
        const std::string logged = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find(m_file + " cannot be read"), std::string::npos) << logged;
        EXPECT_NE(logged.find("left it as it is"), std::string::npos) << logged;
        EXPECT_EQ(fs::symlink_status(m_file).type(), type);
        EXPECT_TRUE(movedAside().empty());
        EXPECT_EQ(store()->getIntegerForKey("lives"), 5) << "the game plays on with what was set";

        // A round saves five times or so: the refusal is said once.
        ::testing::internal::CaptureStderr();
        for (int save = 0; save < 5; ++save) {
            // Each save sets a value before flushing, so the refusal is tried on pending changes
            // and not on an idle store.
            store()->setIntegerForKey("lives", save);
            EXPECT_FALSE(store()->flush());
        }
        const std::string again = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(again, "") << "said once already";
    }
}

TEST_F(SettingsStoreTest, AFileThePlayerMayNotReadStaysWhereItIs)
{
    const std::string saved = "<settings><entry key=\"lives\" type=\"int\">4</entry></settings>";
    write(m_file, saved);
    ::chmod(m_file.c_str(), 0);
    // Renaming a file takes rights on its folder, not on the file, so the store would be able to
    // move this one aside. The test shows that it does not.
    fs::permissions(m_dir, fs::perms::all); // only the file's own permission stands in the way
    // Root reads anything: the check runs as an ordinary user in a child.
    ::testing::internal::CaptureStderr();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A root process has to give up its rights before it touches the store, or the closed
        // permissions would not hold it back.
        if (::geteuid() == 0 && ::setuid(65534) != 0)
            ::_exit(10);
        store()->reset();
        // Each failed check sets its own bit, so the exit code can tell several at once: 2 and 4
        // together give 6.
        int failed = 0;
        failed |= store()->getIntegerForKey("lives", 7) != 7 ? 1 : 0;
        store()->setIntegerForKey("lives", 5);
        failed |= store()->flush() ? 2 : 0;
        failed |= store()->getIntegerForKey("lives") != 5 ? 4 : 0;
        ::_exit(failed);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child inherited the redirected stderr, so its log lines arrive in the parent's capture.
    const std::string logged = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not the default, 2: wrote over it, 4: lost the change, 10: no user";
    EXPECT_NE(logged.find(m_file + " cannot be read (Permission denied); left it as it is"), std::string::npos)
        << logged;
    ::chmod(m_file.c_str(), 0644);
    // Readable again at this point, so the contents can be compared with what was written at the
    // start.
    EXPECT_EQ(read(m_file), saved);
    EXPECT_TRUE(movedAside().empty());
}

TEST_F(SettingsStoreTest, TheDefaultFileLivesInTheDataHome)
{
    // The values are copied into strings because setenv() may invalidate the pointers getenv()
    // returned.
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
    // The path follows the changed environment without another setPath(), so it is worked out when
    // asked for and not fixed at the first call.
    EXPECT_EQ(store()->getPath(), (m_dir / "home/.local/share/skandor/settings.xml").string());

    // An empty copy stands for a variable that was not set, so it is removed again instead of
    // being set to nothing.
    savedXdg.empty() ? ::unsetenv("XDG_DATA_HOME") : ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    ::setenv("HOME", savedHome.c_str(), 1);
}
