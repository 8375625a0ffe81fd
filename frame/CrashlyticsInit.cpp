/*
 * Runs the crash reporter's start as a hand-over between threads. Initialize launches the
 * dependency check and the WaitForCheck routine, the check leaves its outcome in `result`, and
 * Consume turns that number into the plugin state, the static readiness value and the
 * notifications. `initializing` is static, so it holds back a second start from any instance.
 */
#include "frame/CrashlyticsInit.h"

#include "frame/GameHost.h"
#include "frame/ManagerErrors.h"
#include "platform/crash_reporter.h"
#include "platform/engine.h"

CrashlyticsInit::CrashlyticsInit()
{
    coppaDependency = true;
}

void CrashlyticsInit::ResetForNewRun()
{
    IsFirebaseInitialized = FirebaseState::NotSet;
    initializing = false;
    pausedStatic = false;
}

void CrashlyticsInit::Initialize(std::function<void()> onInitialize)
{
    if (isInitialized || initializing) return;
    ManagerErrors::UpdatePluginState(ManagerErrors::Plugin::Crashlytics, PluginState::INITIALIZING);
    initializing = true;
    CrashReporter* reporter = GameHost::crashReporter();
    onStarted = std::move(onInitialize);
    if (!reporter) {
        engine().log().Error("[CrashlyticsInit] Init failed: no crash reporter");
        // A missing reporter is stored as a failed check, so it ends in Consume as well and the
        // start callback is not forgotten.
        result->store(1);
    } else {
        // Runs on a worker thread: it only stores the outcome.
        reporter->CheckAndFixDependenciesAsync([outcome = result](CrashDependencyStatus status) {
            outcome->store(status == CrashDependencyStatus::Available ? 0 : 1);
        });
    }
    StartRoutine(WaitForCheck());
}

Routine CrashlyticsInit::WaitForCheck()
{
    while (result->load() == -1) co_await NextFrame{};
    Consume(result->load());
}

void CrashlyticsInit::Consume(int outcome)
{
    result->store(100);
    initializing = false;
    if (outcome == 1) {
        ManagerErrors::UpdatePluginState(ManagerErrors::Plugin::Crashlytics, PluginState::NOT_INITIALIZED);
        IsFirebaseInitialized = FirebaseState::NotSet;
        FinishInitialize(PluginState::NOT_INITIALIZED, std::move(onStarted));
        FirebaseInitialized.Raise(FirebaseState::NotSet);
        return;
    }
    // Written before FinishInitialize and the raise, because code they call may read it, as
    // FirebaseRemoteConfig does when it initializes.
    IsFirebaseInitialized = FirebaseState::Ready;
    FinishInitialize(PluginState::READY, std::move(onStarted));
    FirebaseInitialized.Raise(FirebaseState::Ready);
    ManagerErrors::UpdatePluginState(ManagerErrors::Plugin::Crashlytics, PluginState::READY);
}
