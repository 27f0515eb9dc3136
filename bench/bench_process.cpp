// The game as a whole process, the plain `skandor` executable, timed from outside: start-up to the
// first title frame (the process's whole life: start, first frame, exit) laid out headless, drawn and
// saved headless, and presented in a window, each against an empty SDL program's doing the least of
// the same (bench/empty_sdl.cpp), paired and alternated; the built-in player's runs for a
// ten-minute session (36,000 frames) on one core, and the same session replayed without the player, as
// simulated frames per second after start-up, with the player's share of the session's time; and
// that session's peak resident memory; and the allocations of each frame of a recorded session that
// shows every screen (bench/sessions/every_screen.replay), counted inside the plain executable by a
// preloaded counter (FrameAllocations.cpp), headless and, when a display is given, in a window, with
// the counter's whole-process total checked against valgrind's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kSessionFrames = 36000;

struct Finished {
    double seconds = 0;
    double cpuSeconds = 0; // the process's own, user and system: what a busy machine disturbs least
    double peakMb = 0;
    bool ok = false;
};

// Variables set for a command; an empty value unsets one.
using Environment = std::vector<std::pair<std::string, std::string>>;

const Environment kHeadless = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};

// The first processor this benchmark may run on (`taskset -c 5 bench_process` measures on processor 5).
int firstProcessor()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &allowed))
                return cpu;
    return 0;
}

