#include "world/quality/PerformanceManager.h"

#include "frame/ManagerErrors.h"
#include "platform/enum_names.h"
#include "world/quality/FPSMeasurement.h"

template <>
struct EnumNames<PerformanceManager::PerfomanceMode> {
    using M = PerformanceManager::PerfomanceMode;
    static constexpr std::pair<M, std::string_view> kNames[] = {
        {M::None, "None"}, {M::Manual, "Manual"}, {M::Automatic, "Automatic"},
        {M::Automatic_Final, "Automatic_Final"}, {M::Benchmark, "Benchmark"},
    };
};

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

void PerformanceManager::_SetProfile(int profileIndex)
{
    const Profile* profile = performanceTable ? performanceTable->GetProfile(profileIndex) : nullptr;
    if (!profile || profile == actualProfile) return;
    actualProfile = profile;
    PerformanceTable::ApplyProfile(profile);
    actualProfileIndex = performanceTable->IndexOf(profile);
    StartRoutine(ProgressiveProfileChange());
    const ManagerErrors::Metadata metadata{{"Profile", profile->nameId},
                                           {"Mode", std::string(EnumName(state).value_or(""))}};
    ManagerErrors::BreadcrumbMessage("Set graphic profile", ManagerErrors::BreadcrumbType::State, &metadata);
}

// The listeners of the moment of the change, the first at once and one per following frame, so that a profile
// change never costs every listener's work in one frame.
Routine PerformanceManager::ProgressiveProfileChange()
{
    if (!OnPerformanceProfileChanged.HasListeners()) co_return;
    PausePerformanceChecker(true);
    const auto listeners = OnPerformanceProfileChanged.Snapshot();
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        if (i > 0) co_await NextFrame{};
        const auto& listener = listeners[i];
        if (listener.aliveSlot != 0 && !detail::ResolveObject(listener.aliveSlot, listener.aliveGeneration)) continue;
        listener.handler();
    }
    co_await NextFrame{};
    PausePerformanceChecker(false);
}
