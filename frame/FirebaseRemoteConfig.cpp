/*
 * Fetches the remote configuration with a state machine and hands the resulting set to
 * RemoteConfig. Poll wakes every kPollFrames frames and Act takes one step for `currentState`;
 * service callbacks and the time-out mostly just leave a new state for the next step. A smooth
 * start goes NotReady, Accessing, ReadyToFetch, Fetching, Fetched, HandledFetched, None. Success,
 * failure and time-out all meet in ReadAllData, and OnAllCallbacksCalled completes the start.
 * `firebaseInitSuccess` and `firebaseInitFail` record that a hand-over has been made.
 */
#include "frame/FirebaseRemoteConfig.h"

#include <algorithm>
#include <stdexcept>

#include "frame/CrashlyticsInit.h"
#include "frame/GameHost.h"
#include "frame/InitializationController.h"
#include "frame/ManagerDebug.h"
#include "frame/ManagerErrors.h"
#include "frame/RemoteConfig.h"
#include "frame/RemoteConfigClockLink.h"
#include "frame/remote_config/FetchedValuesReader.h"
#include "frame/remote_config/RemoteConfigDefaults.h"
#include "platform/engine.h"
#include "platform/remote_config.h"

namespace {
constexpr const char* kNoService = "no remote-configuration service is attached";
}  // namespace

FirebaseRemoteConfig::FirebaseRemoteConfig()
{
    coppaDependency = true;
}

void FirebaseRemoteConfig::ResetForNewRun()
{
    StatusChanged.Clear();
}

const char* FirebaseRemoteConfig::StateName(InnerState state)
{
    switch (state) {
    case InnerState::None: return "None";
    case InnerState::NotReady: return "NotReady";
    case InnerState::SettingDefaults: return "SettingDefaults";
    case InnerState::SetupCooldown: return "SetupCooldown";
    case InnerState::Accessing: return "Accessing";
    case InnerState::ReadyToFetch: return "ReadyToFetch";
    case InnerState::Fetching: return "Fetching";
    case InnerState::Fetched: return "Fetched";
    case InnerState::HandledFetched: return "HandledFetched";
    case InnerState::PendingFetch: return "PendingFetch";
    case InnerState::FailedToFetch: return "FailedToFetch";
    case InnerState::FailedToFetchThrottled: return "FailedToFetchThrottled";
    case InnerState::FetchCooldown: return "FetchCooldown";
    case InnerState::FetchTiemout: return "FetchTiemout";
    case InnerState::InitializeTimeout: return "InitializeTimeout";
    }
    return "";
}

double FirebaseRemoteConfig::CacheExpirationSeconds(bool online, bool upgradingSession, bool forceExpiration)
{
    // An upgrading session or the debug switch outranks the connection: an expiry of zero leaves
    // no cached set fresh enough to use.
    if (upgradingSession || forceExpiration) return 0.0;
    return online ? kCacheExpirationOnline : kCacheExpirationOffline;
}

void FirebaseRemoteConfig::SetCurrentState(InnerState value)
{
    if (value == currentState) return;
    const InnerState old = currentState;
    // Stored before the raise, so a listener that reads `currentState` sees the new value; setting
    // the same state again raises nothing.
    currentState = value;
    StatusChanged.Raise(old, value);
}

float FirebaseRemoteConfig::Now() const
{
    return static_cast<float>(engine().time().realtimeSinceStartup());
}

void FirebaseRemoteConfig::Initialize(std::function<void()> onInitialize)
{
    if (initializing) return;
    initializing = true;
    state = PluginState::INITIALIZING;
    onInitialized = std::move(onInitialize);
    const RemoteConfig* config = RemoteConfig::instance();
    // Without a RemoteConfig or its local data the defaults are simply empty, and the start goes
    // on.
    defaults = config && config->localData ? BuildRemoteDefaults(*config->localData) : decltype(defaults){};
    if (CrashlyticsInit::IsFirebaseInitialized != CrashlyticsInit::FirebaseState::NotSet) {
        SetCurrentState(InnerState::NotReady);
    } else {
        // The crash reporter did not come up, so no fetch is tried: the start completes at once,
        // and state None makes Poll end at its first check.
        HandOverLocalSet();
        SetCurrentState(InnerState::None);
    }
    InitializationController::ManagerTimeOut.Remove(this, &FirebaseRemoteConfig::OnInitializeTimeOut);
    InitializationController::ManagerTimeOut.Add(this, &FirebaseRemoteConfig::OnInitializeTimeOut);
    pollRoutine = StartRoutine(Poll());
}

Routine FirebaseRemoteConfig::Poll()
{
    while (currentState != InnerState::None) {
        co_await WaitFrames{kPollFrames};
        Act();
    }
}

