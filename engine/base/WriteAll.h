#pragma once

#include <string>

namespace engine {

// Writes the whole of bytes to an open file, going on after short writes and interruptions. False with
// errno set when it cannot (a write that takes nothing counts as a full disk).
bool writeAll(int fd, const std::string& bytes);

} // namespace engine
