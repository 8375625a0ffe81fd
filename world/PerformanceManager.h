// The graphics-profile manager, as far as loads and the start-up reach it: frame-rate checking can be paused
// while scenes load and resumes 2 s of real time after the load ends, and a running measurement can be told to
// end at its next step. Choosing, measuring and storing profiles come with the profile work.
#pragma once

#include "frame/Singleton.h"

class PerformanceManager : public Singleton<PerformanceManager> {
public:
    enum class PerfomanceMode { None = 0, Manual = 1, Automatic = 2, Automatic_Final = 3, Benchmark = 4 };

    static constexpr float kResumeDelaySeconds = 2.0f;
    static constexpr float kManualResumeMinimumFps = 15.0f;

    // true suspends frame-rate-driven switching at once; false resumes it after kResumeDelaySeconds of real
    // time (in Manual mode only once the frame rate is back at kManualResumeMinimumFps).
    void PausePerformanceChecker(bool pause);
    void ForceEndMeasurement();

    PerfomanceMode state = PerfomanceMode::None;
    bool adjustProfilePaused = false;
    float last_average = 0.0f;   // seconds per frame, the last 100-frame mean received
    float totalStabilizationTime = 10.0f;
    float _initTotalStabilizationTime = 10.0f;

protected:
    void Awake() override;

private:
    Routine RestorePausedAdjustProfile();
    RoutineHandle restoreRoutine;
};
