#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// The length of the UTF-8 sequence starting at text[i], with its code point in `point`; 0 when it is no
// such sequence (a stray continuation byte, an overlong form, a surrogate, a cut end).
size_t utf8SequenceAt(std::string_view text, size_t i, char32_t& point);

} // namespace engine
