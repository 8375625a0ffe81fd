// The one entry through which the game reports analytics. Every Fire* entry queues an event; once the country
// lookup has answered and the remote configuration has been handled, the hub drains the queue one event every
// six frames: it refreshes the user properties, sends the event to the product service one frame later (when
// the essential list and the audience rules allow it) and to the app service one frame after that. It owns the
// per-domain reporters and starts after the remote-configuration fetcher.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/IManagerable.h"
#include "frame/Singleton.h"
#include "platform/analytics.h"
#include "platform/enum_names.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/run_wide_state.h"
#include "playerdata/CarID.h"
#include "playerdata/ChallengeID.h"

class AmplitudeAnalitycsController;
class FTUEEvent;
class AnalyticsExtension;
class IPLocationUtil;

// How a car became ready to unlock, in the vocabulary the analytics services have always received.
enum class CarUnlockedBy_Original : std::int32_t {
    currency_pack = 0,
    km = 1,
    currency_car_from_pack = 2,
    km_and_blueprints = 3,
    currency_car = 4,
    daily_reward = 5,
    starter_pack = 6,
    challenges_trial = 7,
    challenges_crasheable = 8,
    challenges_DEFAULT = 9,
    subscription = 10,
    tle_store = 11,
};

class ManagerAnalytics : public ZUNO::Singleton<ManagerAnalytics>, public ManagerableBase {
public:
    // The driving camera the player uses; also the profile's saved camera choice.
    enum class Camera_Use : std::int32_t { default_exterior = 0, exterior = 1, exterior_effects = 2, interior = 3 };
    // Event names by number; the names double as the events' names sent to the services.
    enum class EventType {
        start_app = 0,
        start_app_data_collect = 1,
        start_game = 2,
        pop_up_clicked = 3,
        iap_shop_access = 4,
        garage_access = 5,
        enter_customization = 6,
        car_ready_to_unlock = 7,
        new_km_traveled = 8,
        challenge_start = 9,
        challenge_ends = 10,
        login_social_button_tapped = 11,
        login_social_button = 12,
        zone_changed = 13,
        cloud_conflict = 14,
        cloud_loading_error = 15,
        rc_start_new_fetch = 16,
        rc_fetch_status_updated = 17,
        ad_notyet_loaded = 18,
        ad_update = 19,
        ad_request = 20,
        ad_closed = 21,
        admob_callback = 22,
        cig_collected = 23,
        earn_virtual_currency = 24,
        spend_virtual_currency = 25,
        new_item_acquired = 26,
        megaskins_delivery_start = 27,
        megaskins_delivery_complete = 28,
        megaskins_delivery_error = 29,
        new_shop_tab_shown = 30,
        photo_taken = 31,
        main_menu_access = 32,
        pause_menu_access = 33,
        pause_menu_back_to_game = 34,
        menu_scroll_clicked = 35,
        low_memory = 36,
        tle_gameplay_start = 37,
        tle_car_crashed = 38,
        tle_combo_shown = 39,
        tle_hurryup_shown = 40,
        tle_scoreboard_shown = 41,
        tle_gameplay_end = 42,
        tle_ftue_shown = 43,
        tle_ticket_obtained = 44,
        tle_promo_clicked = 45,
        tle_itemshop_acquired = 46,
        tle_deeplink_gamemodes = 47,
        tle_entry_point_enter = 48,
        netplayer_showscreen = 49,
        netplayer_bundle_start = 50,
        netplayer_bundle_complete = 51,
        netplayer_bundle_error = 52,
        netplayer_auth = 53,
        netplayer_bestregion = 54,
        netplayer_region_failed = 55,
        netplayer_clickjoinmatch = 56,
        netplayer_lobby_error = 57,
        netplayer_createticket = 58,
        netplayer_responseticket = 59,
        netplayer_match_failed = 60,
        netplayer_connection = 61,
        netplayer_connection_failed = 62,
        netplayer_start = 63,
        netplayer_emoji_select = 64,
        netplayer_disconnect = 65,
        netplayer_auth_failed = 66,
        netplayer_whats_new_access = 67,
    };
    enum class LoginSocialPlacement { settings = 0, challenge_entry_point = 1, challenge_start = 2, challenge_end = 3 };
    // Parameter keys, sent as the member's name.
    enum class DataIds {
        car_id = 1, car_id_noconversion = 2, car_id_name = 3, adplacement = 16, ad_unit_id = 57, acquisition_method = 67
    };
    enum class UserProperty {
        kilometers, cars_unlocked, ab_test_delivered_info, cigs_collected, graphic_info, car_id_noconversion, game_mode,
        is_internet_connected, tpf_avr
    };
    using EventParameters = AnalyticsProperties;
    struct QueuedEvent {
        EventType type;
        EventParameters parameters;
    };

