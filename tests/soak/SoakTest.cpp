// A long session under the sanitizers: the built-in player plays while random touches, pauses, trips to
// the background and bursts of taps on the screens' buttons come at random moments, so some land in the
// middle of scene fades. Every 60th frame is saved as a picture, so it is drawn to pixels. The session
// ends cleanly with no sanitizer report and no leak, and once the game has warmed up its heap and its
// resident memory stay flat.
//
// SKANDOR_SOAK_FRAMES sets the length (default 60,000 frames: 17 minutes of play, and the least: by
// then the sanitizer's quarantine of freed memory is full and resident memory means something),
// SKANDOR_SOAK_SEED the random moments (default 1). CTest runs four seeds side by side.
#include "host/Launcher.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <malloc.h>
#include <random>
#include <sstream>
#include <thread>

#include <unistd.h>

namespace fs = std::filesystem;

// Present when the sanitizers are linked in.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));
extern "C" int __lsan_do_recoverable_leak_check() __attribute__((weak));

#ifdef SKANDOR_LSAN_SUPPRESSIONS
// The system libraries' own leaks, as the game's executable has them.
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" SKANDOR_LSAN_SUPPRESSIONS;
}
#endif

namespace {

unsigned fromEnvironment(const char* name, unsigned fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? unsigned(std::strtoul(text, nullptr, 10)) : fallback;
}

// The bytes the program holds on its heap, and its resident memory.
struct Memory {
    double seconds = 0;
    size_t heap = 0;
    size_t resident = 0;

