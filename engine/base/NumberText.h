#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Numbers as the settings file, property lists, replays and options write and read them: the same text
// on every target (the web's C++ library has no floating-point to_chars/from_chars).
// Written: the shortest text that reads back exactly, fixed or scientific, whichever is shorter
// ("0.1", "100", "1e+20", "-0", "inf", "nan").
std::string formatNumber(float value);
std::string formatNumber(double value);

// Read: the whole text must be the number ("12abc", " 12", "+1", "0x10" and out-of-range values are not
// numbers); floating values also take "inf" and "nan".
bool parseFloatingNumber(std::string_view text, float& value);
bool parseFloatingNumber(std::string_view text, double& value);

template <typename T>
bool parseNumber(std::string_view text, T& value)
{
    if constexpr (std::is_floating_point_v<T>) {
        return parseFloatingNumber(text, value);
    } else {
        const char* end = text.data() + text.size();
        const auto result = std::from_chars(text.data(), end, value);
        return result.ec == std::errc() && result.ptr == end;
    }
}

} // namespace engine
