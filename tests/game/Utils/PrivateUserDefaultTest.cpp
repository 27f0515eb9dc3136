/*
 * Checks how the game's records are named, typed and saved through PrivateUserDefault. everyRecord
 * pairs each key with a write and a read-back, and two cases walk that table: one looks into the
 * settings file right after each write, the other writes in a child process and reads in this one.
 * The remaining cases cover key names, defaults, the width of integers and reads of another type.
 * Where the saved file itself is under test, a relaunch or a store reset stands between writing
 * and reading.
 */
#include "Classes/Utils/PrivateUserDefault.h"

#include "GameFixture.h"

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

using PUD = PrivateUserDefault;

namespace {

// key is the full name expected in the file. write and readsBack use the typed accessors, so a
// setter and getter that share a wrong key would agree with each other and only the search for key
// would notice.
struct Record {
    const char* key;
    std::function<void()> write;
    std::function<bool()> readsBack;
};

// One record of every kind, with the key it must land under and a check that reads it back.
std::vector<Record> everyRecord()
{
    // Each value differs from the default that a fresh installation reads, so a lost write cannot
    // pass as a read-back. That is why sound is written as false.
    return {
        {"Quendril_BestScore_Point_1", [] { PUD::setNormalBestScore(1, 120); }, [] { return PUD::getNormalBestScore(1) == 120; }},
        {"Quendril_BestScore_Point_3", [] { PUD::setNormalBestScore(3, 4); }, [] { return PUD::getNormalBestScore(3) == 4; }},
        {"Quendril_BestScore_Premium_Point_2", [] { PUD::setPremiumBestScore(2, 77); }, [] { return PUD::getPremiumBestScore(2) == 77; }},
        {"Quendril_LastViewDateMoreApps", [] { PUD::setLastViewDateMoreApps(1378684800); }, [] { return PUD::getLastViewDateMoreApps() == 1378684800; }},
        {"Quendril_Item2_Count", [] { PUD::setNormalItemCount(2, 9); }, [] { return PUD::getNormalItemCount(2) == 9; }},
        {"Quendril_Item2_Visibled", [] { PUD::setNormalItemVisibled(2, true); }, [] { return PUD::getNormalItemVisibled(2); }},
        {"Quendril_Premium_Item0_Count", [] { PUD::setPremiumItemCount(0, -3); }, [] { return PUD::getPremiumItemCount(0) == -3; }},
        {"Quendril_Premium_Item0_Visibled", [] { PUD::setPremiumItemVisibled(0, true); }, [] { return PUD::getPremiumItemVisibled(0); }},
        {"Quendril_NextItemIndex", [] { PUD::setNormalNextItemIndex(5); }, [] { return PUD::getNormalNextItemIndex() == 5; }},
        {"Quendril_Premium_NextItemIndex", [] { PUD::setPremiumNextItemIndex(6); }, [] { return PUD::getPremiumNextItemIndex() == 6; }},
        {"Quendril_playCount", [] { PUD::setPlayCount(31); }, [] { return PUD::getPlayCount() == 31; }},
        {"Quendril_Sound", [] { PUD::setSound(false); }, [] { return !PUD::getSound(); }},
    };
}

} // namespace

class PrivateUserDefaultTest : public GameFixture {
};

TEST_F(PrivateUserDefaultTest, KeysCarryTheGamePrefix)
{
    EXPECT_EQ(PUD::getKeyName("playCount"), "Quendril_playCount");
    // The number fills the %d of the name, and the prefix goes in front.
    EXPECT_EQ(PUD::getKeyName("BestScore_Point_%d", 2), "Quendril_BestScore_Point_2");
    EXPECT_EQ(PUD::getKeyName("Premium_Item%d_Count", 0), "Quendril_Premium_Item0_Count");
}

TEST_F(PrivateUserDefaultTest, AFreshInstallationReadsTheDefaults)
{
    // Ranks count from 1, while item indexes count from 0.
    for (int rank = 1; rank <= 3; ++rank) {
        EXPECT_EQ(PUD::getNormalBestScore(rank), 0);
        EXPECT_EQ(PUD::getPremiumBestScore(rank), 0);
    }
    EXPECT_EQ(PUD::getLastViewDateMoreApps(), 0);
    EXPECT_EQ(PUD::getNormalItemCount(0), 0);
    EXPECT_EQ(PUD::getPremiumItemCount(1), 0);
    EXPECT_FALSE(PUD::getNormalItemVisibled(0));
    EXPECT_FALSE(PUD::getPremiumItemVisibled(1));
    EXPECT_EQ(PUD::getNormalNextItemIndex(), 0);
    EXPECT_EQ(PUD::getPremiumNextItemIndex(), 0);
    EXPECT_EQ(PUD::getPlayCount(), 0);
    // The one setting here whose default is not zero or false.
    EXPECT_TRUE(PUD::getSound());
}

