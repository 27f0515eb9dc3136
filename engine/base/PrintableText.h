#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Outside text (a file's line, a settings key, a share text) as a message may quote it: control
// characters (escape sequences included), the backslash and bytes that are not UTF-8 text come out as
// \xNN, so nothing from outside reaches the terminal as a command; other text, Japanese included, stays.
// At most `limit` bytes of it, then "...".
std::string printableText(std::string_view text, size_t limit = std::string_view::npos);

} // namespace engine
