// Reporting costs, one core each. Targets: one reporter event built and handed to the hub under 5 us; while
// four threads log 100,000 lines and the main thread runs frames at 60 fps, under 1 us per capture call and no
// frame held over 2 ms by the console's hand-over.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "GameHarness.h"
#include "actionphase/collectibles/ItemCIG.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "platform/log.h"
#include "reporting/analytics/CIGAnalytics.h"
#include "reporting/devtools/UI_ZAV_IngameLog.h"
#include "reporting/devtools/ZAV_IngameLog.h"

namespace {
using Clock = std::chrono::steady_clock;

void BM_ReporterEventToTheHub(benchmark::State& state)
{
    ResetRunWideState();
    CIGAnalytics reporter;
    reporter.Initialize();
    reporter.OnEnable();
    for (auto _ : state) {
        ItemCIG::Analytics_cig_collected.Raise(42, Vector3{12.25f, 0.5f, -3.0f}, PlacementDifficulty::HARD, 10);
        if (ManagerAnalytics::queuedEvents.size() >= 100000) {
            state.PauseTiming();
            ManagerAnalytics::queuedEvents.clear();
            state.ResumeTiming();
        }
    }
    reporter.OnDisable();
    ManagerAnalytics::queuedEvents.clear();
}
BENCHMARK(BM_ReporterEventToTheHub);

// Four threads log their share of the lines into the console's capture while the main thread takes the pending
// lines out at 60 fps (the hand-over; drawing them is the window's frame work, not measured here). Reports the
// capture cost per line and the longest hand-over.
void BM_ConsoleCaptureFromFourThreads(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        GameHarness game;
        game->log().SetHandler(nullptr);
        GameObject& root = game->CreateGameObject("DebugZAV_Log");
        root.AddComponent<ZAV_IngameLog>();
        UI_ZAV_IngameLog& console = root.AddComponent<UI_ZAV_IngameLog>();
        std::atomic<long long> captureNanos{0};
        std::atomic<int> running{4};
        std::vector<std::thread> workers;
        for (int t = 0; t < 4; ++t) {
            workers.emplace_back([&game, &captureNanos, &running, lines, t] {
                const std::string text = "worker " + std::to_string(t);
                const Clock::time_point start = Clock::now();
                for (int i = 0; i < lines / 4; ++i) game->log().Info(text);
                captureNanos += std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
                --running;
            });
        }
        double worstHandOverMs = 0.0;
        std::size_t taken = 0;
        while (running > 0 || taken < static_cast<std::size_t>(lines)) {
            const Clock::time_point start = Clock::now();
            const std::vector<UI_ZAV_IngameLog::InfoLog> pending = console.TakePendingLogs();
            worstHandOverMs = std::max(worstHandOverMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            taken += pending.size();
            std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
        }
        for (std::thread& worker : workers) worker.join();
        state.counters["capture_ns_per_line"] = static_cast<double>(captureNanos.load()) / lines;
        state.counters["worst_hand_over_ms"] = worstHandOverMs;
        state.counters["lines_taken"] = static_cast<double>(taken);
    }
}
BENCHMARK(BM_ConsoleCaptureFromFourThreads)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace

BENCHMARK_MAIN();
