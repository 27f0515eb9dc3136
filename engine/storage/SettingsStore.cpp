/*
 * Keeps typed settings as text in a map, fills it from an XML file on first access and writes the
 * whole map back on a save. Calls on the store take m_mutex, then work through private methods
 * that expect it held; the mutex is not recursive, so those must not call a public one. Loading
 * decides what a later save may do: a bad file is moved aside, or left alone with saving blocked,
 * and noted content that a save would lose is copied beside the file first. A save replaces the
 * file by renaming a finished temporary file over it.
 */
#include "engine/storage/SettingsStore.h"

#include "engine/base/Log.h"
#include "engine/base/PrintableText.h"
#include "engine/base/WriteAll.h"
#include "engine/base/NumberText.h"

#include <pugixml.hpp>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// These words are both the type attribute in the file and the tag find() compares, so changing one
// makes entries saved under the old word give their defaults.
const char* const kRoot = "settings";
const char* const kBool = "bool";
const char* const kInt = "int";
const char* const kFloat = "float";
const char* const kDouble = "double";
const char* const kString = "string";

// The game's own file is about 1 KB; a file far past that is no settings of this game, and reading it
// whole would take the game's memory.
constexpr off_t kMaxFileBytes = 1 << 20;

// Tries an absolute XDG_DATA_HOME, then a non-empty HOME, then the home folder in the user's
// passwd record, and /tmp when there is no such record.
std::string defaultPath()
{
    // The XDG rules ignore a relative data home.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return (fs::path(xdg) / "skandor" / "settings.xml").string();
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : "/tmp";
    }
    return (fs::path(home) / ".local" / "share" / "skandor" / "settings.xml").string();
}

// Tells whether the text parses as the type it claims. Strings always pass; a type outside the
// five kinds, or an empty one, never does, and load() then keeps the entry for writing back
// unchanged.
bool isReadable(const std::string& type, const std::string& text)
{
    int32_t i;
    float f;
    double d;
    if (type == kBool)
        return text == "true" || text == "false";
    if (type == kInt)
        return parseNumber(text, i);
    if (type == kFloat)
        return parseNumber(text, f);
    if (type == kDouble)
        return parseNumber(text, d);
    return type == kString;
}

std::string timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc {};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &utc);
    return buffer;
}

// "<file>.<kind>-<time>", numbered when a file of that name is there already.
std::string nameBeside(const std::string& path, const char* kind)
{
    std::string name = path + "." + kind + "-" + timestamp();
    std::error_code ec;
    for (int n = 2; fs::symlink_status(name, ec).type() != fs::file_type::not_found; ++n)
        name = path + "." + kind + "-" + timestamp() + "-" + std::to_string(n);
    return name;
}

enum class ReadResult { Read, Missing, Refused, Failed };

// Reads the whole file. Refused (with the reason) for what must be left as it is: a file the player may
// not read, or something that is no regular file (a pipe would hang the game, a folder is no settings).
// Failed (with the reason) when a file that is there could not be read.
ReadResult readFile(const std::string& path, std::string& contents, std::string& why)
{
    // Non-blocking, so opening a pipe does not wait for a writer; a regular file reads as usual.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        if (errno == ENOENT)
            return ReadResult::Missing;
        // The choice decides the file's fate in load(): Refused leaves it in place and blocks
        // saving, Failed has it renamed so that a new file can be written.
        return errno == EACCES || errno == EPERM || errno == ELOOP || errno == ENOTDIR ? ReadResult::Refused
                                                                                      : ReadResult::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
        ::close(fd);
        return ReadResult::Refused;
    }
    // The limit itself, 1048576 bytes, still passes; one byte more fails. Checking here avoids
    // reading a huge file at all, and the check in the loop stops a growing one at most one
    // 16384-byte buffer past the limit.
    if (info.st_size > kMaxFileBytes) {
        why = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
        ::close(fd);
        return ReadResult::Failed;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = std::strerror(errno);
            ::close(fd);
            return ReadResult::Failed;
        }
        if (n == 0)
            break;
        contents.append(buffer, static_cast<size_t>(n));
        if (contents.size() > size_t(kMaxFileBytes)) { // it grew while being read
            why = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
            ::close(fd);
            return ReadResult::Failed;
        }
    }
    ::close(fd);
    return ReadResult::Read;
}

// Each save's temporary file is "<file>.tmp-<pid>-<random>": two games saving at once never share one,
// and the one a killed game left behind can be told by its process being gone.
std::string tempPrefix(const fs::path& file)
{
    return file.filename().string() + ".tmp-";
}

