#include "engine/base/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

template <typename T>
T readBack(const char* text, char** end)
{
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, end);
    else
        return std::strtod(text, end);
}

// The shortest digits that read back as value, as "d.ddde±XX", then laid out fixed or scientific.
template <typename T>
std::string shortest(T value)
{
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    if (value == 0)
        return std::signbit(value) ? "-0" : "0";

    char scientific[48];
    for (int precision = 0; precision < std::numeric_limits<T>::max_digits10; ++precision) {
        std::snprintf(scientific, sizeof scientific, "%.*e", precision, double(value));
        if (readBack<T>(scientific, nullptr) == value)
            break;
    }

    // Split "-d.ddde+XX" into its sign, digits and decimal exponent.
    std::string digits;
    const char* p = scientific;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    for (; *p != 'e'; ++p)
        if (*p != '.')
            digits += *p;
    const int exponent = std::atoi(p + 1);
    const int count = int(digits.size());

    std::string fixed;
    if (exponent >= count - 1) {
        // A whole number is written with its exact digits, not the shortest ones padded with zeros.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(double(value)));
        fixed = whole;
    } else if (exponent >= 0) {
        fixed = digits.substr(0, size_t(exponent + 1)) + '.' + digits.substr(size_t(exponent + 1));
    } else {
        fixed = "0." + std::string(size_t(-exponent - 1), '0') + digits;
    }
    std::string sci = digits.substr(0, 1);
    if (count > 1)
        sci += '.' + digits.substr(1);
    char power[16];
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    sci += power;

    const std::string& best = sci.size() < fixed.size() ? sci : fixed;
    return negative ? '-' + best : best;
}

template <typename T>
bool parse(std::string_view text, T& value)
{
    if (text.empty() || text.size() > 400)
        return false;
    // strtod also takes what is not a number here: leading blanks, a plus sign, hexadecimal.
    const size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size())
        return false;
    const char first = text[start];
    if (!(first >= '0' && first <= '9') && first != '.' && first != 'i' && first != 'I' && first != 'n' && first != 'N')
        return false;
    if (first == '0' && start + 1 < text.size() && (text[start + 1] == 'x' || text[start + 1] == 'X'))
        return false;
    const std::string copy(text); // strtod needs the end marked
    char* end = nullptr;
    errno = 0;
    const T read = readBack<T>(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size())
        return false;
    // Out of range is too large or too small for anything but zero; a subnormal value is kept.
    if (errno == ERANGE && (std::isinf(read) || read == 0))
        return false;
    value = read;
    return true;
}

} // namespace

std::string formatNumber(float value)
{
    return shortest(value);
}

std::string formatNumber(double value)
{
    return shortest(value);
}

bool parseFloatingNumber(std::string_view text, float& value)
{
    return parse(text, value);
}

bool parseFloatingNumber(std::string_view text, double& value)
{
    return parse(text, value);
}

} // namespace engine
