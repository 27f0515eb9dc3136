#pragma once

#include <string>
#include <vector>

namespace assets {

// The lines of an authored text file, read whole so errors can name line numbers.
class TextLines : public std::vector<std::string> {
public:
    // Throws std::runtime_error when the file cannot be read.
    static TextLines read(const std::string& path);
    // The line up to a '#' comment, trailing blanks removed.
    static std::string withoutComment(const std::string& line);
};

} // namespace assets