void removeTempsOfDeadWriters(const fs::path& file)
{
    const std::string prefix = tempPrefix(file);
    std::error_code ec;
    for (const fs::directory_entry& item : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string name = item.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        pid_t pid = 0;
        const char* digits = name.c_str() + prefix.size();
        // For settings.xml.tmp-4312-Ab3dE9 the digits start after the prefix, pid becomes 4312 and
        // ptr stops at the dash behind it.
        const auto parsed = std::from_chars(digits, name.c_str() + name.size(), pid);
        // Zero and negative numbers would make kill() address process groups instead of one
        // process.
        if (parsed.ec != std::errc() || *parsed.ptr != '-' || pid <= 0 || pid == ::getpid())
            continue;
        // Signal 0 delivers nothing and only tests for the process. ESRCH alone means it is gone;
        // with EPERM it exists under another user and may still be writing its file.
        if (::kill(pid, 0) != 0 && errno == ESRCH)
            ::unlink(item.path().c_str());
    }
}

} // namespace

SettingsStore* SettingsStore::getInstance()
{
    static SettingsStore instance;
    return &instance;
}

// Saves pending changes before m_path changes, because write() takes its target from m_path.
// forget() then clears the entries and the write block, which belonged to the old file; the new
// one is read on the next access.
void SettingsStore::setPath(const std::string& file)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_dirty)
        write();
    m_path = file;
    forget();
}

std::string SettingsStore::getPath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return currentPath();
}

std::string SettingsStore::currentPath() const
{
    return m_path.empty() ? defaultPath() : m_path;
}

std::string SettingsStore::filePath() const
{
    // Players link their settings elsewhere (a synced folder): the link stays, its target is the file.
    fs::path path = currentPath();
    // Follows a chain of links one step at a time; the cap of 40 ends a loop of links. A relative
    // target counts from the link's own folder: /a/settings.xml pointing to ../b/s.xml gives
    // /a/../b/s.xml. A path that does not exist is no link and comes back as it is.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec)))
            break;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec)
            break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path.string();
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Entry* entry = find(key, kBool);
    return entry ? entry->text == "true" : defaultValue;
}

int32_t SettingsStore::getIntegerForKey(const std::string& key, int32_t defaultValue)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Null when the key is absent or holds another type, so a value stored as a float gives the
    // default here. Text of the right type that does not parse gives the default too.
    const Entry* entry = find(key, kInt);
    int32_t value;
    return entry && parseNumber(entry->text, value) ? value : defaultValue;
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Entry* entry = find(key, kFloat);
    float value;
    return entry && parseNumber(entry->text, value) ? value : defaultValue;
}

double SettingsStore::getDoubleForKey(const std::string& key, double defaultValue)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Entry* entry = find(key, kDouble);
    double value;
    return entry && parseNumber(entry->text, value) ? value : defaultValue;
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Entry* entry = find(key, kString);
    return entry ? entry->text : defaultValue;
}

void SettingsStore::setBoolForKey(const std::string& key, bool value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    set(key, kBool, value ? "true" : "false");
}

void SettingsStore::setIntegerForKey(const std::string& key, int32_t value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    set(key, kInt, std::to_string(value));
}

void SettingsStore::setFloatForKey(const std::string& key, float value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    set(key, kFloat, formatNumber(value));
}

void SettingsStore::setDoubleForKey(const std::string& key, double value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    set(key, kDouble, formatNumber(value));
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    set(key, kString, value);
}

bool SettingsStore::flush()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // After this, a call with nothing pending still writes, unlike flushIfDirty().
    loadIfNeeded(); // never replace the file with an empty store that was never read
    return write();
}

bool SettingsStore::isDirty() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_dirty;
}

// Needs no load first: m_dirty is set only by set(), which loads before it changes anything.
void SettingsStore::flushIfDirty()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_dirty)
        write();
}

void SettingsStore::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    forget();
}

// Returns the store to its state before loading, so the next access reads the file again and works
// out the write block anew. Unwritten changes are lost.
void SettingsStore::forget()
{
    m_entries.clear();
    m_loaded = m_dirty = m_writeBlocked = false;
    m_lastFailure.clear();
    m_dropped.clear();
    m_unreadable.clear();
    m_asRead.clear();
}

void SettingsStore::loadIfNeeded()
{
    if (!m_loaded) {
        // Set before the outcome is known and kept whatever it is: a missing or bad file is not
        // tried again on each access, only after forget().
        m_loaded = true;
        load();
    }
}

