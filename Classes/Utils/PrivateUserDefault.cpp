/*
 * Reads and writes the game's saved records through the engine's settings store. A named getter or
 * setter builds its full key with getKeyName, then hands it to the getValue or setValue overload
 * that the type of its default or value selects. A setter puts the value into the store first and
 * then calls writeOut, which flushes unless a Batch is open. The count of open batches is shared
 * by every setter, so a batch holds back all their flushes, whichever record they change.
 */
#include "Classes/Utils/PrivateUserDefault.h"

#include "engine/storage/SettingsStore.h"

#include <cstdint>
#include <cstdio>

namespace {

// Part of every key built here: with another prefix, records already saved would no longer be
// found and would read as their defaults.
const char* const kPrefix = "Quendril";

// These names are the saved format. Rank 2 is kept under "Quendril_BestScore_Point_2", so a
// changed spelling leaves the old record behind unread.
const char* const kNormalBestScore = "BestScore_Point_%d";
const char* const kPremiumBestScore = "BestScore_Premium_Point_%d";
const char* const kLastViewDateMoreApps = "LastViewDateMoreApps";
const char* const kNormalItemCount = "Item%d_Count";
const char* const kNormalItemVisibled = "Item%d_Visibled";
const char* const kPremiumItemCount = "Premium_Item%d_Count";
const char* const kPremiumItemVisibled = "Premium_Item%d_Visibled";
const char* const kNormalNextItemIndex = "NextItemIndex";
const char* const kPremiumNextItemIndex = "Premium_NextItemIndex";
const char* const kPlayCount = "playCount";
const char* const kSound = "Sound";

engine::SettingsStore* store()
{
    return engine::SettingsStore::getInstance();
}

// A count rather than a flag, so batches can nest: only the close that brings it back to 0
// flushes.
int s_openBatches = 0; // main thread only

} // namespace

long long PrivateUserDefault::getNormalBestScore(int rank)
{
    // The LL suffix matters: it selects the long long overload, where a plain 0 would select the
    // int one.
    return getValue(getKeyName(kNormalBestScore, rank), 0LL);
}

void PrivateUserDefault::setNormalBestScore(int rank, long long score)
{
    setValue(getKeyName(kNormalBestScore, rank), score);
}

long long PrivateUserDefault::getPremiumBestScore(int rank)
{
    return getValue(getKeyName(kPremiumBestScore, rank), 0LL);
}

void PrivateUserDefault::setPremiumBestScore(int rank, long long score)
{
    setValue(getKeyName(kPremiumBestScore, rank), score);
}

int PrivateUserDefault::getLastViewDateMoreApps()
{
    return getValue(getKeyName(kLastViewDateMoreApps), 0);
}

void PrivateUserDefault::setLastViewDateMoreApps(int time)
{
    setValue(getKeyName(kLastViewDateMoreApps), time);
}

int PrivateUserDefault::getNormalItemCount(int index)
{
    return getValue(getKeyName(kNormalItemCount, index), 0);
}

void PrivateUserDefault::setNormalItemCount(int index, int count)
{
    setValue(getKeyName(kNormalItemCount, index), count);
}

bool PrivateUserDefault::getNormalItemVisibled(int index)
{
    // The bool default selects the overload that reads a bool entry, matching what the setter
    // stores.
    return getValue(getKeyName(kNormalItemVisibled, index), false);
}

void PrivateUserDefault::setNormalItemVisibled(int index, bool visible)
{
    setValue(getKeyName(kNormalItemVisibled, index), visible);
}

int PrivateUserDefault::getPremiumItemCount(int index)
{
    return getValue(getKeyName(kPremiumItemCount, index), 0);
}

void PrivateUserDefault::setPremiumItemCount(int index, int count)
{
    setValue(getKeyName(kPremiumItemCount, index), count);
}

bool PrivateUserDefault::getPremiumItemVisibled(int index)
{
    return getValue(getKeyName(kPremiumItemVisibled, index), false);
}

void PrivateUserDefault::setPremiumItemVisibled(int index, bool visible)
{
    setValue(getKeyName(kPremiumItemVisibled, index), visible);
}

int PrivateUserDefault::getNormalNextItemIndex()
{
    return getValue(getKeyName(kNormalNextItemIndex), 0);
}

void PrivateUserDefault::setNormalNextItemIndex(int index)
{
    setValue(getKeyName(kNormalNextItemIndex), index);
}

