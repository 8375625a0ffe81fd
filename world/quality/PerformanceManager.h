// The graphics-profile manager: the one profile the game renders with, its modules for the components that
// follow it, and the pause of frame-rate checking while scenes load (it resumes 2 s of real time after the
// load ends). A profile change applies the profile's modules at once and then tells the listeners of
// OnPerformanceProfileChanged one per frame, in subscription order, with checking paused meanwhile. A running
// measurement can be told to end at its next step. Choosing, measuring and storing profiles come with the
// profile work.
#pragma once

#include <memory>

#include "frame/Singleton.h"
#include "world/quality/PerformanceTable.h"

class PerformanceManager : public Singleton<PerformanceManager> {
public:
    enum class PerfomanceMode { None = 0, Manual = 1, Automatic = 2, Automatic_Final = 3, Benchmark = 4 };

    static constexpr float kResumeDelaySeconds = 2.0f;
    static constexpr float kManualResumeMinimumFps = 15.0f;

    // true suspends frame-rate-driven switching at once; false resumes it after kResumeDelaySeconds of real
    // time (in Manual mode only once the frame rate is back at kManualResumeMinimumFps).
    void PausePerformanceChecker(bool pause);
    void ForceEndMeasurement();
    // Makes the table's profile at that index current. An index outside the table and the profile already in
    // force change nothing and raise nothing.
    void _SetProfile(int profileIndex);
    // The module of exact type T of the profile in force; none without a profile or such a module.
    template <class T>
    T* GetModule() const
    {
        return PerformanceTable::GetProfileModule<T>(actualProfile);
    }

    static inline Event<> OnPerformanceProfileChanged;
    static inline Event<> OnStateProfileChanged;

    std::shared_ptr<PerformanceTable> performanceTable;
    const Profile* actualProfile = nullptr;   // a row of performanceTable, or none
    int actualProfileIndex = -1;

    PerfomanceMode state = PerfomanceMode::None;
    bool adjustProfilePaused = false;
    float last_average = 0.0f;   // seconds per frame, the last 100-frame mean received
    float totalStabilizationTime = 10.0f;
    float _initTotalStabilizationTime = 10.0f;

protected:
    void Awake() override;

private:
    Routine RestorePausedAdjustProfile();
    Routine ProgressiveProfileChange();
    RoutineHandle restoreRoutine;
};
