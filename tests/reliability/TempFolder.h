#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

// A folder of the test's own inside `parent`, removed with everything in it at the end.
class TempFolder {
public:
    explicit TempFolder(const std::filesystem::path& parent)
    {
        std::error_code ec; // tests running side by side may make the parent at the same moment
        std::filesystem::create_directories(parent, ec);
        std::string pattern = (parent / "skandor_reliability_XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a folder in " + parent.string());
        m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};
