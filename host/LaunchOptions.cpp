/*
 * Turns the command line into the fields of LaunchOptions in two passes: validators built on the
 * check functions refuse bad text while the arguments are read, then the same functions run again
 * to store the accepted values. When a replay is named, its file is loaded and the options
 * recorded in it go through a second, nested parse, whose results fill in only what the real
 * command line left out. In the other direction, toRecord writes a session's settings as option
 * words that this parser reads back.
 */
#include "host/LaunchOptions.h"

#include "engine/base/NumberText.h"
#include "engine/base/PrintableText.h"
#include "host/Replay.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>

namespace {

constexpr unsigned kMaxFrameSide = 8192;

// Read in both directions: parse looks a platform up by name and toRecord finds the name by value.
// Each name the --platform check accepts must be here, because the lookup throws on a missing one,
// outside the try block.
const std::map<std::string, engine::Platform> kPlatforms = {
    {"android", engine::Platform::Android}, {"iphone", engine::Platform::IPhone}, {"ipad", engine::Platform::IPad}};

// Returns an empty string when the text is accepted, otherwise the message to show, as the option
// reader expects of a validator. "640x960" splits at index 3 into 640 and 960; "960x960" is
// refused, since the width must be strictly smaller. A null out only checks.
std::string checkFrameSize(const std::string& text, engine::Size* out)
{
    const size_t x = text.find('x');
    unsigned w = 0, h = 0;
    if (x == std::string::npos || !engine::parseNumber(text.substr(0, x), w) || !engine::parseNumber(text.substr(x + 1), h) || w == 0 ||
        h == 0 || w > kMaxFrameSide || h > kMaxFrameSide)
        return "expected WxH in pixels, each 1.." + std::to_string(kMaxFrameSide) + ", got \"" + text + "\"";
    // The phone holds the game upright: a landscape frame would show an empty screen.
    if (w >= h)
        return "the game is portrait only, so the width must be less than the height, got \"" + text + "\"";
    if (out)
        *out = engine::Size(float(w), float(h));
    return {};
}

std::string checkDataDir(const std::string& text)
{
    // With an error code, a path that cannot be examined raises no exception and passes here, as
    // does one that does not exist yet.
    std::error_code ec;
    if (std::filesystem::exists(text, ec) && !std::filesystem::is_directory(text, ec))
        return "\"" + text + "\" is a file, not a folder";
    return {};
}

std::string checkScreenshot(const std::string& text, LaunchOptions::Screenshot* out)
{
    // Only the first colon separates, so "120:shots/a:b.png" means frame 120 and the path
    // "shots/a:b.png". A path of no characters is refused.
    const size_t colon = text.find(':');
    unsigned frame = 0;
    if (colon == std::string::npos || !engine::parseNumber(text.substr(0, colon), frame) || colon + 1 == text.size())
        return "expected N:PATH, got \"" + text + "\"";
    if (out)
        *out = {frame, text.substr(colon + 1)};
    return {};
}

} // namespace

