/*
 * Decodes one UTF-8 sequence by reading its length from the lead byte, then folding in six bits
 * per continuation byte.
 */
#include "engine/base/Utf8.h"

namespace engine {

size_t utf8SequenceAt(std::string_view text, size_t i, char32_t& point)
{
    // The caller keeps i below text.size().
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80)
        return point = lead, 1;
    // 0xc0 and 0xc1 could only begin overlong forms, so they fail here.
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
        // For 0xe2 0x82 0xac the point goes 0x2, 0x82, 0x20ac.
        point = (point << 6) | (next & 0x3f);
    }
    if (point < least || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff))
        return 0;
    return length;
}

} // namespace engine