    static constexpr double FPS_PROPERTY_SECS = 15.0;
    static constexpr int kFramesBeforeProductSend = 1;
    static constexpr int kFramesBeforeAppSend = 1;
    static constexpr int kFramesAfterSend = 4;

    static inline Event<> StartAppLaunched;
    static inline Event<> OnAmplitudeReady;
    // Main-menu access by placement ("start_app" when the start-up reaches the garage); the menu reporter sends it.
    static inline Event<std::string> Analytic_MainMenu_Access;
    // The pause screen opened ("action_phase" or "challenge") and its way back to the game, by placement.
    static inline Event<std::string> Analytic_MainPause_Access;
    static inline Event<std::string> Analytic_MainPause_GoBackToGame;

    ManagerAnalytics();
    ~ManagerAnalytics() override;

    // The product-analytics service's device id; empty until that service has started.
    static const std::string& DeviceId();

    // Queues one analytics event with its parameters; the drain starts when the hub is ready.
    static void FireGenericEvent(EventType type, EventParameters parameters);
    // "car_ready_to_unlock": the car's old-version name, its catalogue name, its number and how it was earned.
    static void FireCarUnlocked(CarID carID, CarUnlockedBy_Original unlockType);
    // "new_km_traveled": where the car is, the selected car's megaskin and the selected car.
    static void FireNew_km_traveled(Vector3 position);
    static void FireStartChallenge(ChallengeID challengeID);
    static void FireZoneChanged(const std::string& zoneTo);
    static void FireEndsChallenge(ChallengeID challengeID, int challengeScore, int challengeProgress, const std::string& result);
    static void FireGarageAccess(const std::string& access);
    // "iap_shop_access" with the store placement's name.
    static void FireOpenStore(std::string_view placementName);
    // "start_game": the drive-in garage's id when the drive starts from one, else "no_physical_garage" (0), and
    // the scene manager's current game mode.
    static void FireStartGame(bool physicalGarage, int garageID);
    static void FireCustomizationEnter(CarID carID, std::string_view placement);
    static void FireMenuScrollClicked(std::string_view type);
    // "pop_up_clicked": the popup id, the popup scheduler's last trigger type and placement, the session count.
    static void FirePopUpClicked(const std::string& popupId);
    static void FireSocialButtonTapped(const std::string& placement);
    static void FireLogInSocial(LoginSocialPlacement placement);
    static void FireCloudConflict(const std::string& conflictType);
    static void FireCloudLoadingError();
    // The tutorial metric's event with a new map of its parameters.
    static void FireFTUEMetrics(const FTUEEvent& metric);
    // "start_app_data_collect", at most once per run.
    static void FireStartAppDataCollect();
    // A completed purchase, to the product service at once whatever the audience rules.
    void FireRevenue(const std::string& isoCode, double localizedPrice, const std::string& productID, double realPrice,
                     const std::string& purchaseToken, const std::string& receiptSignature);
    // Stores the value under the property's name; with forzeSend the whole table goes to the product service.
    static void SetUserPropertiesPlatforms(UserProperty property, AnalyticsValue value, bool forzeSend);

    // Whether the event counts as essential: every event while onlyEssentialMetrics is off, else the list's.
    bool IsEssentialEvent(EventType type) const;
    bool IsAvailableCountry(const std::string* country) const;
    void SetAnalyticsUser();
    void RefreshUserProperties();
    // Reads the remote essential list: entries that are exactly an event's name, others skipped.
    void LoadEssentialEvents(const std::vector<std::string>& names);

    void Initialize(std::function<void()> onInitialize) override;
    bool CanInitialize() override;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // The frame-time property: a mean frame time in seconds as whole microseconds, halves to even.
    static std::int64_t TpfMicroseconds(double meanFrameSeconds);
    // The aspect-ratio bucket of "start_app_data_collect".
    static const char* AspectRatioBucket(float aspect);

    // Back to the state of a fresh process: no queued events, no properties, start_app_data_collect not yet sent.
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(ManagerAnalytics);
    static const char* EventName(EventType type);
    static inline std::deque<QueuedEvent> queuedEvents;
    static inline AnalyticsProperties userProperties;
    static inline bool dataCollectSended = false;

