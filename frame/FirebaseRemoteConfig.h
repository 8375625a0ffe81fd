// The client side of the remote-configuration service at start-up: gives the service the local defaults,
// fetches (from the network or the service's cache), reads every key into a fresh set and hands it to
// RemoteConfig, which decides by version which set goes into use. The start completes when that set has been
// dispatched to every RemoteConfigReaded handler (AllCallbacksCalled).
//
// A small state machine polled every 5 frames; the service calls complete on the main thread:
//
//   NotReady → Accessing → (defaults set) ReadyToFetch → Fetching → Fetched → (read, handed over)
//   HandledFetched → None
//
// Setting the defaults refused: breadcrumb, SetupCooldown and a retry after 1, 2, 4, 8, 15 s; the sixth
// refusal hands the local set over (so the start always completes) and ends the routine. The first failed,
// pending or throttled fetch hands the local set over and the machine rests in FetchTiemout: nothing is
// fetched again during the run. A start-up time-out hands the local set over and rests in InitializeTimeout;
// a fetch that completes later is not looked at. Without a ready crash reporter the local set is handed over
// at once.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "frame/IManagerable.h"
#include "frame/Singleton.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"

class RemoteConfigService;
class RemoteData;

class FirebaseRemoteConfig : public ZUNO::Singleton<FirebaseRemoteConfig>, public ManagerableBase {
public:
    enum class InnerState {
        None = 0, NotReady = 1, SettingDefaults = 2, SetupCooldown = 3, Accessing = 4, ReadyToFetch = 5,
        Fetching = 6, Fetched = 7, HandledFetched = 8, PendingFetch = 9, FailedToFetch = 10,
        FailedToFetchThrottled = 11, FetchCooldown = 12, FetchTiemout = 13, InitializeTimeout = 14
    };

    static constexpr float MAX_COOLDOWN_LAPSE = 15.0f;
    static constexpr int kPollFrames = 5;
    static constexpr double kCacheExpirationOnline = 12.0 * 3600.0;
    static constexpr double kCacheExpirationOffline = 2400.0 * 3600.0;

    static constexpr const char* currency_reward_key = "currency_reward";
    static constexpr const char* time_servers_key = "time_servers";
    static constexpr const char* subscription_enabled_key = "subscription_enabled";
    static constexpr const char* MAIN_MENU_SCROLL_KEY = "mainmenu_scroll";
    static constexpr const char* amplitude_countries_key = "amplitude_countries";
    static constexpr const char* developer_devices_key = "developer_devices";
    static constexpr const char* cloud_enabled_key = "cloud_enabled";
    static constexpr const char* password_escarabajo_key = "password_escarabajo";
    static constexpr const char* ftue_controls_night_key = "ftue_controls_night";
    static constexpr const char* ftue_controls_wait_time_key = "ftue_controls_wait_time";
    static constexpr const char* in_beta_key = "in_beta";
    static constexpr const char* essentials_events_key = "essentials_events";
    static constexpr const char* essentials_events_ga_key = "essentials_events_ga";
    static constexpr const char* control_group_ratio_key_2 = "control_group_ratio_2";
    static constexpr const char* abtest_hud_icon_present_key = "abtest_hud_icon_present";
    static constexpr const char* abtest_cig_placements_key = "abtest_cig_placements";
    static constexpr const char* abtest_garage_config_key = "abtest_garage_config_2";
    static constexpr const char* abtest_cig_multiplier_key = "abtest_cig_multiplier_2";
    static constexpr const char* abtest_missions_economy_key = "abtest_missions_economy";
    static constexpr const char* abtest_ftue_missions_delivery_key = "abtest_ftue_missions_delivery";
    static constexpr const char* abtest_cig_respawn_key = "abtest_cig_respawn";

    // Every change of CurrentState: (old, new).
    static inline Event<InnerState, InnerState> StatusChanged;

    FirebaseRemoteConfig();

    void Initialize(std::function<void()> onInitialize) override;
    bool CanInitialize() override { return !initializing; }
    void ApplicationPause() override {}
    void ApplicationResume() override {}
    // Listener of the start-up runner's ManagerTimeOut.
    void OnInitializeTimeOut(std::type_index managerType);

    InnerState CurrentState() const { return currentState; }
    void SetCurrentState(InnerState value);

    // 12 h; 2400 h offline; 0 in the first session after an update or when the debug switch forces it.
    static double CacheExpirationSeconds(bool online, bool upgradingSession, bool forceExpiration);
    static const char* StateName(InnerState state);
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(FirebaseRemoteConfig);

    std::map<std::string, std::string, std::less<>> defaults;
    std::shared_ptr<RemoteData> _remoteOrCacheData;
    float lastAccessAttempt = 0.0f;
    float lastFetchAttempt = 0.0f;
    float lastSetupCooldownLapse = 0.5f;
    float lastFetchCooldownLapse = 0.5f;
    bool successfullReaded = false;
    bool firebaseInitSuccess = false;
    bool firebaseInitFail = false;
    bool aborted = false;
    bool initializing = false;

private:
    Routine Poll();
    void Act();
    void SetDefaults();
    void StartFetch();
    void OnFetchCompleted();
    void HandleFailedFetch();
    void ReadValues();
    void ReadAllData();
    void OnAllCallbacksCalled();
    void HandOverLocalSet();
    float Now() const;

    std::function<void()> onInitialized;
    RoutineHandle pollRoutine;
    InnerState currentState = InnerState::None;
};
