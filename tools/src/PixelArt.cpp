/*
 * Reads a text sprite in stages: header lines first, then the pixel rows, then the colours. The
 * header ends at "grid", and by then scale and palette are complete, so the rows can be looked up
 * in one pass. Rows are collected before drawing because the canvas needs its width and height up
 * front.
 */
#include "tools/src/PixelArt.h"

#include "tools/src/SourceError.h"
#include "tools/src/TextLines.h"

#include <sstream>

namespace assets {

namespace {

constexpr int kDefaultScale = 2;
constexpr int kMaxScale = 16;

} // namespace

Canvas PixelArt::load(const std::string& path, const Palette& shared)
{
    TextLines lines = TextLines::read(path);
    // A copy, so the file's own "color" entries override shared ones without leaking into other
    // sprites.
    Palette palette = shared;
    int scale = kDefaultScale;
    // Stands for "no grid found". A "grid" on the last line gives the same value, so both cases
    // end in the same error below.
    size_t firstRow = lines.size();

    for (size_t i = 0; i < lines.size(); ++i) {
        int line = int(i + 1);
        std::string text = TextLines::withoutComment(lines[i]);
        std::istringstream in(text);
        std::string keyword;
        if (!(in >> keyword))
            continue;
        if (keyword == "grid") {
            firstRow = i + 1;
            break;
        }
        if (keyword == "scale") {
            std::string value, extra;
            in >> value >> extra;
            bool digits = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
            // The digit test must stay first, since stoi would throw its own exception on empty or
            // non-numeric text.
            if (!digits || !extra.empty() || std::stoi(value) < 1 || std::stoi(value) > kMaxScale)
                throw SourceError(path, line, "scale must be a whole number from 1 to 16");
            scale = std::stoi(value);
        } else if (keyword == "color") {
            std::string rest;
            // The rest of the line still starts with a space, which parseEntry skips.
            std::getline(in, rest);
            palette.parseEntry(rest, path, line);
        } else {
            throw SourceError(path, line, "unknown keyword '" + keyword + "' (expected scale, color or grid)");
        }
    }
    if (firstRow >= lines.size())
        throw SourceError(path, int(lines.size()), "no 'grid' section with pixel rows");

    std::vector<std::string> rows;
    // Empty lines are dropped, so a row's index no longer tells its line; this list keeps the line
    // for error messages.
    std::vector<int> rowLines;
    for (size_t i = firstRow; i < lines.size(); ++i) {
        std::string text = TextLines::withoutComment(lines[i]);
        if (text.empty())
            continue;
        if (!rows.empty() && text.size() != rows.front().size())
            throw SourceError(path, int(i + 1), "row is " + std::to_string(text.size()) + " pixels wide, the first row is " +
                                                    std::to_string(rows.front().size()));
        rows.push_back(text);
        rowLines.push_back(int(i + 1));
    }
    // Reached when only empty lines follow "grid"; firstRow is then the 1-based number of the
    // "grid" line itself.
    if (rows.empty())
        throw SourceError(path, int(firstRow), "the grid has no rows");

    Canvas art(int(rows.front().size()), int(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            auto color = palette.find(rows[y][x]);
            if (!color)
                throw SourceError(path, rowLines[y], std::string("unknown pixel code '") + rows[y][x] + "' in column " +
                                                         std::to_string(x + 1));
            art.set(int(x), int(y), *color);
        }
    }
    // Scaling comes last, so a 12 by 16 grid at scale 2 is drawn small and returned as 24 by 32.
    return art.scaled(scale);
}

} // namespace assets
