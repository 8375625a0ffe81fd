// What a run of the game cost, told in one log line at its end (tag "Run"): the frames, the simulated and the
// wall seconds and how many times real time that was, the mean and the worst frame, the active traffic cars
// (mean and peak over the frames) and the process's peak resident memory. Every headless run writes it, a
// windowed one with --stats. The loop hands each frame to Frame(), which runs and times it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

class Engine;

class RunSummary {
public:
    // How many traffic cars are active now; empty when the run has none to count.
    using CarCount = std::function<int()>;

    explicit RunSummary(CarCount activeTrafficCars = {});
    void Frame(Engine& engine, float delta);
    std::string Line() const;

private:
    using Clock = std::chrono::steady_clock;
    CarCount trafficCars;
    Clock::time_point start;
    std::int64_t frames = 0;
    double simulatedSeconds = 0.0;
    double frameSeconds = 0.0;
    double worstFrameSeconds = 0.0;
    double carFrames = 0.0;   // the active cars summed over the frames
    int peakCars = 0;
};