    static Memory now(double seconds)
    {
        Memory m{seconds, 0, 0};
        if (__sanitizer_get_current_allocated_bytes) {
            m.heap = __sanitizer_get_current_allocated_bytes();
        } else {
            const struct mallinfo2 info = mallinfo2();
            m.heap = info.uordblks + info.hblkhd;
        }
        std::ifstream statm("/proc/self/statm");
        size_t pages = 0, residentPages = 0;
        statm >> pages >> residentPages;
        m.resident = residentPages * size_t(::sysconf(_SC_PAGESIZE));
        return m;
    }
};

// Samples memory every quarter of a second while it lives.
class MemoryWatch {
public:
    MemoryWatch()
        : m_thread([this] {
              const auto start = std::chrono::steady_clock::now();
              while (!m_stop) {
                  const std::chrono::duration<double> since = std::chrono::steady_clock::now() - start;
                  m_samples.push_back(Memory::now(since.count()));
                  std::this_thread::sleep_for(std::chrono::milliseconds(250));
              }
          })
    {
    }
    // Stops sampling; the samples are the watch's to give.
    std::vector<Memory> stop()
    {
        m_stop = true;
        m_thread.join();
        return m_samples;
    }

private:
    std::atomic<bool> m_stop{false};
    std::vector<Memory> m_samples;
    std::thread m_thread;
};

// What goes on around the built-in player, one event at a random moment every two seconds or so.
std::string randomInput(unsigned frames, std::mt19937& random)
{
    std::map<unsigned, std::vector<std::string>> at; // frame → lines, so the file is in frame order
    // First the help pages, drawn on frame 59: every picture the game keeps loaded is then drawn once
    // before memory is measured (the title's and the run's come by themselves).
    at[40].push_back("tap 152 404");
    at[90].push_back("tap 160 240");
    auto uniform = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto point = [&] { return std::to_string(uniform(0, 320)) + " " + std::to_string(uniform(0, 480)); };
    // Where the screens' buttons are on a 320 × 480 screen: the title's start, the pause button, the
    // pause screen's two buttons, the result's retry and title.
    const char* const buttons[] = {"85 144", "30 457", "82 144", "238 144", "160 111", "95 69"};
    for (unsigned frame = 120; frame + 300 < frames; frame += unsigned(uniform(20, 220))) {
        const int kind = uniform(0, 99);
        if (kind < 35) {
            at[frame].push_back("tap " + point());
        } else if (kind < 45) {
            at[frame].push_back("down " + point());
            for (int step = 1; step <= 5; ++step)
                at[frame + unsigned(step) * 3].push_back("move " + point());
            at[frame + 18].push_back("up " + point());
        } else if (kind < 60) {
            at[frame].push_back("background");
            at[frame + unsigned(uniform(1, 240))].push_back("foreground");
        } else if (kind < 70) {
            at[frame].push_back("tap 30 457"); // the pause button; the player goes back to the game
        } else if (kind < 85) {
            // The run left for the title from the pause screen, now and then with a trip to the
            // background while the fade runs.
            const unsigned leave = frame + unsigned(uniform(20, 60));
            at[frame].push_back("tap 30 457");
            at[leave].push_back("tap 238 144");
            if (uniform(0, 1)) {
                const unsigned away = leave + unsigned(uniform(1, 40));
                at[away].push_back("background");
                at[away + unsigned(uniform(1, 60))].push_back("foreground");
            }
        } else {
            // A burst on the buttons that change scenes: some presses come as a fade begins or ends.
            for (unsigned tap = 0; tap < 40; tap += 2)
                at[frame + tap * 3].push_back(std::string("tap ") + buttons[uniform(0, 5)]);
        }
    }
    std::ostringstream lines;
    lines << "# The soak's random input around the built-in player.\n";
    for (const auto& [frame, events] : at)
        for (const std::string& event : events)
            lines << frame << ' ' << event << '\n';
    return lines.str();
}

// The least and the most of a field among the samples in [from, to).
std::pair<size_t, size_t> range(const std::vector<Memory>& samples, double from, double to, size_t Memory::*field)
{
    size_t least = SIZE_MAX, most = 0;
    for (const Memory& m : samples) {
        if (m.seconds >= from && m.seconds < to) {
            least = std::min(least, m.*field);
            most = std::max(most, m.*field);
        }
    }
    return {least, most};
}

double mebibytes(size_t bytes)
{
    return double(bytes) / (1024 * 1024);
}

TEST(SoakTest, HoursOfPlayEndCleanlyWithNoLeakAndFlatMemory)
{
    const unsigned frames = fromEnvironment("SKANDOR_SOAK_FRAMES", 60000);
    const unsigned seed = fromEnvironment("SKANDOR_SOAK_SEED", 1);
    ASSERT_GE(frames, 60000u) << "a soak plays a quarter of an hour at least";
    std::string folder = (fs::temp_directory_path() / "skandor_soak_XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(folder.data()));
    std::mt19937 random(seed);
    std::ofstream(folder + "/input.replay") << randomInput(frames, random);

    std::vector<std::string> args = {"skandor",   "--headless", "--autoplay", "--frames",  std::to_string(frames),
                                     "--seed",    std::to_string(seed),      "--data-dir", folder + "/data",
                                     "--replay",  folder + "/input.replay",  "--summary",  folder + "/summary.json"};
    for (unsigned frame = 59; frame < frames; frame += 60) {
        args.push_back("--screenshot");
        args.push_back(std::to_string(frame) + ":" + folder + "/frame.png");
    }
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    MemoryWatch watch;
    const int status = runLauncher(int(argv.size()) - 1, argv.data());
    const std::vector<Memory> samples = watch.stop();

    EXPECT_EQ(status, 0);
    std::ifstream summaryFile(folder + "/summary.json");
    const nlohmann::json summary = nlohmann::json::parse(summaryFile, nullptr, false);
    ASSERT_TRUE(summary.is_object());
    EXPECT_EQ(summary["frames"], frames);
    // Runs end, by the player's death or the input's trips to the title: the session moves on.
    EXPECT_GE(summary["runs"].size() + 0u, std::max(1u, frames / 100000)) << "the session stopped moving on";
    if (__lsan_do_recoverable_leak_check) {
        EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "the leak checker found leaks (reported above)";
    }

    // The session in tenths: the heap's and resident memory's least and most (the screens' pictures
    // come and go, and the frames saved are drawn in buffers of their own).
    ASSERT_GE(samples.size(), 40u);
    const double length = samples.back().seconds + 0.001;
    std::cout << "soak: " << frames << " frames, " << summary["runs"].size() << " runs, ended on the "
              << summary["scene"].get<std::string>() << " screen, seed " << seed << "\n";
    for (int tenth = 0; tenth < 10; ++tenth) {
        const double from = length * tenth / 10, to = length * (tenth + 1) / 10;
        const auto heap = range(samples, from, to, &Memory::heap);
        const auto resident = range(samples, from, to, &Memory::resident);
        std::cout << "soak: tenth " << tenth + 1 << ": heap " << mebibytes(heap.first) << " to "
                  << mebibytes(heap.second) << " MiB, resident " << mebibytes(resident.first) << " to "
                  << mebibytes(resident.second) << " MiB\n";
    }
    // Flat once warmed up (the heap still grows for some 25,000 frames, nearly half a default session:
    // every screen's pictures drawn, pools and the renderer's copies grown): what the heap holds at its
    // least (in a run, no other screen's pictures loaded) is the same in the last quarter as in the
    // third, give or take a megabyte; resident memory at its least stays within a tenth of its level
    // (the sanitizer's allocator keeps freed memory its own way, so any growth of the game's shows in
    // the heap first).
    const size_t heapEarly = range(samples, length / 2, 3 * length / 4, &Memory::heap).first;
    const size_t heapLate = range(samples, 3 * length / 4, length, &Memory::heap).first;
    const size_t residentEarly = range(samples, length / 2, 3 * length / 4, &Memory::resident).first;
    const size_t residentLate = range(samples, 3 * length / 4, length, &Memory::resident).first;
    EXPECT_LE(heapLate, heapEarly + (1 << 20)) << "the heap grew";
    EXPECT_LE(residentLate, residentEarly + residentEarly / 10) << "resident memory grew";
    if (!HasFailure())
        fs::remove_all(folder);
    else
        std::cout << "soak: its input, summary and last picture are in " << folder << '\n';
}

} // namespace