    // The watermark's facts: whether events go out, and why.
    bool SendsMetrics() const { return debugMetrics || isPayingUser || isValidCountry; }
    bool debugMetrics = false;
    bool isPayingUser = false;
    bool isValidCountry = false;
    bool onlyEssentialMetrics = true;
    bool allDependenciesReady = false;
    bool isRemoteConfigReady = false;
    std::vector<EventType> essentialEvents;
    IPLocationUtil* ipLocation = nullptr;
    const std::vector<std::unique_ptr<AnalyticsExtension>>& analyticExtensions() const { return extensions; }
    // Creates the nine reporters once, in their fixed order; a second call does nothing.
    void SetUpExtensions();

private:
    void OnIPLocated(std::string country);
    void OnIPLocationFailed();
    void AfterCountryAnswer();
    void OnRemoteConfigReaded();
    void HandleRemoteConfig();
    void SetDependenciesReady();
    void QueueStartApp();
    void StartDrainIfIdle();
    Routine EventQueueProcess();
    void FireAmplitudeEvent(const QueuedEvent& event);
    void FireGAEvent(const QueuedEvent& event);
    void SendUserPropertyFGA();
    void OnNewKmTravelled(Vector3 position);
    void OnLowMemory();

    static inline ManagerAnalytics* activeHub = nullptr;
    static std::unique_ptr<AmplitudeAnalitycsController> amplitudeController;   // defined with the hub
    static inline bool initializing = false;
    std::vector<std::unique_ptr<AnalyticsExtension>> extensions;
    std::function<void()> onInitializeCallback;
    RoutineHandle eventQueueProcess;
    bool draining = false;
    bool proccessingStartApp = false;
    bool lowMemoryListening = false;
};

template <>
struct EnumNames<ManagerAnalytics::EventType> {
    using EventType = ManagerAnalytics::EventType;
    static constexpr std::pair<EventType, std::string_view> kNames[] = {
        {EventType::start_app, "start_app"},
        {EventType::start_app_data_collect, "start_app_data_collect"},
        {EventType::start_game, "start_game"},
        {EventType::pop_up_clicked, "pop_up_clicked"},
        {EventType::iap_shop_access, "iap_shop_access"},
        {EventType::garage_access, "garage_access"},
        {EventType::enter_customization, "enter_customization"},
        {EventType::car_ready_to_unlock, "car_ready_to_unlock"},
        {EventType::new_km_traveled, "new_km_traveled"},
        {EventType::challenge_start, "challenge_start"},
        {EventType::challenge_ends, "challenge_ends"},
        {EventType::login_social_button_tapped, "login_social_button_tapped"},
        {EventType::login_social_button, "login_social_button"},
        {EventType::zone_changed, "zone_changed"},
        {EventType::cloud_conflict, "cloud_conflict"},
        {EventType::cloud_loading_error, "cloud_loading_error"},
        {EventType::rc_start_new_fetch, "rc_start_new_fetch"},
        {EventType::rc_fetch_status_updated, "rc_fetch_status_updated"},
        {EventType::ad_notyet_loaded, "ad_notyet_loaded"},
        {EventType::ad_update, "ad_update"},
        {EventType::ad_request, "ad_request"},
        {EventType::ad_closed, "ad_closed"},
        {EventType::admob_callback, "admob_callback"},
        {EventType::cig_collected, "cig_collected"},
        {EventType::earn_virtual_currency, "earn_virtual_currency"},
        {EventType::spend_virtual_currency, "spend_virtual_currency"},
        {EventType::new_item_acquired, "new_item_acquired"},
        {EventType::megaskins_delivery_start, "megaskins_delivery_start"},
        {EventType::megaskins_delivery_complete, "megaskins_delivery_complete"},
        {EventType::megaskins_delivery_error, "megaskins_delivery_error"},
        {EventType::new_shop_tab_shown, "new_shop_tab_shown"},
        {EventType::photo_taken, "photo_taken"},
        {EventType::main_menu_access, "main_menu_access"},
        {EventType::pause_menu_access, "pause_menu_access"},
        {EventType::pause_menu_back_to_game, "pause_menu_back_to_game"},
        {EventType::menu_scroll_clicked, "menu_scroll_clicked"},
        {EventType::low_memory, "low_memory"},
        {EventType::tle_gameplay_start, "tle_gameplay_start"},
        {EventType::tle_car_crashed, "tle_car_crashed"},
        {EventType::tle_combo_shown, "tle_combo_shown"},
        {EventType::tle_hurryup_shown, "tle_hurryup_shown"},
        {EventType::tle_scoreboard_shown, "tle_scoreboard_shown"},
        {EventType::tle_gameplay_end, "tle_gameplay_end"},
        {EventType::tle_ftue_shown, "tle_ftue_shown"},
        {EventType::tle_ticket_obtained, "tle_ticket_obtained"},
        {EventType::tle_promo_clicked, "tle_promo_clicked"},
        {EventType::tle_itemshop_acquired, "tle_itemshop_acquired"},
        {EventType::tle_deeplink_gamemodes, "tle_deeplink_gamemodes"},
        {EventType::tle_entry_point_enter, "tle_entry_point_enter"},
        {EventType::netplayer_showscreen, "netplayer_showscreen"},
        {EventType::netplayer_bundle_start, "netplayer_bundle_start"},
        {EventType::netplayer_bundle_complete, "netplayer_bundle_complete"},
        {EventType::netplayer_bundle_error, "netplayer_bundle_error"},
        {EventType::netplayer_auth, "netplayer_auth"},
        {EventType::netplayer_bestregion, "netplayer_bestregion"},
        {EventType::netplayer_region_failed, "netplayer_region_failed"},
        {EventType::netplayer_clickjoinmatch, "netplayer_clickjoinmatch"},
        {EventType::netplayer_lobby_error, "netplayer_lobby_error"},
        {EventType::netplayer_createticket, "netplayer_createticket"},
        {EventType::netplayer_responseticket, "netplayer_responseticket"},
        {EventType::netplayer_match_failed, "netplayer_match_failed"},
        {EventType::netplayer_connection, "netplayer_connection"},
        {EventType::netplayer_connection_failed, "netplayer_connection_failed"},
        {EventType::netplayer_start, "netplayer_start"},
        {EventType::netplayer_emoji_select, "netplayer_emoji_select"},
        {EventType::netplayer_disconnect, "netplayer_disconnect"},
        {EventType::netplayer_auth_failed, "netplayer_auth_failed"},
        {EventType::netplayer_whats_new_access, "netplayer_whats_new_access"},
    };
};

