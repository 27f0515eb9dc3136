#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Finds resource files by name. Each root directory is searched with each search path (sub-folder) in
// order, then the root itself; the first existing file wins.
class FileUtils {
public:
    static FileUtils* getInstance();

    // Default roots: $SKANDOR_RESOURCES if set, else "resources" beside the binary holding the engine
    // (the executable, or the native library a Java host loaded).
    void setResourceRoots(std::vector<std::string> roots);
    const std::vector<std::string>& getResourceRoots() const { return m_roots; }
    // Replaces the list of sub-folders tried under each root.
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    // Only regular files are found. Absolute names come back unchanged; "" when nothing is found or the
    // name climbs out of the roots.
    // A name found once is looked up again with one check that its file is still there. The path is
    // the cache's own: valid until the next look-up or a change of roots or search paths.
    const std::string& fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& path) const;
    // Whether a name read from the resource file at `namingFile` may be used: a relative name is looked
    // up as any other; an absolute one only when it lies in the naming file's own folder, so that a
    // resource file cannot reach outside the resource folders.
    static bool isNameWithinResources(const std::string& name, const std::string& namingFile);
    // "" / empty when the file cannot be read.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;

private:
    FileUtils();

    std::vector<std::string> m_roots;
    std::vector<std::string> m_searchPaths;
    mutable std::unordered_map<std::string, std::string> m_found; // name -> path, for these roots and paths
};

} // namespace engine