TEST_F(PrivateUserDefaultTest, EverySetterWritesItsKeyToTheFileBeforeReturning)
{
    for (const Record& record : everyRecord()) {
        SCOPED_TRACE(record.key);
        record.write();
        // Nothing flushes the store between the write and this check, so a clean store means that
        // the setter saved by itself.
        EXPECT_FALSE(store()->isDirty());
        // The quotes on both sides demand the whole key, so a key ending in Point_1 is not found
        // inside one ending in Point_10.
        EXPECT_NE(settingsText().find(std::string("key=\"") + record.key + "\""), std::string::npos);
        EXPECT_TRUE(record.readsBack());
    }
}

TEST_F(PrivateUserDefaultTest, ScoresKeepOnlyTheirLow32Bits)
{
    // The upper half is dropped and bit 31 becomes the sign: 2147483648 comes back as -2147483648,
    // and 4294967301 as 5.
    const struct {
        long long written;
        long long readBack;
    } cases[] = {
        {0, 0},
        {2147483647LL, 2147483647LL},
        {2147483648LL, -2147483648LL}, // 2^31
        {4294967296LL + 5, 5},         // 2^32 + 5
        {-1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        PUD::setNormalBestScore(1, c.written);
        PUD::setPremiumBestScore(1, c.written);
        relaunch();
        EXPECT_EQ(PUD::getNormalBestScore(1), c.readBack);
        EXPECT_EQ(PUD::getPremiumBestScore(1), c.readBack);
        EXPECT_EQ(store()->getIntegerForKey("Quendril_BestScore_Point_1"), int32_t(c.readBack));
    }
}

TEST_F(PrivateUserDefaultTest, TypedValuesReadBackAsStoredAndDefaultOnAnotherType)
{
    // The type of the argument decides how a value is stored and read, hence the explicit
    // std::string and the LL suffix.
    const std::vector<std::function<void()>> writes = {
        [] { PUD::setValue("Quendril_name", std::string("階 climber")); },
        [] { PUD::setValue("Quendril_ratio", 0.25f); },
        [] { PUD::setValue("Quendril_flag", true); },
        [] { PUD::setValue("Quendril_count", -7); },
        [] { PUD::setValue("Quendril_score", 5000000000LL); },
    };
    for (const auto& write : writes) {
        write();
        EXPECT_FALSE(store()->isDirty());
    }
    relaunch();
    EXPECT_EQ(PUD::getValue("Quendril_name", std::string()), "階 climber");
    EXPECT_EQ(PUD::getValue("Quendril_ratio", 0.0f), 0.25f);
    EXPECT_TRUE(PUD::getValue("Quendril_flag", false));
    EXPECT_EQ(PUD::getValue("Quendril_count", 0), -7);
    // Also cut to 32 bits, which leaves 705032704.
    EXPECT_EQ(PUD::getValue("Quendril_score", 0LL), 5000000000LL - 4294967296LL);
    // An integer asked for as a bool, or a text as an integer, is not converted; the caller's
    // default comes back.
    EXPECT_FALSE(PUD::getValue("Quendril_count", false));
    EXPECT_EQ(PUD::getValue("Quendril_name", 7), 7);
    EXPECT_EQ(PUD::getValue("Quendril_missing", std::string("none")), "none");
}

// The first launch is a separate process that writes every record and ends; this one then starts
// from the file alone.
TEST_F(PrivateUserDefaultTest, RecordsSurviveARelaunchThroughTheSettingsFile)
{
    // The child works on its own copy of memory, so what it writes can reach this process only
    // through the file.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        for (const Record& record : everyRecord())
            record.write();
        // Ends the child without the exit handlers and static destructors it inherited. Returning
        // instead would let it go on with the rest of the test run.
        _exit(0);
    }
    int status = 0;
    // The file is complete only once the child has ended, and exit code 0 rules out a crash
    // halfway through the records.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // Drops what this process had in memory from before the fork, so the reads below need the
    // file.
    store()->reset();
    for (const Record& record : everyRecord()) {
        SCOPED_TRACE(record.key);
        EXPECT_TRUE(record.readsBack());
    }
}
