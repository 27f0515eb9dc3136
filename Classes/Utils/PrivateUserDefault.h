#pragma once

#include <string>

// Everything the game remembers between launches apart from the sound switches: best scores, the
// last visit to the more-apps page and the item records. Keys carry the game's prefix, and every
// change is written out before the setter returns, so a crash right after a run keeps its score.
class PrivateUserDefault
{
public:
    PrivateUserDefault() = delete;

    // Ranks 1 to 3. Scores are kept in 32 bits: a score of 2^31 or more comes back wrapped.
    static long long getNormalBestScore(int rank);
    static void setNormalBestScore(int rank, long long score);
    static long long getPremiumBestScore(int rank);
    static void setPremiumBestScore(int rank, long long score);

    // Seconds since the epoch.
    static int getLastViewDateMoreApps();
    static void setLastViewDateMoreApps(int time);

    static int getNormalItemCount(int index);
    static void setNormalItemCount(int index, int count);
    static bool getNormalItemVisibled(int index);
    static void setNormalItemVisibled(int index, bool visible);
    static int getPremiumItemCount(int index);
    static void setPremiumItemCount(int index, int count);
    static bool getPremiumItemVisibled(int index);
    static void setPremiumItemVisibled(int index, bool visible);
    static int getNormalNextItemIndex();
    static void setNormalNextItemIndex(int index);
    static int getPremiumNextItemIndex();
    static void setPremiumNextItemIndex(int index);

    static int getPlayCount();
    static void setPlayCount(int count);
    static bool getSound();
    static void setSound(bool on);

    // "Quendril_" + name; the template form fills its one %d with index first.
    static std::string getKeyName(const std::string& name);
    static std::string getKeyName(const std::string& nameTemplate, int index);

    // Typed access by full key. A missing key, or one stored with another type, reads as the default.
    static std::string getValue(const std::string& key, const std::string& defaultValue);
    static bool getValue(const std::string& key, bool defaultValue);
    static long long getValue(const std::string& key, long long defaultValue);
    static int getValue(const std::string& key, int defaultValue);
    static float getValue(const std::string& key, float defaultValue);
    // A string literal would silently pick the bool overload.
    static void getValue(const std::string& key, const char* defaultValue) = delete;

    // Each writes the entry and then the whole store out, unless a Batch is open.
    static void setValue(const std::string& key, const std::string& value);
    static void setValue(const std::string& key, bool value);
    static void setValue(const std::string& key, long long value);
    static void setValue(const std::string& key, int value);
    static void setValue(const std::string& key, float value);
    static void setValue(const std::string& key, const char* value) = delete;

    // While one is open the setters leave the write-out to it, and it writes the store out once as it
    // closes: a change of several records (the best-score table) reaches the file whole or not at all.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

private:
    static void writeOut();
};
