#pragma once

#include <stdexcept>
#include <string>

namespace assets {

// A fault in an authored input file, reported as "file:line: message".
class SourceError : public std::runtime_error {
public:
    SourceError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message)
    {
    }
};

} // namespace assets
