/*
 * Turns palette text into a lookup from pixel code to colour. The constructor seeds '.', load
 * feeds the non-blank lines of a file to parseEntry, and callers may add further entries through
 * parseEntry before they look codes up with find. A later entry for the same code replaces the
 * earlier one.
 */
#include "tools/src/Palette.h"

#include "tools/src/SourceError.h"
#include "tools/src/TextLines.h"

#include <cctype>
#include <sstream>

namespace assets {

Palette::Palette()
{
    m_colors['.'] = Rgba();
}

void Palette::parseEntry(const std::string& text, const std::string& file, int line)
{
    std::istringstream in(text);
    std::string code, value, extra;
    in >> code >> value >> extra;
    // The cast matters because isspace is undefined for a negative char. The size test comes
    // first, so code[0] is read only when it exists.
    if (code.size() != 1 || std::isspace(static_cast<unsigned char>(code[0])))
        throw SourceError(file, line, "palette entry must start with a single-character code, got '" + code + "'");
    if (code[0] == '.')
        throw SourceError(file, line, "'.' is reserved for transparent pixels");
    if (!extra.empty())
        throw SourceError(file, line, "unexpected text after the colour: '" + extra + "'");
    if (value == "none") {
        m_colors[code[0]] = Rgba();
        return;
    }
    bool hex = (value.size() == 6 || value.size() == 8) &&
               value.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    if (!hex)
        throw SourceError(file, line, "colour must be RRGGBB, RRGGBBAA or none, got '" + value + "'");
    // The checks above leave 6 or 8 hex digits, so the value fits 32 bits. For example, 11223380
    // gives r 0x11, g 0x22, b 0x33 and alpha 0x80.
    unsigned long v = std::stoul(value, nullptr, 16);
    if (value.size() == 6)
        m_colors[code[0]] = Rgba::hex(uint32_t(v));
    else
        m_colors[code[0]] = Rgba(uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v));
}

Palette Palette::load(const std::string& path)
{
    Palette palette;
    TextLines lines = TextLines::read(path);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string text = TextLines::withoutComment(lines[i]);
        if (text.find_first_not_of(" \t") != std::string::npos)
            palette.parseEntry(text, path, int(i + 1));
    }
    return palette;
}

std::optional<Rgba> Palette::find(char code) const
{
    // An unknown code gives nullopt, which callers can tell apart from a known but transparent
    // colour.
    auto it = m_colors.find(code);
    if (it == m_colors.end())
        return std::nullopt;
    return it->second;
}

} // namespace assets
