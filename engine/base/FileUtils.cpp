#include "engine/base/FileUtils.h"

#include "engine/base/Log.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The folder of the binary holding the engine: the game executable, or the native library that a
// Java host loaded (where /proc/self/exe would name the JVM's launcher).
std::string moduleDirectory()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&moduleDirectory), &info) == 0 || !info.dli_fname)
        return {};
    std::error_code ec;
    const fs::path module = fs::canonical(info.dli_fname, ec);
    return ec ? std::string() : module.parent_path().string();
}

// A resource name may name sub-folders but never step above the root it is looked up in.
bool staysInsideRoot(const std::string& name)
{
    for (const fs::path& part : fs::path(name))
        if (part == "..")
            return false;
    return true;
}

} // namespace

FileUtils* FileUtils::getInstance()
{
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils()
{
    if (const char* env = std::getenv("SKANDOR_RESOURCES"); env && *env)
        m_roots.push_back(env);
    const std::string moduleDir = moduleDirectory();
    // Not the working folder: a game started from another folder would play that folder's files.
    if (!moduleDir.empty())
        m_roots.push_back((fs::path(moduleDir) / "resources").string());
}

void FileUtils::setResourceRoots(std::vector<std::string> roots)
{
    m_roots = std::move(roots);
    m_found.clear();
}

void FileUtils::setSearchPaths(std::vector<std::string> paths)
{
    m_searchPaths = std::move(paths);
    m_found.clear();
}

const std::string& FileUtils::fullPathForFilename(const std::string& name) const
{
    static const std::string none;
    if (name.empty())
        return none;
    // Sounds start and labels change by name many times a second: once found, a name costs one check
    // and no copy.
    const auto found = m_found.find(name);
    if (name.front() == '/') { // absolute: unchanged, kept so that callers get a reference too
        if (!isFileExist(name)) // a pipe or a device named here would hang its reader
            return none;
        return found != m_found.end() ? found->second : m_found.emplace(name, name).first->second;
    }
    if (found != m_found.end()) {
        if (isFileExist(found->second))
            return found->second;
        m_found.erase(found);
    }
    if (!staysInsideRoot(name)) {
        log("refusing resource name outside the resource folders: %s", name.c_str());
        return none;
    }
    for (const std::string& root : m_roots) {
        for (const std::string& sub : m_searchPaths) {
            const fs::path candidate = fs::path(root) / sub / name;
            if (isFileExist(candidate.string()))
                return m_found[name] = candidate.string();
        }
        const fs::path candidate = fs::path(root) / name;
        if (isFileExist(candidate.string()))
            return m_found[name] = candidate.string();
    }
    return none;
}

bool FileUtils::isFileExist(const std::string& path) const
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FileUtils::isNameWithinResources(const std::string& name, const std::string& namingFile)
{
    if (name.empty() || name.front() != '/')
        return true;
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(fs::path(namingFile).parent_path(), ec);
    const fs::path named = fs::weakly_canonical(name, ec);
    if (ec)
        return false;
    const auto [end, unused] = std::mismatch(folder.begin(), folder.end(), named.begin(), named.end());
    return end == folder.end();
}

std::string FileUtils::getStringFromFile(const std::string& name) const
{
    const std::vector<uint8_t> data = getDataFromFile(name);
    return std::string(data.begin(), data.end());
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const
{
    const std::string path = fullPathForFilename(name);
    if (path.empty())
        return {};
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace engine
