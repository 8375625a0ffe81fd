// The headless game on the Traffic drive, run as the app itself: the consent accepted, then the car left
// standing where the drive starts while the city's traffic flows around it (the argument: simulated seconds). The figures are those of the run's summary line in
// its log. Target on one core (taskset -c N): at least 20 times real time over 295 s ("real_time_ratio"),
// under 0.83 ms a frame ("frame_mean_ms"), peak resident memory under 200 MiB ("peak_rss_mib").
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Summary {
    long frames = 0;
    double simulated = 0.0, wall = 0.0, ratio = 0.0, frameMean = 0.0, frameWorst = 0.0, carsMean = 0.0, rss = 0.0;
    int carsPeak = 0;
};

// The run's summary line of the log, read back; false when the log has none.
bool ReadSummary(const std::filesystem::path& log, Summary& out)
{
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        const auto at = line.find("Run summary: ");
        if (at == std::string::npos) continue;
        const int read = std::sscanf(line.c_str() + at,
                                     "Run summary: %ld frames, %lf s simulated in %lf s wall (%lfx real time), frame "
                                     "mean %lf ms, worst %lf ms, traffic cars mean %lf, peak %d, peak RSS %lf MiB",
                                     &out.frames, &out.simulated, &out.wall, &out.ratio, &out.frameMean,
                                     &out.frameWorst, &out.carsMean, &out.carsPeak, &out.rss);
        return read == 9;
    }
    return false;
}

// Runs the game and waits for it; its exit code, or -1 when it could not start or did not exit.
int RunGame(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

static void BM_HeadlessTrafficDrive(benchmark::State& state)
{
    const std::string seconds = std::to_string(state.range(0));
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("torvane_drive_bench_" + seconds);
    Summary summary;
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data");
        std::ofstream(folder / "drive.script") << "4 tap CoppaAcceptButton\n";
        const int code = RunGame({TORVANE_GAME_EXECUTABLE, "--headless", "--drive", "Traffic", "--seconds", seconds,
                                  "--no-audio", "--script", (folder / "drive.script").string(), "--data-dir",
                                  (folder / "data").string()});
        if (code != 0) {
            state.SkipWithError(("the game exited with " + std::to_string(code)).c_str());
            break;
        }
        if (!ReadSummary(folder / "data" / "torvane.log", summary)) {
            state.SkipWithError("the log has no run summary line");
            break;
        }
        state.SetIterationTime(summary.wall);
    }
    std::filesystem::remove_all(folder);
    state.counters["real_time_ratio"] = summary.ratio;
    state.counters["frame_mean_ms"] = summary.frameMean;
    state.counters["frame_worst_ms"] = summary.frameWorst;
    state.counters["traffic_cars_mean"] = summary.carsMean;
    state.counters["traffic_cars_peak"] = summary.carsPeak;
    state.counters["peak_rss_mib"] = summary.rss;
}
BENCHMARK(BM_HeadlessTrafficDrive)->ArgName("seconds")->Arg(295)->Arg(15)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
