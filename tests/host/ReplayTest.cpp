/*
 * Pins down the replay text format from both sides: parse turns lines into events, takeEventsAt
 * hands out those due at a frame, and writeLine makes lines that parse accepts again. Most tests
 * feed text from strings, while the last one gives load paths that cannot yield a replay. A
 * failure is a false result with its message in the string passed along.
 */
#include "host/Replay.h"

#include <gtest/gtest.h>

#include <sstream>

using Type = engine::PlatformEvent::Type;

TEST(ReplayTest, ReadsEveryEventInFrameOrder)
{
    // The tap of frame 10 is listed ahead of frames 3 to 5, so the order has to come from the
    // numbers. The trailing comment, the blank line and the carriage return before a line end must
    // change nothing.
    std::istringstream in("# a session\n"
                          "10 tap 160 240   # start\n"
                          "3 down 1.5 2\n"
                          "4 move 3 -4\n"
                          "5 up 3 4\n"
                          "\n"
                          "11 key back\n"
                          "11 background\r\n"
                          "12 foreground\n");
    Replay replay;
    std::string error;
    ASSERT_TRUE(replay.parse(in, error)) << error;
    std::vector<engine::PlatformEvent> due = {{Type::Quit, {}}}; // appended to, as the launcher's own list
    // Nothing is due at frame 2, so the Quit already in the list must stay there alone.
    replay.takeEventsAt(2, due);
    EXPECT_EQ(due, (std::vector<engine::PlatformEvent>{{Type::Quit, {}}}));
    const auto takeEventsAt = [&replay](unsigned frame) {
        std::vector<engine::PlatformEvent> events;
        replay.takeEventsAt(frame, events);
        return events;
    };

    EXPECT_EQ(takeEventsAt(3), (std::vector<engine::PlatformEvent>{{Type::TouchDown, {1.5f, 2}}}));
    EXPECT_EQ(takeEventsAt(4), (std::vector<engine::PlatformEvent>{{Type::TouchMove, {3, -4}}}));
    EXPECT_EQ(takeEventsAt(5), (std::vector<engine::PlatformEvent>{{Type::TouchUp, {3, 4}}}));
    EXPECT_EQ(takeEventsAt(10), (std::vector<engine::PlatformEvent>{{Type::TouchDown, {160, 240}}}));
    // The tap lifts on the next frame, ahead of what the file lists later for that frame.
    EXPECT_EQ(takeEventsAt(11), (std::vector<engine::PlatformEvent>{
                                           {Type::TouchUp, {160, 240}}, {Type::BackKey, {}}, {Type::Background, {}}}));
    EXPECT_EQ(takeEventsAt(12), (std::vector<engine::PlatformEvent>{{Type::Foreground, {}}}));
}

TEST(ReplayTest, MalformedLinesAreReportedWithTheirNumber)
{
    // Each `why` is a piece of the expected message. 4294967295 is the largest 32-bit unsigned
    // number, so a tap there has no following frame to lift on. "nan" is refused as a coordinate
    // although the standard number parsers accept it.
    const struct {
        const char* line;
        const char* why;
    } cases[] = {
        {"down 1 2", "frame number"},
        {"-1 down 1 2", "frame number"},
        {"7", "event"},
        {"7 down 1", "N down X Y"},
        {"7 move 1 2 3", "N move X Y"},
        {"7 up 1 y", "N up X Y"},
        {"7 tap nan 2", "N tap X Y"},
        {"7 key home", "N key back"},
        {"7 background now", "N background"},
        {"7 jump 1 2", "unknown event \"jump\""},
        {"4294967295 tap 1 2", "frame after"},
    };
    for (const auto& c : cases) {
        // A good event and a comment come first, which makes the bad line number 3: comment lines
        // count too.
        std::istringstream in(std::string("0 tap 1 1\n# fine so far\n") + c.line + "\n");
        Replay replay;
        std::string error;
        EXPECT_FALSE(replay.parse(in, error)) << c.line;
        EXPECT_NE(error.find("line 3"), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_NE(error.find(c.line), std::string::npos) << error;
    }
}

TEST(ReplayTest, WrittenLinesReadBackTheSameSession)
{
    // 470.1f has no exact binary form, so the writer must put out enough digits to give back the
    // same float. The two events of frame 9 must also keep their order.
    const std::vector<Replay::Event> session = {
        {0, {Type::TouchDown, {12.25f, 470.1f}}}, {1, {Type::TouchMove, {13, 469}}}, {2, {Type::TouchUp, {13, 469}}},
        {9, {Type::BackKey, {}}},                 {9, {Type::Background, {}}},      {30, {Type::Foreground, {}}},
    };
    std::ostringstream out;
    for (const Replay::Event& e : session)
        EXPECT_TRUE(Replay::writeLine(out, e.frame, e.event));
    EXPECT_FALSE(Replay::writeLine(out, 31, {Type::Quit, {}})); // closing the window is not input to replay

    std::istringstream in(out.str());
    Replay replay;
    std::string error;
    ASSERT_TRUE(replay.parse(in, error)) << error << "\n" << out.str();
    // Has to stop the test on a mismatch, because the loop below indexes the events read by the
    // length of session.
    ASSERT_EQ(replay.getEvents().size(), session.size());
    for (size_t i = 0; i < session.size(); ++i) {
        EXPECT_EQ(replay.getEvents()[i].frame, session[i].frame);
        EXPECT_EQ(replay.getEvents()[i].event, session[i].event) << out.str();
    }
}

TEST(ReplayTest, LinesAreBoundedAndQuotedAsPrintableText)
{
    // The second text has a zero byte inside, so its length of 14 is given; without it the string
    // would end after "1 ". The first is over the limit only because of its comment, which shows
    // that the whole line is measured.
    const struct {
        std::string text;
        const char* why;
        std::string quoted;
    } cases[] = {
        {"1 tap 1 1 # " + std::string(2000, 'x') + "\n", "line 1: longer than 1024 bytes", "1 tap 1 1 # xxx"},
        {std::string("1 \0\x01\xff\x1b[2J tap\n", 14), "line 1: unknown event", "\"1 \\x00\\x01\\xff\\x1b[2J tap\""},
        {"2 jump " + std::string(100, 'y') + "\n", "line 1: unknown event", "\"2 jump yyy"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        Replay replay;
        std::string error;
        EXPECT_FALSE(replay.parse(in, error));
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with `why`.
        EXPECT_EQ(error.rfind(c.why, 0), 0u) << error;
        EXPECT_NE(error.find(c.quoted), std::string::npos) << error;
        // Lines of 100 and 2000 filler characters must be cut when quoted, or the message would
        // grow with the input.
        EXPECT_LT(error.size(), 200u) << error;
        for (char ch : error)
            EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << error;
    }
}

TEST(ReplayTest, WhatCannotBeReadAsAReplayIsNamed)
{
    // The length limit has to apply while a line is being read: collecting all of /dev/zero's
    // first line before measuring it would never finish.
    const struct {
        const char* path;
        const char* says;
    } cases[] = {
        {"/nonexistent/session.replay", "cannot read /nonexistent/session.replay"},
        {"/tmp", "/tmp is a folder"},
        {"/dev/zero", "line 1: longer than 1024 bytes: \"\\x00\\x00"}, // endless, without a line end
    };
    for (const auto& c : cases) {
        Replay replay;
        std::string error;
        EXPECT_FALSE(replay.load(c.path, error)) << c.path;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}
