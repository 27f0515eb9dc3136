/*
 * Converts between UTF-8 and UTF-16 by decoding to whole code points and encoding those again.
 * fromUtf8 and toUtf8 do the JNI part; the helpers above them are plain C++ and replace bad input
 * instead of failing.
 */
#include "Classes/Native/JavaString.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

std::u16string utf16FromUtf8(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t c = 0;
        char32_t smallest = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07;
            smallest = 0x10000;
        } else {
            // A stray continuation byte or an impossible lead byte costs one replacement
            // character, and decoding resumes at the next byte.
            out += char16_t(kReplacement);
            ++i;
            continue;
        }
        std::size_t n = 1;
        while (n < length && i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + n]) & 0x3F);
            ++n;
        }
        i += n; // a broken sequence resumes at the byte that broke it
        // Rejects cut-off sequences, overlong forms, values past Unicode's end and encoded
        // surrogates. E3 81 41 gives U+FFFD and then "A"; C0 80 decodes to 0, below the two-byte
        // minimum of 0x80, and is replaced too.
        if (n < length || c < smallest || c > 0x10FFFF || isSurrogate(c)) {
            out += char16_t(kReplacement);
        } else if (c >= 0x10000) {
            // U+1F600 leaves 0xF600: its top ten bits, 0x3D, give D83D and its low ten, 0x200,
            // give DE00.
            c -= 0x10000;
            out += char16_t(0xD800 + (c >> 10));
            out += char16_t(0xDC00 + (c & 0x3FF));
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string utf8FromUtf16(const jchar* text, jsize length)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        char32_t c = text[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        // Only a high unit directly followed by a low one forms a pair: D83D DE00 becomes U+1F600
        // again, and the extra step skips the second unit.
        if (high && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (isSurrogate(c)) {
            c = kReplacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

} // namespace

jstring JavaString::fromUtf8(JNIEnv* env, std::string_view text)
{
    const std::u16string utf16 = utf16FromUtf8(text);
    return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

std::string JavaString::toUtf8(JNIEnv* env, jstring string)
{
    if (!string)
        return {};
    const jsize length = env->GetStringLength(string);
    // The characters are not promised to end in a zero, hence the separate length; once obtained
    // they must be released.
    const jchar* chars = env->GetStringChars(string, nullptr);
    if (!chars)
        return {};
    std::string out = utf8FromUtf16(chars, length);
    env->ReleaseStringChars(string, chars);
    return out;
}
