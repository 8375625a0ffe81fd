// Starts the crash reporter: its dependency check completes on a worker thread, which only stores the result;
// the main thread polls it once per frame and does the rest.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "frame/IManagerable.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"

class CrashlyticsInit : public Component, public ManagerableBase {
public:
    enum class FirebaseState { NotSet = 0, Ready = 1, Failed = 2 };

    CrashlyticsInit();
    void Initialize(std::function<void()> onInitialize) override;
    bool CanInitialize() override { return !initializing; }
    void ApplicationPause() override { pausedStatic = true; }
    void ApplicationResume() override { pausedStatic = false; }

    static inline FirebaseState IsFirebaseInitialized = FirebaseState::NotSet;
    static inline bool initializing = false;
    static inline Event<FirebaseState> FirebaseInitialized;
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(CrashlyticsInit);

    // -1 at construction, 0 check succeeded, 1 check failed, 100 result consumed. Written once by the worker.
    int taskFinished() const { return result->load(); }

private:
    Routine WaitForCheck();
    void Consume(int outcome);

    std::shared_ptr<std::atomic<int>> result = std::make_shared<std::atomic<int>>(-1);
    std::function<void()> onStarted;
    static inline bool pausedStatic = false;
};
