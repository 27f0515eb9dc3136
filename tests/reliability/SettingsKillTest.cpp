// The player's settings survive a game killed at any moment of a save: a writer process saves in a
// loop and is killed with SIGKILL at random moments, alone and two at once on one folder. After every
// kill the file reads back whole, as the last save a writer finished or the one it was making.
//
// SKANDOR_RELIABILITY_KILLS sets the kills per test (default 300); SKANDOR_RELIABILITY_SEED the
// random moments (default 13).
#include "TempFolder.h"
#include "WriterSave.h"

#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <spawn.h>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

unsigned fromEnvironment(const char* name, unsigned fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? unsigned(std::strtoul(text, nullptr, 10)) : fallback;
}

// One settings_writer process and what it reported.
class Writer {
public:
    Writer(const std::string& file, std::string name)
        : m_name(std::move(name))
    {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
        std::vector<char*> argv = {const_cast<char*>(SETTINGS_WRITER), const_cast<char*>(file.c_str()),
                                   m_name.data(), nullptr};
        if (posix_spawn(&m_pid, SETTINGS_WRITER, &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        m_out = pipeEnds[0];
    }
    ~Writer()
    {
        kill();
        if (m_out >= 0)
            ::close(m_out);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool started() const { return m_pid > 0 && m_out >= 0; }
    const std::string& name() const { return m_name; }

    // Waits until it has reported the number it starts from and `saves` finished saves; false if it
    // ended first.
    bool waitForSaves(size_t saves)
    {
        while (m_reports.size() < saves + 1)
            if (!readReport())
                return false;
        return true;
    }

    // SIGKILL, then whatever it reported before it died.
    void kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        while (::waitpid(m_pid, &m_status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
        while (readReport()) {
        }
    }

    // Whether it ended by the kill (and not by failing on its own, which has its own message).
    bool killed() const { return WIFSIGNALED(m_status) && WTERMSIG(m_status) == SIGKILL; }
    bool reportedStart() const { return !m_reports.empty(); }
    uint32_t startSave() const { return m_reports.front(); }
    uint32_t lastSave() const { return m_reports.back(); }

private:
    bool readReport()
    {
        uint32_t save = 0;
        size_t got = 0;
        while (got < sizeof save) {
            const ssize_t n = ::read(m_out, reinterpret_cast<char*>(&save) + got, sizeof save - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            got += size_t(n);
        }
        m_reports.push_back(save);
        return true;
    }

    std::string m_name;
    pid_t m_pid = -1;
    int m_out = -1;
    int m_status = 0;
    std::vector<uint32_t> m_reports;
};

class SettingsKillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = m_folder.path() + "/settings.xml";
        store().reset(); // nothing pending goes to the file the store had before
        store().setPath(m_file);
        m_before = WriterSave{"start", 0};
        m_before.putInto(store());
        ASSERT_TRUE(store().flush());
        store().reset();
        std::cout << "kills: " << m_kills << ", seed: " << m_seed << '\n';
    }
    void TearDown() override
    {
        store().reset();
        store().setPath("");
    }

    SettingsStore& store() { return *SettingsStore::getInstance(); }

    // One round: the writers start; once each has finished a random number of saves (none to three),
    // they are killed one after the other, in random order, each a random part of a save later.
    void killRound(int round, int writers)
    {
        std::vector<std::unique_ptr<Writer>> running;
        for (int w = 0; w < writers; ++w) {
            running.push_back(std::make_unique<Writer>(m_file, "r" + std::to_string(round) + "w" + std::to_string(w)));
            ASSERT_TRUE(running.back()->started());
        }
        for (const std::unique_ptr<Writer>& writer : running)
            ASSERT_TRUE(writer->waitForSaves(std::uniform_int_distribution<size_t>(0, 3)(m_random)))
                << writer->name() << " stopped by itself";
        std::vector<Writer*> order;
        for (const std::unique_ptr<Writer>& writer : running)
            order.push_back(writer.get());
        std::shuffle(order.begin(), order.end(), m_random);
        for (Writer* writer : order) {
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 2500)(m_random)));
            writer->kill();
            ASSERT_TRUE(writer->killed()) << writer->name() << " failed before it was killed";
        }
        expectOneWholeSave(running);
    }

    // The file is there, whole, and holds the last save one of the writers finished or the one it was
    // making when it was killed; or, when none of them finished one, the save from before the round.
    void expectOneWholeSave(const std::vector<std::unique_ptr<Writer>>& writers)
    {
        for (const fs::directory_entry& item : fs::directory_iterator(m_folder.path())) {
            const std::string name = item.path().filename().string();
            ASSERT_EQ(name.find(".corrupt-"), std::string::npos) << "the store found a torn file and moved it aside";
            if (name.find(".tmp-") != std::string::npos)
                ++m_killsDuringAWrite; // a temporary file not yet renamed: the kill came in the middle
        }
        store().reset();
        store().setPath(m_file);
        const std::optional<WriterSave> found = WriterSave::readFrom(store());
        ASSERT_TRUE(found) << "the file is missing, empty or torn";
        for (const std::unique_ptr<Writer>& writer : writers) {
            if (writer->name() != found->writer)
                continue;
            ASSERT_TRUE(writer->reportedStart());
            EXPECT_GT(found->save, writer->startSave()) << found->writer;
            EXPECT_TRUE(found->save == writer->lastSave() || found->save == writer->lastSave() + 1)
                << found->writer << " left save " << found->save << " after finishing save " << writer->lastSave();
            m_before = *found;
            return;
        }
        EXPECT_EQ(*found, m_before) << "a save no writer of this round made: " << found->writer;
        for (const std::unique_ptr<Writer>& writer : writers) {
            if (writer->reportedStart()) {
                EXPECT_EQ(writer->lastSave(), writer->startSave()) << writer->name() << "'s saves were lost";
            }
        }
    }

    // Once a save completes after the kills, no writer's temporary file is left behind.
    void expectNoTemporaryFilesAfterTheNextSave()
    {
        store().reset();
        store().setPath(m_file);
        WriterSave{"after", m_before.save + 1}.putInto(store());
        ASSERT_TRUE(store().flush());
        for (const fs::directory_entry& item : fs::directory_iterator(m_folder.path())) {
            EXPECT_EQ(item.path().filename(), "settings.xml");
        }
        std::cout << "kills in the middle of writing a save: " << m_killsDuringAWrite << '\n';
    }

    TempFolder m_folder{fs::temp_directory_path()};
    std::string m_file;
    WriterSave m_before;
    unsigned m_killsDuringAWrite = 0;
    const unsigned m_kills = fromEnvironment("SKANDOR_RELIABILITY_KILLS", 300);
    const unsigned m_seed = fromEnvironment("SKANDOR_RELIABILITY_SEED", 13);
    std::mt19937 m_random{m_seed};
};

TEST_F(SettingsKillTest, AWriterKilledAtRandomMomentsLeavesItsLastSaveOrTheOneItWasMaking)
{
    for (unsigned round = 0; round < m_kills && !HasFatalFailure(); ++round)
        killRound(int(round), 1);
    expectNoTemporaryFilesAfterTheNextSave();
}

TEST_F(SettingsKillTest, TwoWritersOnOneFolderKilledAtRandomMomentsLeaveOneWholeSave)
{
    for (unsigned round = 0; round < (m_kills + 1) / 2 && !HasFatalFailure(); ++round)
        killRound(int(round), 2);
    expectNoTemporaryFilesAfterTheNextSave();
}

} // namespace
