#pragma once

#include "engine/base/FileUtils.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A private folder for one fuzz process, made the only resource root, where each input is written as
// the file the reader under test opens. Removed at exit.
class FuzzFiles {
public:
    FuzzFiles()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "skandor_fuzz_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_dir = pattern;
        engine::FileUtils::getInstance()->setResourceRoots({m_dir});
        engine::FileUtils::getInstance()->setSearchPaths({});
    }
    ~FuzzFiles() { std::filesystem::remove_all(m_dir); }
    FuzzFiles(const FuzzFiles&) = delete;
    FuzzFiles& operator=(const FuzzFiles&) = delete;

    std::string path(const std::string& name) const { return m_dir + "/" + name; }

    std::string write(const std::string& name, const uint8_t* data, size_t size) const
    {
        std::ofstream(path(name), std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                            std::streamsize(size));
        return path(name);
    }

    const std::string& dir() const { return m_dir; }

private:
    std::string m_dir;
};
