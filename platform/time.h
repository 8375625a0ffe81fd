// platform/time.h: the engine's clocks. The frame clock is frozen for the frame (it holds the value at the
// frame's start); inside physics-step hooks it reads the step's time and the fixed step length.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>

class Time {
public:
    float timeScale() const { return scale; }
    void SetTimeScale(float value) { scale = std::max(0.0f, value); }

    float deltaTime() const { return inFixedStep ? fixedStep : scaledDelta; }
    double time() const { return inFixedStep ? fixedClock : scaledClock; }
    float unscaledDeltaTime() const { return unscaledDelta; }
    double unscaledTime() const { return unscaledClock; }
    // Real time since start-up: runs on while the application is paused in the background.
    double realtimeSinceStartup() const { return realClock; }
    std::int64_t frameCount() const { return frames; }

    float fixedDeltaTime() const { return fixedStep; }
    void SetFixedDeltaTime(float seconds) { fixedStep = std::max(0.0001f, seconds); }
    double fixedTime() const { return fixedClock; }
    bool inFixedTimeStep() const { return inFixedStep; }
    float maximumDeltaTime() const { return maximumDelta; }
    void SetMaximumDeltaTime(float seconds) { maximumDelta = std::max(fixedStep, seconds); }
    // The audio DSP clock: the sound the audio device has played, or real time when it keeps no clock (the null
    // backend). The audio system sets the device's clock.
    double dspTime() const { return dspClock ? dspClock() : realClock; }
    void SetDspClock(std::function<double()> clock) { dspClock = std::move(clock); }

private:
    friend class Engine;
    float scale = 1.0f;
    float scaledDelta = 0.0f;
    double scaledClock = 0.0;
    float unscaledDelta = 0.0f;
    double unscaledClock = 0.0;
    double realClock = 0.0;
    std::int64_t frames = 0;
    float fixedStep = 0.02f;
    double fixedClock = 0.0;
    double fixedAccumulator = 0.0;
    bool inFixedStep = false;
    float maximumDelta = 1.0f / 3.0f;
    std::function<double()> dspClock;
};
