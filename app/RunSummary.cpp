/*
 * Adds up totals while the frames run; Line turns them into means at the end. Wall time counts
 * from construction and so includes the work between frames, while the frame times cover
 * engine.Frame alone.
 */
#include "RunSummary.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

#include "platform/engine.h"

namespace {

double PeakResidentMiB()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;   // Linux counts it in KiB
}

}  // namespace

RunSummary::RunSummary(CarCount activeTrafficCars) : trafficCars(std::move(activeTrafficCars)), start(Clock::now()) {}

void RunSummary::Frame(Engine& engine, float delta)
{
    const auto before = Clock::now();
    engine.Frame(delta);
    const double took = std::chrono::duration<double>(Clock::now() - before).count();
    ++frames;
    // Read after the frame, from the engine's own clock, so the sum follows what the engine
    // counted rather than the delta passed in.
    simulatedSeconds += engine.time().unscaledDeltaTime();
    frameSeconds += took;
    worstFrameSeconds = std::max(worstFrameSeconds, took);
    const int cars = trafficCars ? trafficCars() : 0;
    carFrames += cars;
    peakCars = std::max(peakCars, cars);
}

std::string RunSummary::Line() const
{
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    // A run without frames divides by 1, so its means read 0 instead of nan.
    const double count = frames > 0 ? static_cast<double>(frames) : 1.0;
    char text[320];
    // With 600 frames, 10 s simulated and 2 s of wall time the line says 5.0x real time. Text
    // beyond the buffer would be cut, not overrun it.
    std::snprintf(text, sizeof text,
                  "Run summary: %lld frames, %.1f s simulated in %.2f s wall (%.1fx real time), frame mean %.3f ms, "
                  "worst %.1f ms, traffic cars mean %.1f, peak %d, peak RSS %.0f MiB",
                  static_cast<long long>(frames), simulatedSeconds, wall, wall > 0.0 ? simulatedSeconds / wall : 0.0,
                  1000.0 * frameSeconds / count, 1000.0 * worstFrameSeconds, carFrames / count, peakCars,
                  PeakResidentMiB());
    return text;
}
