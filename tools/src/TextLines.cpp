/*
 * Reads a text file into memory line by line and strips comments from single lines on request.
 */
#include "tools/src/TextLines.h"

#include <fstream>
#include <stdexcept>

namespace assets {

TextLines TextLines::read(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error(path + ": cannot open");
    TextLines lines;
    std::string line;
    while (std::getline(in, line)) {
        // Files with CRLF endings give the same lines as those with LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string TextLines::withoutComment(const std::string& line)
{
    // Without a '#', find gives npos and substr keeps the whole line.
    std::string text = line.substr(0, line.find('#'));
    size_t end = text.find_last_not_of(" \t");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

} // namespace assets