void FirebaseRemoteConfig::Act()
{
    switch (currentState) {
    case InnerState::NotReady:
        SetCurrentState(InnerState::Accessing);
        return;
    case InnerState::SetupCooldown:
        // Measures from the last failed attempt, using the lapse that SetDefaults has already
        // doubled.
        if (Now() - lastAccessAttempt > lastSetupCooldownLapse) SetCurrentState(InnerState::Accessing);
        return;
    case InnerState::Accessing:
        SetDefaults();
        return;
    case InnerState::ReadyToFetch:
        StartFetch();
        return;
    case InnerState::Fetched:
        // The order matters: ReadAllData passes on the set that ReadValues builds and derives the
        // plugin state from `successfullReaded`, so both must be ready first.
        ReadValues();
        firebaseInitSuccess = true;
        successfullReaded = true;
        ReadAllData();
        SetCurrentState(InnerState::HandledFetched);
        return;
    case InnerState::HandledFetched:
        SetCurrentState(InnerState::None);
        return;
    case InnerState::PendingFetch:
    case InnerState::FailedToFetch:
    case InnerState::FailedToFetchThrottled:
        HandleFailedFetch();
        return;
    case InnerState::FetchCooldown:
        if (Now() - lastFetchAttempt > lastFetchCooldownLapse) SetCurrentState(InnerState::ReadyToFetch);
        return;
    // Nothing to do on a poll in these states; Fetching, for one, is left by the fetch callback or
    // the time-out.
    case InnerState::None:
    case InnerState::SettingDefaults:
    case InnerState::Fetching:
    case InnerState::FetchTiemout:
    case InnerState::InitializeTimeout:
        return;
    }
}

void FirebaseRemoteConfig::SetDefaults()
{
    RemoteConfigService* service = GameHost::remoteConfig();
    const Ref<FirebaseRemoteConfig> self(this);
    // A missing service is given the shape of a failed call, so both cases share the reporting and
    // retry below.
    const RemoteConfigCallResult call =
        service ? service->SetDefaults(defaults,
                                       [self] {
                                           if (self) self->SetCurrentState(InnerState::ReadyToFetch);
                                       })
                : RemoteConfigCallResult{kNoService};
    if (call.ok()) return;
    const ManagerErrors::Metadata metadata{{"context", "Remote config singleton not ready"},
                                           {"message", call.error},
                                           {"stacktrace", ""},
                                           {"source", "RemoteConfigService.SetDefaults"}};
    ManagerErrors::BreadcrumbMessage("Firebase Failure", ManagerErrors::BreadcrumbType::Error, &metadata);
    // The lapse is tested before it is doubled. If it were 16 with a cap of 64, the first failure
    // would wait 32 seconds, the second 64, and the third would give up.
    if (lastSetupCooldownLapse >= MAX_COOLDOWN_LAPSE) {
        // The last retry is spent: the start still completes, on the local set.
        HandOverLocalSet();
        SetCurrentState(InnerState::None);
    } else {
        SetCurrentState(InnerState::SetupCooldown);
    }
    lastAccessAttempt = Now();
    lastSetupCooldownLapse = std::min(2.0f * lastSetupCooldownLapse, MAX_COOLDOWN_LAPSE);
}

void FirebaseRemoteConfig::StartFetch()
{
    const RemoteConfigClockLink::CacheInputs clock = RemoteConfigClockLink::ReadCacheInputs();
    const double expiry = CacheExpirationSeconds(clock.online, clock.upgradingSession,
                                                 ManagerDebug::IsDebugModuleActived(DebugFeatures::ForceCacheExpiration));
    // Set before Fetch is called, so a completion that arrives within the call is not overwritten
    // by Fetching.
    SetCurrentState(InnerState::Fetching);
    RemoteConfigService* service = GameHost::remoteConfig();
    if (!service) {
        SetCurrentState(InnerState::FailedToFetch);
        return;
    }
    const Ref<FirebaseRemoteConfig> self(this);
    service->Fetch(expiry, [self](RemoteConfigFetchStatus) {
        if (self) self->OnFetchCompleted();
    });
}

void FirebaseRemoteConfig::OnFetchCompleted()
{
    RemoteConfigService* service = GameHost::remoteConfig();
    if (!service) return;
    // Activation comes before the check, so an answer that arrives after the time-out is still
    // activated in the service, though its state change is skipped.
    service->Activate({});
    if (firebaseInitSuccess || aborted) return;
    // The outcome is read from the service, not from the status handed to the callback, because
    // the failure reason is needed as well.
    switch (service->LastFetchStatus()) {
    case RemoteConfigFetchStatus::Success:
        SetCurrentState(InnerState::Fetched);
        return;
    case RemoteConfigFetchStatus::Failure:
        SetCurrentState(service->LastFailureReason() == RemoteConfigFailureReason::Throttled
                            ? InnerState::FailedToFetchThrottled
                            : InnerState::FailedToFetch);
        return;
    case RemoteConfigFetchStatus::Pending:
        SetCurrentState(InnerState::PendingFetch);
        return;
    }
}

