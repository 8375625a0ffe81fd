/*
 * Chooses which configuration set is in use and tells the game about it. Initialize puts the local
 * set in use and reports readiness one frame later; a further LoadData weighs another set against
 * the local one and starts a dispatch. StartDispatch and Dispatch share `cursor`, the index of the
 * next handler, which is -1 when no dispatch is under way.
 */
#include "frame/RemoteConfig.h"

#include <stdexcept>

#include "frame/GameHost.h"
#include "frame/ManagerDebug.h"
#include "frame/ManagerErrors.h"
#include "frame/RemoteConfigClockLink.h"
#include "frame/remote_config/LocalDefaultTexts.h"
#include "frame/remote_config/LocalDefaultsReader.h"
#include "platform/engine.h"
#include "platform/exception_text.h"

RemoteConfig::RemoteConfig()
{
    coppaDependency = true;
}

// Static events outlive the component, so old subscriptions would otherwise reach the next run.
// Instance state such as `inGameData` is not touched.
void RemoteConfig::ResetForNewRun()
{
    Analytics_StartConfig.Clear();
    Analytics_EndConfig.Clear();
    RemoteConfigInitialized.Clear();
    RemoteConfigReaded.Clear();
    AllCallbacksCalled.Clear();
    developerCheckDone = false;
}

// Fills the two text maps only while they are empty, so texts supplied beforehand take precedence
// over the host's. If the host has none yet, both stay empty and the next call tries again.
std::shared_ptr<RemoteData> RemoteConfig::ReadLocalDefaults()
{
    if (defaultDataJson.empty()) {
        if (const LocalDefaultTextsLoad* texts = GameHost::remoteConfigTexts()) defaultDataJson = texts->jsons;
    }
    if (jsons.empty()) {
        for (const auto& [name, text] : defaultDataJson) jsons.insert_or_assign(name, text);
    }
    // The leading `::` selects the free function; the plain name would find this method, which
    // takes no arguments.
    return ::ReadLocalDefaults(jsons, engine().log()).data;
}

void RemoteConfig::Initialize(std::function<void()> onInitialize)
{
    // A call made during or after initialisation returns here, and its callback is neither stored
    // nor called.
    if (isInitialized || initializing) return;
    localData.reset();
    // With no set in use, LoadData treats the coming load as the first and does not dispatch
    // RemoteConfigReaded.
    inGameData.reset();
    ManagerErrors::SetCustomKey(State, Initializing);
    onInitialized = std::move(onInitialize);
    initializing = true;
    Analytics_StartConfig.Raise();
    localData = ReadLocalDefaults();
    if (!developerCheckDone) {
        developerCheckDone = true;
        device_type = engine().isDeveloperVersion() ? DeviceType::developer : DeviceType::client;
        if (ManagerDebug::IsDebugModuleActived(DebugFeatures::LogWindow)) ShowDeveloperWatermark();
    }
    // Passing false selects the local set without comparing versions. The "Fetch failed" warning
    // this logs at start-up therefore does not mean that a fetch was tried.
    LoadData(localData, false);
    realInit = true;
    StartRoutine(FinishOnNextFrame());
}

Routine RemoteConfig::FinishOnNextFrame()
{
    co_await NextFrame{};
    if (!realInit) co_return;
    realInit = false;
    ManagerErrors::SetCustomKey(State, Initialized);
    // Cleared before FinishInitialize, so CanInitialize() is already true when completion is
    // reported.
    initializing = false;
    FinishInitialize(PluginState::READY, std::move(onInitialized));
    // A moved-from std::function has an unspecified content, so it is emptied explicitly.
    onInitialized = nullptr;
    RemoteConfigInitialized.Raise();
}

void RemoteConfig::Update()
{
    DeliverPendingCallback();
}

