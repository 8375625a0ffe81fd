// The debug-feature switchboard: is a given debug feature on? A feature counts only in a developer build; there
// it is on when the build enables it or when the debug options page switched it on at run time. In a release
// build every query is false, the run-time switches do nothing and no debug object is created.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "frame/BuildCreatorProperties.h"
#include "frame/DebugFeatures.h"
#include "frame/IManagerable.h"
#include "frame/Singleton.h"
#include "platform/datetime.h"
#include "platform/run_wide_state.h"

class ManagerDebug : public ZUNO::Singleton<ManagerDebug>, public ManagerableBase {
public:
    static bool IsDebugModuleActived(DebugFeatures feature);
    static bool IsDebugModuleActivedRuntime(DebugFeatures feature);
    static void ActiveDebugModuleRuntime(DebugFeatures feature);
    static void DisableDebugModuleRuntime(DebugFeatures feature);
    static void DisableAllDebugModuleRuntime();
    // Back to the state of a fresh process (tests, reload).
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(ManagerDebug);

    void Initialize(std::function<void()> onInitialize) override;

    BuildCreatorProperties so;
    // The build data the app read at start-up (developer builds only); the managers' switchboard takes it as `so`.
    static inline BuildCreatorProperties buildData;
    static inline BuildCreatorProperties debugFeatures;
    static inline std::set<DebugFeatures> buildModules;
    static inline std::set<DebugFeatures> runtimeModules;
    static inline TimeSpan DebugOffsetTime;

private:
    void CreateDebugObjects();
};
