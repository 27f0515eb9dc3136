/*
 * Copies text one UTF-8 sequence at a time, escaping byte by byte whatever must not be printed.
 */
#include "engine/base/PrintableText.h"

#include "engine/base/Utf8.h"

namespace engine {

std::string printableText(std::string_view text, size_t limit)
{
    static const char hex[] = "0123456789abcdef";
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        char32_t point = 0;
        const size_t length = utf8SequenceAt(text, i, point);
        const size_t taken = length ? length : 1;
        // The limit counts input bytes, not the longer escaped output, where one byte may become
        // four characters. A sequence that would cross the limit is left out whole, never cut.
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