void RemoteConfig::LoadData(std::shared_ptr<RemoteData> _remoteData, bool _successFullReaded)
{
    // Must be read before `inGameData` is replaced below, or every load would look like a later
    // one.
    const bool hadPrevious = inGameData != nullptr;
    const int localVersion = localData ? localData->remoteParams.remote_config_version : 0;
    Logger& log = engine().log();
    // The order of the tests matters: forcing the local set beats everything, and the null test
    // comes before the fetched version is read. With local version 12, a fetched 11 is refused,
    // while 12 or 13 goes into use.
    if (ManagerDebug::IsDebugModuleActived(DebugFeatures::ForceLocalConfig)) {
        UseLocal("RemoteConfig: Default json input file DEBUG: FORCELOCAL " + std::to_string(localVersion));
    } else if (!_successFullReaded || !_remoteData) {
        UseLocal("RemoteConfig: Fetch failed, Using json input file");
    } else if (_remoteData->remoteParams.remote_config_version < localVersion) {
        UseLocal("RemoteConfig: Default json input file is newer than Fetched value. Using LOCAL json input file " +
                 std::to_string(localVersion));
    } else {
        inGameData = std::move(_remoteData);
        finalData = FinalData::RemoteOrCache;
        dataVersion = inGameData->remoteParams.remote_config_version;
        log.Warning("RemoteConfig: Using cache or remote " + std::to_string(dataVersion));
    }
    // Runs after the choice, so the clock gets the servers of the set that won.
    HandTimeServersToClock();
    successfullReadedFlag = _successFullReaded;
    Analytics_EndConfig.Raise();
    if (!hadPrevious) return;
    // Set before the dispatch, so a consumer that arrives while handlers are being called acts at
    // once instead of subscribing too late for this snapshot.
    isRemoteConfigReaded = true;
    StartDispatch();
}

void RemoteConfig::UseLocal(const std::string& warning)
{
    // Both pointers now share one object, so a change made through either shows in the other.
    inGameData = localData;
    finalData = FinalData::Local;
    dataVersion = localData ? localData->remoteParams.remote_config_version : 0;
    engine().log().Warning(warning);
}

void RemoteConfig::HandTimeServersToClock()
{
    if (inGameData) RemoteConfigClockLink::SetTimeServers(inGameData->remoteParams.time_servers);
}

void RemoteConfig::StartDispatch()
{
    // A new load replaces a dispatch still in progress. The stopped one does not raise
    // AllCallbacksCalled; the new one does so when it ends.
    if (dispatchRoutine.IsRunning()) StopRoutine(dispatchRoutine);
    cursor = -1;
    std::vector<Event<>::Listener> handlers = RemoteConfigReaded.Snapshot();
    // Three handlers give 2, and Dispatch calls 2, 1, 0. No handlers give -1, and Dispatch goes
    // straight to AllCallbacksCalled.
    cursor = static_cast<int>(handlers.size()) - 1;
    dispatchRoutine = StartRoutine(Dispatch(std::move(handlers)));
}

// Takes the list by value, so the coroutine owns it across frames; a reference would dangle once
// StartDispatch returned.
Routine RemoteConfig::Dispatch(std::vector<Event<>::Listener> handlers)
{
    for (int calls = 0;; ++calls) {
        if (cursor < 0 || calls >= kMaxDispatchCalls) {
            // Reset before the event is raised, so its listeners see isDispatching() as false.
            cursor = -1;
            dispatchRoutine = {};
            AllCallbacksCalled.Raise();
            co_return;
        }
        if (paused) co_await WaitWhile{[this] { return paused; }};
        CallHandler(handlers[static_cast<std::size_t>(cursor)]);
        --cursor;
        co_await NextFrame{};
    }
}

void RemoteConfig::CallHandler(const Event<>::Listener& handler)
{
    // The snapshot can outlive a subscriber, so a listener tied to an object is skipped once that
    // object no longer resolves.
    if (handler.aliveSlot != 0 && !detail::ResolveObject(handler.aliveSlot, handler.aliveGeneration)) return;
    try {
        handler.handler();
    } catch (...) {
        const std::string what = ExceptionMessage(std::current_exception());
        engine().log().Error("RemoteConfig: a RemoteConfigReaded handler failed: " + what);
        ManagerErrors::Notify(std::runtime_error("RemoteConfigReaded handler: " + what), ManagerErrors::Severity::Error);
    }
}

void RemoteConfig::InstantiateEscarabajo()
{
    ShowDeveloperWatermark();
}

void RemoteConfig::ShowDeveloperWatermark()
{
    if (isDeveloperWatermarkShown) return;
    InstantiateParams params;
    params.parent = &transform();
    // Records success only, so a failed instantiation can be tried again by a later call.
    isDeveloperWatermarkShown = engine().Instantiate(kDeveloperWatermark, params) != nullptr;
}