// Runs a command on one processor, the first this benchmark may use, with its output thrown away
// (standard error to `errors` if given).
Finished run(const std::vector<std::string>& command, const Environment& environment = kHeadless,
             const std::string& errors = "/dev/null")
{
    static const int processor = firstProcessor();
    std::vector<char*> argv;
    for (const std::string& a : command)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(processor, &one);
        sched_setaffinity(0, sizeof one, &one);
        if (!freopen("/dev/null", "w", stdout) || !freopen(errors.c_str(), "w", stderr))
            _exit(126);
        for (const auto& [name, value] : environment)
            value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Finished f;
    f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    f.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    f.peakMb = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    f.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return f;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string dataDir()
{
    return "/tmp/bench_process_" + std::to_string(getpid());
}

double s_startupMs = 0, s_startupRatio = 0, s_peakMb = 0;
double s_autoplayFramesPerSecond = 0, s_gameFramesPerSecond = 0, s_autoplayShare = 0;
double s_firstDrawnRatio = 0, s_firstDrawnMs = 0, s_firstWindowRatio = 0, s_firstWindowMs = 0;

// A window on the display SKANDOR_BENCH_DISPLAY names (scripts/bench starts Xvfb), with SDL's own
// choices as a player gets them (no sound card: the dummy output).
Environment windowEnvironment(const char* display)
{
    return {{"DISPLAY", display},
            {"SDL_VIDEODRIVER", ""},
            {"SDL_RENDER_DRIVER", ""},
            {"SDL_FRAMEBUFFER_ACCELERATION", ""},
            {"SDL_AUDIODRIVER", "dummy"}};
}

// The game's whole process against the floor's, in pairs, which one goes first alternating: the medians
// of the game's time and of the pairs' ratios. False if a run failed.
bool timePairs(benchmark::State& state, const std::vector<std::string>& game, const std::vector<std::string>& floor,
               const Environment& environment, double& gameMs, double& ratio)
{
    std::vector<double> games, ratios;
    int pair = 0;
    for (auto _ : state) {
        Finished g, e;
        if (pair++ % 2 == 0) {
            g = run(game, environment);
            e = run(floor, environment);
        } else {
            e = run(floor, environment);
            g = run(game, environment);
        }
        if (!g.ok || !e.ok) {
            state.SkipWithError("a start-up run failed");
            return false;
        }
        games.push_back(g.seconds);
        ratios.push_back(g.seconds / e.seconds);
        state.SetIterationTime(g.seconds);
    }
    gameMs = median(games) * 1000;
    ratio = median(ratios);
    state.counters["game_ms"] = gameMs;
    state.counters["ratio_vs_floor"] = ratio;
    return true;
}

// Start-up to the first title frame laid out (`--frames 1`), against the empty SDL program.
void BM_Startup(benchmark::State& state)
{
    timePairs(state, {SKANDOR_EXECUTABLE, "--headless", "--frames", "1", "--seed", "1", "--data-dir", dataDir()},
              {SKANDOR_EMPTY_SDL}, kHeadless, s_startupMs, s_startupRatio);
}

// Start-up to the first title frame drawn and saved as PNG, against the empty SDL program.
void BM_FirstDrawnFrame(benchmark::State& state)
{
    timePairs(state,
              {SKANDOR_EXECUTABLE, "--headless", "--frames", "1", "--seed", "1", "--data-dir", dataDir(),
               "--screenshot", "0:" + dataDir() + ".first.png"},
              {SKANDOR_EMPTY_SDL}, kHeadless, s_firstDrawnMs, s_firstDrawnRatio);
    std::remove((dataDir() + ".first.png").c_str());
}

// Start-up to the first title frame presented in a window, against the empty SDL program presenting
// one cleared frame in a window of the same size.
void BM_FirstWindowFrame(benchmark::State& state)
{
    const char* display = std::getenv("SKANDOR_BENCH_DISPLAY");
    if (!display) {
        state.SkipWithError("no display (SKANDOR_BENCH_DISPLAY)");
        return;
    }
    timePairs(state, {SKANDOR_EXECUTABLE, "--frames", "1", "--seed", "1", "--data-dir", dataDir()},
              {SKANDOR_EMPTY_SDL, "--window"}, windowEnvironment(display), s_firstWindowMs, s_firstWindowRatio);
}

// The built-in player's session, and the same session replayed from its recording: the game alone,
// frame for frame, with no player. Each pair is timed in the processes' own CPU time, less a start-up
// (`--frames 1`) of the same pair, alternating which runs first.
void BM_Session(benchmark::State& state)
{
    mkdir(dataDir().c_str(), 0700); // the recording's folder; the game makes its own data folder anyway
    const std::string recording = dataDir() + "/session.replay";
    const std::vector<std::string> common = {SKANDOR_EXECUTABLE, "--headless", "--seed", "1", "--data-dir", dataDir()};
    const auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> command = common;
        command.insert(command.end(), extra.begin(), extra.end());
        return command;
    };
    const std::string frames = std::to_string(kSessionFrames);
    if (!run(with({"--autoplay", "--frames", frames, "--record", recording})).ok) {
        state.SkipWithError("the session could not be recorded");
        return;
    }
    const std::vector<std::string> autoplay = with({"--autoplay", "--frames", frames});
    const std::vector<std::string> game = with({"--replay", recording, "--frames", frames});
    const std::vector<std::string> startup = with({"--frames", "1"});
    std::vector<double> autoplayRates, gameRates, shares, peaks;
    int pair = 0;
    for (auto _ : state) {
        Finished a, g;
        if (pair++ % 2 == 0) {
            a = run(autoplay);
            g = run(game);
        } else {
            g = run(game);
            a = run(autoplay);
        }
        const Finished up = run(startup);
        if (!a.ok || !g.ok || !up.ok) {
            state.SkipWithError("the session failed");
            return;
        }
        autoplayRates.push_back(double(kSessionFrames) / std::max(1e-6, a.cpuSeconds - up.cpuSeconds));
        gameRates.push_back(double(kSessionFrames) / std::max(1e-6, g.cpuSeconds - up.cpuSeconds));
        shares.push_back((a.cpuSeconds - g.cpuSeconds) / a.cpuSeconds);
        peaks.push_back(a.peakMb);
        state.SetIterationTime(a.seconds);
    }
    s_autoplayFramesPerSecond = median(autoplayRates);
    s_gameFramesPerSecond = median(gameRates);
    s_autoplayShare = median(shares);
    s_peakMb = *std::max_element(peaks.begin(), peaks.end());
    state.counters["autoplay_frames_per_second"] = s_autoplayFramesPerSecond;
    state.counters["game_frames_per_second"] = s_gameFramesPerSecond;
    state.counters["autoplay_share"] = s_autoplayShare;
    state.counters["peak_rss_mb"] = s_peakMb;
}

