// The remote configuration in use. Two complete sets of one shape live here: `localData`, read from the local
// default texts shipped with the build, and `inGameData`, the set every consumer reads. The first load of a
// run (from Initialize) puts the local set in use; the fetcher's result comes later through LoadData, which
// chooses by version between it and the local set and then tells the game, one handler per frame.
//
// Consumers read `inGameData` at the point of use. One that needs the fetched values once tests
// `isRemoteConfigReaded` and acts at once when it is set; otherwise it removes, then adds its handler to
// `RemoteConfigReaded`, and unsubscribes in the handler.
//
// Dispatch of RemoteConfigReaded: a snapshot of the handlers, newest subscription first, one per frame, held
// while the service is paused; then AllCallbacksCalled. Handlers added meanwhile wait for the next dispatch,
// handlers removed meanwhile are still called. A handler that throws is logged and reported as a non-fatal
// error and the dispatch goes on with the next one on the next frame, so AllCallbacksCalled (which completes
// the fetcher's start) is always raised.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "frame/IManagerable.h"
#include "frame/Singleton.h"
#include "frame/remote_config/RemoteData.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"

class RemoteConfig : public ZUNO::Singleton<RemoteConfig>, public ManagerableBase {
public:
    enum class FinalData { None = 0, Local = 1, RemoteOrCache = 2 };
    enum class DeviceType { client = 0, developer = 1 };

    static constexpr const char* State = "RemoteConfig_State";
    static constexpr const char* Initializing = "Initializing";
    static constexpr const char* Initialized = "Initialized";
    static constexpr const char* kDeveloperWatermark = "DeveloperWatermark";
    static constexpr int kMaxDispatchCalls = 10000;

    static inline Event<> Analytics_StartConfig;
    static inline Event<> Analytics_EndConfig;
    static inline Event<> RemoteConfigInitialized;
    static inline Event<> RemoteConfigReaded;
    static inline Event<> AllCallbacksCalled;

    RemoteConfig();

    std::string Name() const { return "Remote Config"; }
    void Initialize(std::function<void()> onInitialize) override;
    bool CanInitialize() override { return !initializing; }

    // Applies a set: `_remoteData` goes into use when it was fetched successfully and its version is not
    // lower than the local one, else the local set does. Every load but the first dispatches RemoteConfigReaded.
    // A set that is not marked successful is never looked at (it may be null).
    void LoadData(std::shared_ptr<RemoteData> _remoteData, bool _successFullReaded);
    // Shows the developer watermark under this object (the settings screen calls it after the password).
    void InstantiateEscarabajo();
    // A fresh local set, read again from the local default texts: the start of every fetched reading.
    std::shared_ptr<RemoteData> ReadLocalDefaults();

    bool successfullReaded() const { return successfullReadedFlag; }
    bool isDispatching() const { return cursor >= 0; }

    // Back to the state of a fresh process (tests, reload): the static events and the once-per-run check.
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(RemoteConfig);

    // The 26 local default texts, text name → text. Empty until content or the game host provides them.
    std::map<std::string, std::string, std::less<>> defaultDataJson;
    std::map<std::string, std::string, std::less<>> jsons;
    std::shared_ptr<RemoteData> localData;
    std::shared_ptr<RemoteData> inGameData;
    int dataVersion = 0;
    FinalData finalData = FinalData::None;
    bool isRemoteConfigReaded = false;
    DeviceType device_type = DeviceType::client;
    bool initializing = false;
    bool realInit = false;
    bool isDeveloperWatermarkShown = false;

protected:
    void Update() override;

private:
    void UseLocal(const std::string& warning);
    void HandTimeServersToClock();
    void StartDispatch();
    Routine Dispatch(std::vector<Event<>::Listener> handlers);
    void CallHandler(const Event<>::Listener& handler);
    Routine FinishOnNextFrame();
    void ShowDeveloperWatermark();

    std::function<void()> onInitialized;
    RoutineHandle dispatchRoutine;
    int cursor = -1;
    bool successfullReadedFlag = false;
    static inline bool developerCheckDone = false;
};
