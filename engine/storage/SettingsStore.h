#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace engine {

// The player's settings: typed values with defaults, kept in one XML file and loaded on first use.
// Changes stay in memory until flush(); the platform calls flushIfDirty() when the app goes to the
// background and when it ends. A value read back with another type than it was stored with gives the
// default. Strings are UTF-8 text (no NUL characters).
class SettingsStore {
public:
    static SettingsStore* getInstance();

    // The launcher's --data-dir lands here. An empty path means the default:
    // $XDG_DATA_HOME/skandor/settings.xml, else ~/.local/share/skandor/settings.xml.
    // Changes not yet written go to the old file first.
    void setPath(const std::string& file);
    std::string getPath() const;

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int32_t getIntegerForKey(const std::string& key, int32_t defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int32_t value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Writes every entry out (a temporary file of this save's own, sync, rename over the file, sync the
    // folder), through to the target when the file is a symbolic link. False when it could not, with a
    // log line unless the save before failed alike; the changes then stay pending. Two games saving to
    // one folder never leave a torn or missing file: the last save wins.
    bool flush();
    bool isDirty() const;
    void flushIfDirty();

    // Forgets what was loaded and any pending change; the path stays. For tests.
    void reset();

private:
    // Kept as written in the file, so an entry this build cannot read is still written back unchanged.
    struct Entry {
        std::string type;
        std::string text;
    };

    SettingsStore() = default;

    std::string currentPath() const; // caller holds the lock
    std::string filePath() const;    // currentPath() with symbolic links followed
    void loadIfNeeded();
    void load();
    void moveAside(const std::string& path, const std::string& reason);
    void keepAsItIs(const std::string& path, const std::string& reason);
    // Before a save that would lose something the file held (an entry dropped, an unreadable one
    // rewritten), the file as it was read is kept beside it, once. False when it could not be.
    bool keepCopyIfRewriting(const std::string& path);
    void forget(); // what was loaded and any pending change
    const Entry* find(const std::string& key, const char* type);
    void set(const std::string& key, const char* type, std::string text);
    bool write();

    mutable std::mutex m_mutex;
    std::string m_path;
    std::map<std::string, Entry> m_entries;
    bool m_loaded = false;
    bool m_dirty = false;
    // Set when the file could not be read and must stay as it is (it could not be moved aside, the
    // player may not read it, or it is no regular file): writing would destroy it.
    bool m_writeBlocked = false;
    std::string m_lastFailure; // why the last save failed, so that saves failing alike log it once
    std::string m_dropped;                   // the first thing read that a save drops, or ""
    std::map<std::string, Entry> m_unreadable; // entries read that the game cannot read, as they were
    std::string m_asRead;                    // the file as read, while a save may lose some of it
};

} // namespace engine