template <>
struct EnumNames<ManagerAnalytics::LoginSocialPlacement> {
    using P = ManagerAnalytics::LoginSocialPlacement;
    static constexpr std::pair<P, std::string_view> kNames[] = {
        {P::settings, "settings"},
        {P::challenge_entry_point, "challenge_entry_point"},
        {P::challenge_start, "challenge_start"},
        {P::challenge_end, "challenge_end"},
    };
};

template <>
struct EnumNames<ManagerAnalytics::DataIds> {
    using D = ManagerAnalytics::DataIds;
    static constexpr std::pair<D, std::string_view> kNames[] = {
        {D::car_id, "car_id"},           {D::car_id_noconversion, "car_id_noconversion"},
        {D::car_id_name, "car_id_name"}, {D::adplacement, "adplacement"},
        {D::ad_unit_id, "ad_unit_id"},   {D::acquisition_method, "acquisition_method"},
    };
};

template <>
struct EnumNames<ManagerAnalytics::UserProperty> {
    using P = ManagerAnalytics::UserProperty;
    static constexpr std::pair<P, std::string_view> kNames[] = {
        {P::kilometers, "kilometers"},
        {P::cars_unlocked, "cars_unlocked"},
        {P::ab_test_delivered_info, "ab_test_delivered_info"},
        {P::cigs_collected, "cigs_collected"},
        {P::graphic_info, "graphic_info"},
        {P::car_id_noconversion, "car_id_noconversion"},
        {P::game_mode, "game_mode"},
        {P::is_internet_connected, "is_internet_connected"},
        {P::tpf_avr, "tpf_avr"},
    };
};

template <>
struct EnumNames<CarUnlockedBy_Original> {
    using By = CarUnlockedBy_Original;
    static constexpr std::pair<By, std::string_view> kNames[] = {
        {By::currency_pack, "currency_pack"},
        {By::km, "km"},
        {By::currency_car_from_pack, "currency_car_from_pack"},
        {By::km_and_blueprints, "km_and_blueprints"},
        {By::currency_car, "currency_car"},
        {By::daily_reward, "daily_reward"},
        {By::starter_pack, "starter_pack"},
        {By::challenges_trial, "challenges_trial"},
        {By::challenges_crasheable, "challenges_crasheable"},
        {By::challenges_DEFAULT, "challenges_DEFAULT"},
        {By::subscription, "subscription"},
        {By::tle_store, "tle_store"},
    };
};