void SettingsStore::load()
{
    const std::string path = filePath();
    std::string contents, why;
    switch (readFile(path, contents, why)) {
    case ReadResult::Read:
        break;
    case ReadResult::Missing: // a first run
        return;
    case ReadResult::Refused:
        keepAsItIs(path, why);
        return;
    case ReadResult::Failed:
        moveAside(path, why);
        return;
    }
    pugi::xml_document doc;
    // Whitespace-only values and carriage returns are a player's text too.
    const unsigned options = (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_eol;
    const pugi::xml_parse_result parsed = doc.load_buffer(contents.data(), contents.size(), options);
    if (!parsed) {
        moveAside(path, parsed.description());
        return;
    }
    const pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), kRoot) != 0) {
        moveAside(path, "not a settings file");
        return;
    }
    // What a save would not write back as it was read: the file is copied before the first save.
    const auto drops = [&](std::string what) {
        if (m_dropped.empty())
            m_dropped = std::move(what);
    };
    for (const pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element)
            continue;
        if (std::strcmp(node.name(), "entry") != 0) {
            drops("an element <" + printableText(node.name(), 60) + ">");
            continue;
        }
        const pugi::xml_attribute key = node.attribute("key");
        if (!key) {
            log("settings file %s: skipping an entry without a key", path.c_str());
            drops("an entry without a key");
            continue;
        }
        Entry entry {node.attribute("type").value(), node.child_value()};
        const std::string quoted = "\"" + printableText(key.value(), 200) + "\"";
        if (!isReadable(entry.type, entry.text)) {
            log("settings file %s: entry %s (%s) cannot be read; keeping it as it is", path.c_str(),
                quoted.c_str(), printableText(entry.type, 60).c_str());
            // The entry goes into m_entries as well, which is how it gets written back. This
            // second copy lets keepCopyIfRewriting() notice when the game has changed it since.
            m_unreadable[key.value()] = entry;
        }
        // emplace() leaves an existing entry alone, so a duplicate has to be assigned by hand.
        // Values 1 and then 2 for one key end as 2, and the 1 survives only in the copy made
        // before the next save.
        const auto [it, added] = m_entries.emplace(key.value(), entry);
        if (!added) { // the last one wins, as it always did
            drops("two entries " + quoted);
            it->second = std::move(entry);
        }
    }
    if (!m_dropped.empty() || !m_unreadable.empty())
        m_asRead = std::move(contents);
}

// Renames the bad file so that its name is free for the next save. When that fails the file is
// still there, and m_writeBlocked keeps write() from replacing it until forget().
void SettingsStore::moveAside(const std::string& path, const std::string& reason)
{
    const std::string aside = nameBeside(path, "corrupt");
    if (std::rename(path.c_str(), aside.c_str()) == 0) {
        log("settings file %s cannot be read (%s); moved it to %s and started from defaults", path.c_str(),
            reason.c_str(), aside.c_str());
        return;
    }
    m_writeBlocked = true;
    log("settings file %s cannot be read (%s) and cannot be moved to %s (%s); started from defaults and "
        "will not write over it",
        path.c_str(), reason.c_str(), aside.c_str(), std::strerror(errno));
}

// Content noted in m_dropped always calls for a copy, since any save loses it. An unreadable entry
// calls for one only when it is no longer as it was read: an int entry with the text abc needs
// none until setIntegerForKey() stores 7 under its key.
bool SettingsStore::keepCopyIfRewriting(const std::string& path)
{
    std::string what = m_dropped;
    for (const auto& [key, read] : m_unreadable) {
        const auto now = m_entries.find(key);
        if (what.empty() && (now == m_entries.end() || now->second.type != read.type || now->second.text != read.text))
            what = "entry \"" + printableText(key, 200) + "\", which it could not read";
    }
    if (what.empty())
        return true;
    const std::string copy = nameBeside(path, "before");
    // O_EXCL makes this fail if the name was taken since nameBeside() looked, so no other file is
    // overwritten. The copy is synced before the caller goes on to replace the original.
    const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    bool kept = fd >= 0 && writeAll(fd, m_asRead) && ::fsync(fd) == 0;
    int error = errno;
    if (fd >= 0 && ::close(fd) != 0 && kept)
        kept = false, error = errno;
    if (fd >= 0 && !kept)
        ::unlink(copy.c_str());
    if (!kept) {
        const std::string failure = std::string("copy: ") + std::strerror(error);
        if (failure != m_lastFailure)
            log("settings not saved: a save would drop or rewrite %s of %s, and no copy of it could be kept "
                "(%s)", what.c_str(), path.c_str(), std::strerror(error));
        m_lastFailure = failure;
        return false;
    }
    log("settings file %s: a save drops or rewrites %s; kept the file as it was in %s", path.c_str(), what.c_str(),
        copy.c_str());
    // Clearing these makes later saves skip the copy. On the failure path above they stay filled,
    // so the next save tries again.
    m_dropped.clear();
    m_unreadable.clear();
    m_asRead.clear();
    return true;
}

