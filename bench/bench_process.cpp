// The game as a whole process, the plain `skandor` executable headless, timed from outside: start-up to
// the first drawn title frame (`--frames 1`, the process's whole life: start, first frame, exit) against
// an empty SDL program's (bench/empty_sdl.cpp), paired and alternated; the built-in player's runs for a
// ten-minute session (36,000 frames) on one core, as simulated frames per second after start-up; and
// that session's peak resident memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kSessionFrames = 36000;

struct Finished {
    double seconds = 0;
    double peakMb = 0;
    bool ok = false;
};

// Runs a command on processor 0 with its output thrown away.
Finished run(const std::vector<std::string>& command)
{
    std::vector<char*> argv;
    for (const std::string& a : command)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(0, &one);
        sched_setaffinity(0, sizeof one, &one);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr))
            _exit(126);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Finished f;
    f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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

double s_startupMs = 0, s_startupRatio = 0, s_framesPerSecond = 0, s_peakMb = 0;

void BM_Startup(benchmark::State& state)
{
    const std::vector<std::string> game = {SKANDOR_EXECUTABLE, "--headless", "--frames", "1", "--seed", "1",
                                           "--data-dir", dataDir()};
    const std::vector<std::string> floor = {SKANDOR_EMPTY_SDL};
    std::vector<double> games, ratios;
    int pair = 0;
    for (auto _ : state) {
        Finished g, e;
        if (pair++ % 2 == 0) {
            g = run(game);
            e = run(floor);
        } else {
            e = run(floor);
            g = run(game);
        }
        if (!g.ok || !e.ok) {
            state.SkipWithError("a start-up run failed");
            return;
        }
        games.push_back(g.seconds);
        ratios.push_back(g.seconds / e.seconds);
        state.SetIterationTime(g.seconds);
    }
    s_startupMs = median(games) * 1000;
    s_startupRatio = median(ratios);
    state.counters["startup_ms"] = s_startupMs;
    state.counters["ratio_vs_floor"] = s_startupRatio;
}

void BM_Session(benchmark::State& state)
{
    const std::vector<std::string> session = {SKANDOR_EXECUTABLE, "--headless", "--autoplay", "--frames",
                                              std::to_string(kSessionFrames), "--seed", "1", "--data-dir", dataDir()};
    std::vector<double> rates, peaks;
    for (auto _ : state) {
        const Finished f = run(session);
        if (!f.ok) {
            state.SkipWithError("the session failed");
            return;
        }
        rates.push_back(double(kSessionFrames) / std::max(1e-6, f.seconds - s_startupMs / 1000));
        peaks.push_back(f.peakMb);
        state.SetIterationTime(f.seconds);
    }
    s_framesPerSecond = median(rates);
    s_peakMb = *std::max_element(peaks.begin(), peaks.end());
    state.counters["frames_per_second"] = s_framesPerSecond;
    state.counters["peak_rss_mb"] = s_peakMb;
}

} // namespace

BENCHMARK(BM_Startup)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Session)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::system(("rm -rf " + dataDir()).c_str());
    if (s_framesPerSecond > 0) {
        std::printf("sim_frames_per_second: %.0f\n", s_framesPerSecond);
        std::printf("peak_rss_mb: %.1f\n", s_peakMb);
    }
    if (s_startupMs > 0) {
        std::printf("startup_ms_headless: %.1f\n", s_startupMs);
        std::printf("startup_ratio_vs_floor: %.2f\n", s_startupRatio);
    }
    return 0;
}