std::optional<int> LaunchOptions::parse(int argc, char** argv)
{
    CLI::App app("Runs the game in a window, or headless for tests, replays and screenshots.", "skandor");
    std::string frameSizeText, platformText = "android";
    std::vector<std::string> screenshotTexts;

    app.add_flag("--headless", headless, "No window, silent audio, fixed 1/60 s steps as fast as possible");
    app.add_option("--frames", frames, "Stop after N frames, exit status 0");
    app.add_option("--frame-size", frameSizeText, "Device frame size in pixels (default 640x960)")
        ->check(CLI::Validator([](std::string& s) { return checkFrameSize(s, nullptr); }, "WxH"));
    app.add_option("--platform", platformText, "Platform code 3, 4 or 5 (default android)")
        ->check(CLI::IsMember({"android", "iphone", "ipad"}));
    app.add_option("--data-dir", dataDir, "Where the settings store lives")
        ->check(CLI::Validator([](std::string& s) { return checkDataDir(s); }, "DIR"));
    app.add_option("--seed", seed, "The gameplay generator's seed, in place of the current time; also fixes the game's clock");
    app.add_option("--replay", replayFile, "Scripted input");
    app.add_option("--record", recordFile, "Write the input of this session as a replay file");
    app.add_option("--screenshot", screenshotTexts, "After frame N is drawn, save it as PNG (repeatable)")
        ->check(CLI::Validator([](std::string& s) { return checkScreenshot(s, nullptr); }, "N:PATH"));
    app.add_option("--summary", summaryPath, "At exit, write a JSON summary; - is standard output");
    app.add_flag("--autoplay", autoplay, "A built-in player plays the game");
    app.add_flag("--verbose", verbose, "Also show the game's own log lines and the system libraries' messages");
    app.add_flag("--open-links", openLinks, "Open web pages, shares and \"more apps\" in the desktop's browser");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // The help request is itself a kind of ParseError, so this handler has to come first or
        // --help would end with status 2.
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "skandor: " << e.what() << "\nRun with --help for the options.\n";
        return 2;
    }
    // Empty means the option was not given, and frameSize keeps its default. Text that got this
    // far has passed the validator, so the result needs no second look.
    if (!frameSizeText.empty())
        checkFrameSize(frameSizeText, &frameSize);
    platform = kPlatforms.at(platformText);
    for (const std::string& text : screenshotTexts) {
        Screenshot shot;
        checkScreenshot(text, &shot);
        screenshots.push_back(shot);
    }
    return replayFile.empty() ? std::nullopt : adoptRecordedOptions(app);
}

std::optional<int> LaunchOptions::adoptRecordedOptions(const CLI::App& app)
{
    if (!replay.load(replayFile, replayError))
        return std::nullopt; // the session says why, as it opens its inputs
    std::vector<std::string> args = {"skandor"};
    for (const std::string& token : replay.getRecordedOptions()) {
        // A replay may come from anyone: it names no files and turns on nothing.
        const bool option = token.rfind("--", 0) == 0;
        // The whole token is compared, so an option and its value must be separate tokens:
        // "--seed=7" is refused. As --replay is not in the list either, the nested parse below
        // cannot load another replay.
        if (option && std::find(std::begin(kRecordedOptions), std::end(kRecordedOptions), token) ==
                          std::end(kRecordedOptions)) {
            std::cerr << "skandor: --replay: " << replayFile << " records " << engine::printableText(token, 60)
                      << ", which a replay does not set\n";
            return 2;
        }
        // The option reader would quote it raw.
        if (engine::printableText(token) != token) {
            std::cerr << "skandor: --replay: " << replayFile << " records " << engine::printableText(token, 60)
                      << ", which is no option's text\n";
            return 2;
        }
        args.push_back(token);
    }
    std::vector<char*> argv;
    // These pointers refer to the strings in args, which must not grow or change from here until
    // the nested parse is done.
    for (std::string& arg : args)
        argv.push_back(arg.data());
    LaunchOptions recorded;
    // A held status of 0 also counts as true here, so a recorded "-h" ends with 2 like any other
    // failure.
    if (recorded.parse(int(argv.size()), argv.data())) {
        std::cerr << "skandor: --replay: the options recorded in " << replayFile << " are not valid\n";
        return 2;
    }
    // Counting occurrences, not comparing with defaults, lets an explicit default win: "--platform
    // android" holds against a recording made on ipad.
    if (!app.count("--seed"))
        seed = recorded.seed;
    if (!app.count("--frame-size"))
        frameSize = recorded.frameSize;
    if (!app.count("--platform"))
        platform = recorded.platform;
    if (!app.count("--frames"))
        frames = recorded.frames;
    return std::nullopt;
}

// The seed is passed in because the session may have taken it from the clock, leaving the seed
// field empty. The length is not known yet when this is called, so --frames is left for the
// session to write at its end.
std::vector<std::string> LaunchOptions::toRecord(uint32_t sessionSeed) const
{
    std::string platformName;
    for (const auto& [name, code] : kPlatforms)
        if (code == platform)
            platformName = name;
    return {"--seed", std::to_string(sessionSeed), "--frame-size",
            std::to_string(unsigned(frameSize.width)) + "x" + std::to_string(unsigned(frameSize.height)), "--platform",
            platformName};
}
