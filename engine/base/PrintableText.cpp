#include "engine/base/PrintableText.h"

namespace engine {

namespace {

// The length of the UTF-8 sequence starting text[i] and its code point; 0 when it is no such sequence
// (a stray continuation byte, an overlong form, a surrogate, a cut end).
size_t sequenceAt(std::string_view text, size_t i, char32_t& point)
{
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80)
        return point = lead, 1;
    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2, least = 0x80, point = lead & 0x1f;
    else if (lead >= 0xe0 && lead <= 0xef)
        length = 3, least = 0x800, point = lead & 0x0f;
    else if (lead >= 0xf0 && lead <= 0xf4)
        length = 4, least = 0x10000, point = lead & 0x07;
    else
        return 0;
    if (text.size() - i < length)
        return 0;
    for (size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xc0) != 0x80)
            return 0;
        point = (point << 6) | (next & 0x3f);
    }
    if (point < least || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff))
        return 0;
    return length;
}

} // namespace

std::string printableText(std::string_view text, size_t limit)
{
    static const char hex[] = "0123456789abcdef";
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        char32_t point = 0;
        const size_t length = sequenceAt(text, i, point);
        const size_t taken = length ? length : 1;
        if (i + taken > limit)
            break;
        const bool control = point < 0x20 || (point >= 0x7f && point <= 0x9f) || point == '\\';
        if (length && !control) {
            out.append(text.substr(i, length));
        } else {
            for (size_t k = 0; k < taken; ++k) {
                const unsigned char c = static_cast<unsigned char>(text[i + k]);
                out += {'\\', 'x', hex[c >> 4], hex[c & 15]};
            }
        }
        i += taken;
    }
    if (i < text.size())
        out += "...";
    return out;
}

} // namespace engine
