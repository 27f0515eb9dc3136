/*
 * Reads a text script of input events into a list sorted by frame, hands the events out as frames
 * go by, and writes single events back in the same format. Parsing fills local lists and moves
 * them into the members only once the whole input has been accepted, so a failed parse leaves the
 * earlier script and its position as they were. The cursor over the sorted list only moves forward
 * until a successful parse sets it back to the start.
 */
#include "host/Replay.h"

#include "engine/base/NumberText.h"
#include "engine/base/PrintableText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

using Type = engine::PlatformEvent::Type;

// The longest event line is under 100 bytes; a comment may say more, but not without end.
constexpr size_t kMaxLineBytes = 1024;
// A recorded hour of dragging is a few megabytes.
constexpr size_t kMaxFileBytes = 64u << 20;
constexpr size_t kExcerptBytes = 60;

enum class LineRead { Line, End, TooLong };

// Reads byte by byte so that an endless line is stopped at the limit instead of being stored
// whole; the bytes kept so far serve for the error's excerpt. A line of exactly 1024 bytes passes,
// one more byte before the break is TooLong. A last line without a line break still counts as a
// line.
LineRead readLine(std::istream& in, std::string& line, size_t& total)
{
    line.clear();
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
        ++total;
        if (c == '\n')
            return LineRead::Line;
        if (line.size() == kMaxLineBytes)
            return LineRead::TooLong;
        line += char(c);
    }
    return line.empty() ? LineRead::End : LineRead::Line;
}

bool parseCoordinate(const std::string& token, float& out)
{
    // An infinity or a NaN is refused here even where it reads as a number.
    return engine::parseNumber(token, out) && std::isfinite(out);
}

struct Word {
    const char* name;
    Type type;
    bool atPoint;
};

// Serves both ways, for parsing and for writing. A tap is not listed because it becomes two
// events, nor is the back key, which takes a word where the others take a point or nothing.
constexpr Word kWords[] = {{"down", Type::TouchDown, true},     {"move", Type::TouchMove, true},
                           {"up", Type::TouchUp, true},         {"background", Type::Background, false},
                           {"foreground", Type::Foreground, false}};

// Begins a line of the options a recording was played with.
constexpr const char* kOptionsMark = "#>";

const Word* findWord(const std::string& name)
{
    for (const Word& w : kWords)
        if (name == w.name)
            return &w;
    return nullptr;
}

} // namespace

bool Replay::parse(std::istream& in, std::string& error)
{
    std::vector<Event> events;
    std::vector<std::string> recordedOptions;
    std::string line;
    size_t total = 0;
    for (int number = 1;; ++number) {
        const LineRead read = readLine(in, line, total);
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why + ": \"" + engine::printableText(line, kExcerptBytes) + "\"";
            return false;
        };
        if (read == LineRead::End)
            break;
        if (read == LineRead::TooLong)
            return fail("longer than " + std::to_string(kMaxLineBytes) + " bytes");
        // The total is checked once a line has been read, so the reading overshoots the limit by
        // one line at most, and a line is itself limited.
        if (total > kMaxFileBytes)
            return fail("the file goes on past " + std::to_string(kMaxFileBytes >> 20) + " MB");

        // Has to come before comments are cut off: the mark begins with the comment sign, so the
        // cut would leave nothing of the line.
        if (line.rfind(kOptionsMark, 0) == 0) {
            std::istringstream words(line.substr(std::strlen(kOptionsMark)));
            for (std::string w; words >> w;)
                recordedOptions.push_back(w);
            continue;
        }
        const std::string text = line.substr(0, line.find('#'));
        std::istringstream words(text);
        std::vector<std::string> t;
        for (std::string w; words >> w;)
            t.push_back(w);
        if (t.empty())
            continue;

        unsigned frame = 0;
        if (!engine::parseNumber(t[0], frame))
            return fail("expected a frame number first");
        if (t.size() < 2)
            return fail("expected an event after the frame number");

        const std::string& word = t[1];
        float x = 0, y = 0;
        // Worked out for every event but used only by those with a point: exactly four words, the
        // last two of them finite numbers.
        const bool point = t.size() == 4 && parseCoordinate(t[2], x) && parseCoordinate(t[3], y);
        if (word == "tap") {
            if (!point)
                return fail("expected \"N tap X Y\"");
            // One more than the largest frame would wrap round to 0, and the release would sort
            // ahead of its own press.
            if (frame == std::numeric_limits<unsigned>::max())
                return fail("a tap needs the frame after it");
            events.push_back({frame, {Type::TouchDown, {x, y}}});
            events.push_back({frame + 1, {Type::TouchUp, {x, y}}});
        } else if (word == "key") {
            if (t.size() != 3 || t[2] != "back")
                return fail("expected \"N key back\"");
            events.push_back({frame, {Type::BackKey, {}}});
        } else if (const Word* w = findWord(word)) {
            if (w->atPoint ? !point : t.size() != 2)
                return fail(std::string("expected \"N ") + w->name + (w->atPoint ? " X Y\"" : "\""));
            events.push_back({frame, {w->type, {x, y}}});
        } else {
            return fail("unknown event \"" + engine::printableText(word, kExcerptBytes) + "\"");
        }
    }
    // The sort must be stable, since order within a frame matters: "5 tap 10 20" followed by "6
    // down 10 20" puts the tap's release and the new press both in frame 6, and the release has to
    // stay first.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
    m_events = std::move(events);
    m_recordedOptions = std::move(recordedOptions);
    m_next = 0;
    return true;
}

bool Replay::load(const std::string& path, std::string& error)
{
    std::error_code ec;
    // On Linux a folder can be opened as a stream and then gives no bytes, which would pass for an
    // empty script. If the check itself fails, opening the file below decides.
    if (std::filesystem::is_directory(path, ec)) {
        error = path + " is a folder, not a replay file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    if (parse(in, error))
        return true;
    error = path + " " + error;
    return false;
}

void Replay::takeEventsAt(unsigned frame, std::vector<engine::PlatformEvent>& due)
{
    // Takes earlier frames too, so an event is not lost when frames are skipped: with events at 3
    // and 5, asking for 4 gives the first and asking for 6 the second.
    while (m_next < m_events.size() && m_events[m_next].frame <= frame)
        due.push_back(m_events[m_next++].event);
}

bool Replay::writeLine(std::ostream& out, unsigned frame, const engine::PlatformEvent& event)
{
    // Neither is input of the game's: a quit comes from outside, buttons reach it as touches.
    if (event.type == Type::Quit || event.type == Type::ButtonDown || event.type == Type::ButtonUp)
        return false;
    out << frame << ' ';
    if (event.type == Type::BackKey) {
        out << "key back\n";
        return true;
    }
    for (const Word& w : kWords) {
        if (w.type != event.type)
            continue;
        out << w.name;
        if (w.atPoint) // the shortest form that reads back exactly
            out << ' ' << engine::formatNumber(event.position.x) << ' ' << engine::formatNumber(event.position.y);
        out << '\n';
    }
    return true;
}

void Replay::writeOptions(std::ostream& out, const std::vector<std::string>& options)
{
    out << kOptionsMark;
    for (const std::string& option : options)
        out << ' ' << option;
    out << '\n';
}