// The allocations of each frame of the recorded session, by screen. Frame 0 also holds the start-up. A
// screen's steady frames are all but its entry frames: the first of each stay on it, which builds the
// screen (its layers, labels and pictures) or takes one laid over it down, and, for a screen faded in,
// the frame its fade ends, whose entry hooks build the rest of it (the title's new-record badge, the
// result's advertising requests) and which releases the screen faded out.
struct FrameAllocations {
    struct Screen {
        size_t frames = 0, allocations = 0, framesAllocating = 0, most = 0;
        size_t entries = 0, onEntry = 0; // first frames of a stay, and their allocations
        std::vector<double> each;        // the steady frames'
        double steadyMean() const { return double(allocations) / double(std::max<size_t>(1, frames)); }
    };
    std::map<std::string, Screen> screens;
    size_t startup = 0;
    size_t total = 0; // the whole process's, start to exit
    bool ok = false;

    // The mean per steady frame on the screen that allocates most.
    double worstSteadyMean() const
    {
        double worst = 0;
        for (const auto& [name, screen] : screens)
            worst = std::max(worst, screen.steadyMean());
        return worst;
    }
    // The median steady frame's on the screen whose median is highest.
    double worstMedian() const
    {
        double worst = 0;
        for (const auto& [name, screen] : screens)
            if (!screen.each.empty())
                worst = std::max(worst, median(screen.each));
        return worst;
    }
};

// Each counted session starts from its own fresh data folder, so all play the same session.
FrameAllocations countFrameAllocations(const std::string& name, const std::vector<std::string>& arguments,
                                       Environment environment)
{
    const std::string log = dataDir() + "." + name + ".allocations";
    environment.push_back({"LD_PRELOAD", SKANDOR_FRAME_ALLOCATIONS});
    environment.push_back({"SKANDOR_FRAME_ALLOCATIONS", log});
    std::vector<std::string> command = {SKANDOR_EXECUTABLE, "--replay", SKANDOR_SESSION, "--data-dir",
                                        dataDir() + "/" + name};
    command.insert(command.end(), arguments.begin(), arguments.end());
    FrameAllocations counted;
    if (!run(command, environment).ok)
        return counted;
    std::ifstream in(log);
    std::string first, screen, previous;
    size_t allocations = 0;
    int fading = 0, wasFading = 0;
    while (in >> first >> screen) {
        if (first == "total") {
            counted.total = std::stoul(screen);
            counted.ok = true;
            break;
        }
        in >> allocations >> fading;
        const bool entering = screen != previous || (wasFading && !fading);
        previous = screen;
        wasFading = fading;
        if (first == "0") {
            counted.startup = allocations;
            continue;
        }
        FrameAllocations::Screen& s = counted.screens[screen];
        if (entering) {
            ++s.entries;
            s.onEntry += allocations;
            continue;
        }
        ++s.frames;
        s.allocations += allocations;
        s.framesAllocating += allocations > 0;
        s.most = std::max(s.most, allocations);
        s.each.push_back(double(allocations));
    }
    std::remove(log.c_str());
    return counted;
}

void report(benchmark::State& state, const FrameAllocations& counted)
{
    for (const auto& [name, screen] : counted.screens) {
        state.counters[name + "_steady"] = screen.steadyMean();
        state.counters[name + "_median"] = screen.each.empty() ? 0 : median(screen.each);
        state.counters[name + "_most"] = double(screen.most);
        state.counters[name + "_allocating"] = double(screen.framesAllocating);
        state.counters[name + "_entry"] = double(screen.onEntry) / double(std::max<size_t>(1, screen.entries));
    }
    state.counters["startup"] = double(counted.startup);
}

FrameAllocations s_session, s_window;
double s_counterVsValgrind = 0;

