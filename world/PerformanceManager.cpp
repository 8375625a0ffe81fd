#include "world/PerformanceManager.h"

#include "world/FPSMeasurement.h"

void PerformanceManager::Awake()
{
    if (!transform().parent()) engine().DontDestroyOnLoad(gameObject());
}

void PerformanceManager::PausePerformanceChecker(bool pause)
{
    if (pause) {
        adjustProfilePaused = true;
        return;
    }
    if (restoreRoutine.IsRunning()) StopRoutine(restoreRoutine);
    restoreRoutine = StartRoutine(RestorePausedAdjustProfile());
}

// A second call without a measurement in between must not store the 0 the first one left, or the next
// measurement would end right after its warm-up frames.
void PerformanceManager::ForceEndMeasurement()
{
    if (totalStabilizationTime > 0.0f) _initTotalStabilizationTime = totalStabilizationTime;
    totalStabilizationTime = 0.0f;
}

Routine PerformanceManager::RestorePausedAdjustProfile()
{
    co_await WaitForSecondsRealtime{kResumeDelaySeconds};
    if (state == PerfomanceMode::Manual) {
        co_await WaitUntil{[this] { return 1.0f / last_average >= kManualResumeMinimumFps; }};
    }
    if (FPSMeasurement* sampler = FPSMeasurement::instance()) sampler->ResetStats();
    restoreRoutine = {};
    adjustProfilePaused = false;
}
