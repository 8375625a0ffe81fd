// The analytics hub as far as the crash-report facade, the saved records, the start-up and the interface need it
// today: the READY event, the product-analytics device id, the camera vocabulary, the main-menu access hook, the
// generic event entry and the named entries of the toasts and the store, which queue events for the services.
// The hub's services, its writing out and its reporters come with its own work.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/Singleton.h"
#include "platform/enum_names.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"
#include "playerdata/CarID.h"
#include "playerdata/ChallengeID.h"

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

class ManagerAnalytics : public ZUNO::Singleton<ManagerAnalytics> {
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
    using EventParameters = std::map<std::string, std::string>;
    struct QueuedEvent {
        EventType type;
        EventParameters parameters;
    };

    static inline Event<> OnAmplitudeReady;
    // Main-menu access by placement ("start_app" when the start-up reaches the garage); the menu reporter sends it.
    static inline Event<std::string> Analytic_MainMenu_Access;
    // The pause screen opened ("action_phase" or "challenge") and its way back to the game, by placement.
    static inline Event<std::string> Analytic_MainPause_Access;
    static inline Event<std::string> Analytic_MainPause_GoBackToGame;
    // The product-analytics service's device id; empty until that service has started.
    static const std::string& DeviceId() { return deviceId; }
    static void SetDeviceId(std::string id) { deviceId = std::move(id); }

    // Queues one analytics event with its parameters.
    static void FireGenericEvent(EventType type, EventParameters parameters)
    {
        queuedEvents.push_back({type, std::move(parameters)});
    }
    // "car_ready_to_unlock": the car's old-version name, its catalogue name, its number and how it was earned.
    static void FireCarUnlocked(CarID carID, CarUnlockedBy_Original unlockType);
    // "challenge_start" with the challenge's id as its number.
    static void FireStartChallenge(ChallengeID challengeID);
    // "zone_changed" with the zone the car entered.
    static void FireZoneChanged(const std::string& zoneTo);
    // "challenge_ends": the challenge's id as its number, its score, its progress and the result text.
    static void FireEndsChallenge(ChallengeID challengeID, int challengeScore, int challengeProgress, const std::string& result);
    // "garage_access" with the access placement.
    static void FireGarageAccess(const std::string& access);
    // "iap_shop_access" with the store placement's name.
    static void FireOpenStore(std::string_view placementName);
    // "start_game": the drive-in garage's id when the drive starts from one, else "no_physical_garage" (0), and
    // the scene manager's current game mode.
    static void FireStartGame(bool physicalGarage, int garageID);
    // "enter_customization" with the car's names and number and the placement the workshop opened from.
    static void FireCustomizationEnter(CarID carID, std::string_view placement);
    // "menu_scroll_clicked" with the home carousel's card type.
    static void FireMenuScrollClicked(std::string_view type);
    // "pop_up_clicked": the popup id, the popup scheduler's last trigger type and placement, the session count.
    static void FirePopUpClicked(const std::string& popupId);
    // "start_app_data_collect", at most once per run.
    static void FireStartAppDataCollect();
    // Whether the remote essential list names the event; only essential events reach the product service.
    static bool IsEssentialEvent(EventType type);
    // Hands every queued event to the attached services (the app service all of them, the product service the
    // essential ones), oldest first. Without services attached the events stay queued.
    static void SendQueuedEvents();
    static inline bool dataCollectSended = false;

    // Back to the state of a fresh process: no queued events, start_app_data_collect not yet sent.
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(ManagerAnalytics);
    static const char* EventName(EventType type);
    static inline std::vector<QueuedEvent> queuedEvents;

    // The watermark's facts: whether events go out, and why.
    bool SendsMetrics() const { return debugMetrics || isPayingUser || isValidCountry; }
    bool debugMetrics = false;
    bool isPayingUser = false;
    bool isValidCountry = false;
    bool onlyEssentialMetrics = false;

private:
    static inline std::string deviceId;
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