void SettingsStore::keepAsItIs(const std::string& path, const std::string& reason)
{
    m_writeBlocked = true;
    log("settings file %s cannot be read (%s); left it as it is, playing on with defaults and not saving",
        path.c_str(), reason.c_str());
}

// The pointer leads into m_entries and is good only while the caller holds the lock: after that
// another thread's set() or forget() may change or free the entry.
const SettingsStore::Entry* SettingsStore::find(const std::string& key, const char* type)
{
    loadIfNeeded();
    const auto it = m_entries.find(key);
    return it != m_entries.end() && it->second.type == type ? &it->second : nullptr;
}

void SettingsStore::set(const std::string& key, const char* type, std::string text)
{
    loadIfNeeded();
    // A new key gets an entry with an empty type, which matches none of the five kinds, so it is
    // always stored and marked dirty. Storing the same type and text again does not make the store
    // dirty.
    Entry& entry = m_entries[key];
    if (entry.type == type && entry.text == text)
        return;
    entry.type = type;
    entry.text = std::move(text);
    m_dirty = true;
}

// The order keeps the old file whole if any step before the rename fails: copy if needed, build
// the XML in memory, fill and sync a temporary file, rename. The caller must have loaded first, as
// the file becomes what m_entries holds.
bool SettingsStore::write()
{
    const std::string path = filePath();
    if (m_writeBlocked) {
        const std::string failure = "blocked";
        if (failure != m_lastFailure)
            log("settings not saved: %s could not be read and is kept as it is", path.c_str());
        m_lastFailure = failure;
        return false;
    }
    if (!keepCopyIfRewriting(path))
        return false;

    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child(kRoot);
    for (const auto& [key, entry] : m_entries) {
        pugi::xml_node node = root.append_child("entry");
        node.append_attribute("key") = key.c_str();
        node.append_attribute("type") = entry.type.c_str();
        node.text() = entry.text.c_str();
    }
    struct StringWriter : pugi::xml_writer {
        std::string data;
        void write(const void* bytes, size_t size) override { data.append(static_cast<const char*>(bytes), size); }
    } out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);

    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // The temporary file sits in the target's own folder because rename() cannot cross file
    // systems. The pid in its name is what removeTempsOfDeadWriters() reads.
    std::string temp = (folder / tempPrefix(target)).string() + std::to_string(::getpid()) + "-XXXXXX";
    bool created = false;
    const auto fail = [&](const char* step, const std::string& what, int error) {
        // A full disk or a read-only folder fails every save alike: said once, until a save gets through.
        const std::string failure = std::string(step) + ": " + std::strerror(error);
        // The path in what is left out of the comparison: a temporary name differs from save to
        // save and would make each failure look new.
        if (failure != m_lastFailure)
            log("settings not saved: cannot %s %s: %s", step, what.c_str(), std::strerror(error));
        m_lastFailure = failure;
        if (created)
            ::unlink(temp.c_str());
        return false;
    };

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return fail("create", folder.string(), ec.value());
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return fail("create a temporary file in", folder.string(), errno);
    created = true;
    // The saved file keeps the permissions the player gave it; a new one is readable by all.
    struct stat old {};
    // mkostemp() creates the file as 0600, so the mode has to be set. The mask strips the
    // file-type bits: 0100640 becomes 0640.
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    // Synced before the rename, or a power cut could leave the settings name on a file whose data
    // never reached the disk.
    if (::fchmod(fd, mode) != 0 || !writeAll(fd, out.data) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return fail("write", temp, error);
    }
    if (::close(fd) != 0)
        return fail("write", temp, errno);
    if (::rename(temp.c_str(), path.c_str()) != 0)
        return fail("replace", path, errno);
    created = false;
    removeTempsOfDeadWriters(target);
    // The rename is only durable once the folder itself is synced.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place here, but m_dirty is not cleared, so pending changes are
    // saved again by the next flushIfDirty().
    if (dir < 0 || ::fsync(dir) != 0) {
        const int error = errno;
        if (dir >= 0)
            ::close(dir);
        log("settings saved to %s but its folder could not be synced: %s", path.c_str(), std::strerror(error));
        return false;
    }
    ::close(dir);
    m_dirty = false;
    m_lastFailure.clear();
    return true;
}

} // namespace engine