void BM_SessionAllocations(benchmark::State& state)
{
    for (auto _ : state) {
        s_session = countFrameAllocations("session", {"--headless"}, kHeadless);
        if (!s_session.ok) {
            state.SkipWithError("the counted session failed");
            return;
        }
    }
    report(state, s_session);
}

// A window (windowEnvironment); the session plays at 60 frames a second, so it takes about 35 s.
void BM_WindowAllocations(benchmark::State& state)
{
    const char* display = std::getenv("SKANDOR_BENCH_DISPLAY");
    if (!display) {
        state.SkipWithError("no display (SKANDOR_BENCH_DISPLAY)");
        return;
    }
    for (auto _ : state) {
        s_window = countFrameAllocations("window", {}, windowEnvironment(display));
        if (!s_window.ok) {
            state.SkipWithError("the counted window session failed");
            return;
        }
    }
    report(state, s_window);
}

// The counter against an outside count: valgrind's total of the same headless session.
void BM_CounterAgainstValgrind(benchmark::State& state)
{
    if (std::system("valgrind --version >/dev/null 2>&1") != 0) {
        state.SkipWithError("valgrind is not installed");
        return;
    }
    const std::string errors = dataDir() + ".valgrind";
    for (auto _ : state) {
        if (!run({"/usr/bin/valgrind", SKANDOR_EXECUTABLE, "--headless", "--replay", SKANDOR_SESSION, "--data-dir",
                  dataDir() + "/valgrind"},
                 kHeadless, errors)
                 .ok) {
            state.SkipWithError("the session under valgrind failed");
            return;
        }
    }
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(errors.c_str());
    std::smatch match;
    const std::string all = text.str();
    if (!std::regex_search(all, match, std::regex("total heap usage: ([0-9,]+) allocs")) || s_session.total == 0) {
        state.SkipWithError("no valgrind total (or no counted session to compare with)");
        return;
    }
    std::string digits = match[1];
    digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
    s_counterVsValgrind = double(s_session.total) / std::stod(digits);
    state.counters["counter_total"] = double(s_session.total);
    state.counters["valgrind_total"] = std::stod(digits);
}

} // namespace

BENCHMARK(BM_SessionAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CounterAgainstValgrind)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Startup)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstDrawnFrame)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstWindowFrame)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Session)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::system(("rm -rf " + dataDir()).c_str());
    if (s_autoplayFramesPerSecond > 0) {
        std::printf("sim_frames_per_second_autoplay: %.0f\n", s_autoplayFramesPerSecond);
        std::printf("sim_frames_per_second_game: %.0f\n", s_gameFramesPerSecond);
        std::printf("autoplay_share_of_session: %.3f\n", s_autoplayShare);
        std::printf("peak_rss_mb: %.1f\n", s_peakMb);
    }
    if (s_session.ok)
        std::printf("allocs_per_frame_session: %.3f\n", s_session.worstSteadyMean());
    if (s_counterVsValgrind > 0)
        std::printf("allocs_counter_vs_valgrind: %.3f\n", s_counterVsValgrind);
    if (s_window.ok) // its mean holds the textures decoded on first use; the median is the steady frame's
        std::printf("allocs_per_frame_window: %.1f\n", s_window.worstMedian());
    if (s_startupMs > 0) {
        std::printf("startup_ms_headless: %.1f\n", s_startupMs);
        std::printf("startup_ratio_vs_floor: %.2f\n", s_startupRatio);
    }
    if (s_firstDrawnMs > 0) {
        std::printf("first_drawn_frame_ms_headless: %.1f\n", s_firstDrawnMs);
        std::printf("first_drawn_frame_ratio_headless: %.2f\n", s_firstDrawnRatio);
    }
    if (s_firstWindowMs > 0) {
        std::printf("first_frame_ms_window: %.1f\n", s_firstWindowMs);
        std::printf("first_frame_ratio_window: %.2f\n", s_firstWindowRatio);
    }
    return 0;
}
