#pragma once

#include "tools/src/Rgba.h"

#include <map>
#include <optional>
#include <string>

namespace assets {

// Maps the one-character pixel codes of the art files to colours. '.' is always transparent.
class Palette {
public:
    Palette();

    // Parses one "<code> <RRGGBB>|<RRGGBBAA>|none" entry; throws SourceError naming file and line.
    void parseEntry(const std::string& text, const std::string& file, int line);
    // Reads a whole palette file of such entries ('#' starts a comment).
    static Palette load(const std::string& path);

    std::optional<Rgba> find(char code) const;

private:
    std::map<char, Rgba> m_colors;
};

} // namespace assets