void FirebaseRemoteConfig::HandleFailedFetch()
{
    SetCurrentState(lastFetchCooldownLapse >= MAX_COOLDOWN_LAPSE ? InnerState::None : InnerState::FetchCooldown);
    lastFetchAttempt = Now();
    lastFetchCooldownLapse = std::min(2.0f * lastFetchCooldownLapse, MAX_COOLDOWN_LAPSE);
    // The first failure completes the start: whatever values the service holds are laid over the
    // local set and handed on, marked as not successfully read.
    if (!firebaseInitFail) {
        ReadValues();
        firebaseInitFail = true;
        successfullReaded = false;
        ReadAllData();
        SetCurrentState(aborted ? InnerState::InitializeTimeout : InnerState::FetchTiemout);
    }
    if (lastFetchCooldownLapse >= MAX_COOLDOWN_LAPSE) SetCurrentState(InnerState::FetchTiemout);
}

void FirebaseRemoteConfig::ReadValues()
{
    const RemoteConfig* config = RemoteConfig::instance();
    // Works on a clone, so fetched values never alter the local set, which must stay usable as the
    // base of a later read.
    std::shared_ptr<RemoteData> fresh =
        config && config->localData ? config->localData->Clone() : std::make_shared<RemoteData>();
    const RemoteConfigService* service = GameHost::remoteConfig();
    if (!service) {
        _remoteOrCacheData = std::move(fresh);
        return;
    }
    FetchedValuesRead read = ReadFetchedValues(*service, std::move(fresh), engine().log());
    // A value that cannot be parsed is reported on its own and does not discard the rest of the
    // set.
    for (const FetchedValuesRead::Problem& problem : read.problems) {
        const std::string prefix = problem.stage == 1 ? "Cannot 1 Parse RemoteConfig_ " : "Cannot 2 Parse RemoteConfig_ ";
        ManagerErrors::Notify(std::runtime_error(prefix + problem.problem.key + ": " + problem.problem.error),
                              ManagerErrors::Severity::Error);
    }
    _remoteOrCacheData = std::move(read.data);
}

void FirebaseRemoteConfig::HandOverLocalSet()
{
    // Marks the hand-over as made, which stops a later time-out from making another. ReadValues is
    // not called here, so `_remoteOrCacheData` goes out as it stands.
    firebaseInitFail = true;
    successfullReaded = false;
    ReadAllData();
}

void FirebaseRemoteConfig::ReadAllData()
{
    state = successfullReaded ? PluginState::READY : PluginState::NOT_INITIALIZED;
    RemoteConfig* config = RemoteConfig::instance();
    if (!config) {
        // Nobody to hand the set to: nothing will be dispatched, so the start ends here.
        OnAllCallbacksCalled();
        return;
    }
    RemoteConfig::AllCallbacksCalled.Remove(this, &FirebaseRemoteConfig::OnAllCallbacksCalled);
    // Subscribed before LoadData, since the event may be raised within that call; the Remove above
    // prevents a double subscription.
    RemoteConfig::AllCallbacksCalled.Add(this, &FirebaseRemoteConfig::OnAllCallbacksCalled);
    config->LoadData(_remoteOrCacheData, successfullReaded);
}

void FirebaseRemoteConfig::OnAllCallbacksCalled()
{
    RemoteConfig::AllCallbacksCalled.Remove(this, &FirebaseRemoteConfig::OnAllCallbacksCalled);
    // Cleared before FinishInitialize, so a callback that calls Initialize again is not turned
    // away.
    initializing = false;
    FinishInitialize(state, std::move(onInitialized));
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    onInitialized = nullptr;
}

void FirebaseRemoteConfig::OnInitializeTimeOut(std::type_index managerType)
{
    // The event carries the type of the manager that timed out, and other managers' time-outs are
    // ignored.
    if (managerType != std::type_index(typeid(FirebaseRemoteConfig))) return;
    InitializationController::ManagerTimeOut.Remove(this, &FirebaseRemoteConfig::OnInitializeTimeOut);
    if (firebaseInitSuccess || firebaseInitFail) return;
    // Makes OnFetchCompleted ignore a late answer and lets HandleFailedFetch end in
    // InitializeTimeout instead of FetchTiemout.
    aborted = true;
    engine().log().Error("FirebaseRemoteConfig InitializeTimeOut");
    if (pollRoutine.IsRunning()) {
        // The next poll finds this state and makes the hand-over through HandleFailedFetch.
        SetCurrentState(InnerState::FailedToFetch);
        return;
    }
    // No routine left to act on the failure: hand the local set over here.
    HandOverLocalSet();
    SetCurrentState(InnerState::InitializeTimeout);
}