int PrivateUserDefault::getPremiumNextItemIndex()
{
    return getValue(getKeyName(kPremiumNextItemIndex), 0);
}

void PrivateUserDefault::setPremiumNextItemIndex(int index)
{
    setValue(getKeyName(kPremiumNextItemIndex), index);
}

int PrivateUserDefault::getPlayCount()
{
    return getValue(getKeyName(kPlayCount), 0);
}

void PrivateUserDefault::setPlayCount(int count)
{
    setValue(getKeyName(kPlayCount), count);
}

bool PrivateUserDefault::getSound()
{
    // Defaults to true, so sound counts as on until something is saved. This record is separate
    // from SoundManager's "sound_state" entry, and setting one leaves the other as it was.
    return getValue(getKeyName(kSound), true);
}

void PrivateUserDefault::setSound(bool on)
{
    setValue(getKeyName(kSound), on);
}

std::string PrivateUserDefault::getKeyName(const std::string& name)
{
    // Adds the prefix without looking for one already there, so pass bare names: a finished key
    // would get it twice.
    return std::string(kPrefix) + "_" + name;
}

std::string PrivateUserDefault::getKeyName(const std::string& nameTemplate, int index)
{
    // The templates are our own record names, each with exactly one %d.
    char name[256];
    // Index 3 turns "Item%d_Count" into "Item3_Count", which the one-argument form then prefixes.
    // The template is used as a format string, so it must take exactly one int. A result over 255
    // characters would be cut to fit the buffer.
    std::snprintf(name, sizeof name, nameTemplate.c_str(), index);
    return getKeyName(name);
}

std::string PrivateUserDefault::getValue(const std::string& key, const std::string& defaultValue)
{
    return store()->getStringForKey(key, defaultValue);
}

bool PrivateUserDefault::getValue(const std::string& key, bool defaultValue)
{
    return store()->getBoolForKey(key, defaultValue);
}

// The default passes through the same 32-bit narrowing as a stored score, so one outside the int
// range comes back wrapped too.
long long PrivateUserDefault::getValue(const std::string& key, long long defaultValue)
{
    // Scores live in the store's 32-bit integer: sign-extend what comes back.
    return store()->getIntegerForKey(key, static_cast<int32_t>(static_cast<uint32_t>(defaultValue)));
}

// Reads the same kind of entry as the long long overload, so an integer written through one can be
// read through the other.
int PrivateUserDefault::getValue(const std::string& key, int defaultValue)
{
    return store()->getIntegerForKey(key, defaultValue);
}

float PrivateUserDefault::getValue(const std::string& key, float defaultValue)
{
    return store()->getFloatForKey(key, defaultValue);
}

void PrivateUserDefault::setValue(const std::string& key, const std::string& value)
{
    // The store must have the new value before writeOut, because the flush writes what the store
    // holds. Inside a batch this step still happens at once; only the flush waits.
    store()->setStringForKey(key, value);
    writeOut();
}

void PrivateUserDefault::setValue(const std::string& key, bool value)
{
    store()->setBoolForKey(key, value);
    writeOut();
}

// Values from -2^31 to 2^31 - 1 survive unchanged. A score of 3,000,000,000 is stored as
// -1,294,967,296, and getValue returns that negative number.
void PrivateUserDefault::setValue(const std::string& key, long long value)
{
    // The store's integer entry is 32 bits wide: only the low half of a score is kept.
    store()->setIntegerForKey(key, static_cast<int32_t>(static_cast<uint32_t>(value)));
    writeOut();
}

void PrivateUserDefault::setValue(const std::string& key, int value)
{
    store()->setIntegerForKey(key, value);
    writeOut();
}

void PrivateUserDefault::setValue(const std::string& key, float value)
{
    store()->setFloatForKey(key, value);
    writeOut();
}

void PrivateUserDefault::writeOut()
{
    // With a batch open this does nothing and keeps no note of the change; the last batch to close
    // flushes regardless.
    if (s_openBatches == 0)
        store()->flush();
}

PrivateUserDefault::Batch::Batch()
{
    ++s_openBatches;
}

PrivateUserDefault::Batch::~Batch()
{
    // The count must drop before writeOut, which would otherwise still see this batch and skip the
    // flush. With two nested batches the inner close goes from 2 to 1 and writes nothing, and the
    // outer goes from 1 to 0 and flushes once.
    --s_openBatches;
    writeOut();
}
