// The player profile at run time: the front of the saved profile record. It is the only way the three balances
// go down and the usual way they go up; every change is announced on CurrencyEarned or CurrencySpent, whose
// amounts are always positive. Balances are 32-bit in the record but every sum is worked out in 64 bits, so a
// gain past the largest balance stops there instead of wrapping, and |INT32_MIN| is no undefined negation.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/enum_names.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"
#include "playerdata/CarID.h"

class PlayerInfo_DAO;
class PlayerInfo_Persistent;

class PlayerInfo {
public:
    // Where earned currency came from; the names are the analytics values.
    enum class CurrencyInputSource : std::int32_t {
        video_reward = 0,
        mission_complete = 1,
        challenge = 2,
        daily_reward = 3,
        distance_reward = 4,
        cig = 5,
        iap = 6,
        ftue_tutorial_bonification = 7,
        trial_challenge = 8,
        crashable_challenge = 9,
        radar_challenge = 10,
        iap_subscription_daily = 11,
        restore_starter_pack = 12,
        mission_complete_rewarded = 13,
        tle_big_currency_pack = 14,
        tle_small_currency_pack = 15,
        tle_finish = 16,
        store_purchase = 17,
    };
    // What spent currency bought; the names are the analytics values.
    enum class CurrenyOutputSource : std::int32_t {
        none = 0,
        bundle = 1,
        car = 2,
        skin = 3,
        body = 4,
        tire_type = 5,
        tire_color = 6,
        tle_bundle = 7,
        tle_currency_pack = 8,
        caliper = 9,
        glass_window_tint = 10,
        tire_smoke = 11,
        neon = 12,
        soft_pack = 13,
        ticket_pack = 14,
    };
    // (amount, what was bought, the item's id, the currency id)
    using CurrencySpentArgs = std::tuple<int, CurrenyOutputSource, std::string, std::string>;

    static constexpr std::string_view kSoftCurrencyId = "torvane_currency";
    static constexpr std::string_view kHardCurrencyId = "hard_currency";
    static constexpr std::string_view kVideoTokensId = "video_tokens";
    static constexpr const char* kAmplitudeSessionsKey = "amplitudeSessions";

    PlayerInfo() = default;
    ~PlayerInfo();
    PlayerInfo(const PlayerInfo&) = delete;
    PlayerInfo& operator=(const PlayerInfo&) = delete;

    // (amount, source, currency id)
    static inline Event<int, CurrencyInputSource, std::string> CurrencyEarned;
    static inline Event<CurrencySpentArgs> CurrencySpent;
    Event<> OnReadySaveGame;

    // Always true. The amount added is |quantity|; the balance stops at the largest 32-bit value.
    bool AddCurrency(int quantity, CurrencyInputSource inputSource);
    bool AddHardCurrency(int quantity, CurrencyInputSource inputSource);
    // False, with nothing changed and no event, when the balance would go below 0.
    bool RemoveCurrency(int quantity, CurrenyOutputSource outputSource, const std::string& id);
    bool RemoveHardCurrency(int quantity, CurrenyOutputSource outputSource, const std::string& id);
    bool RemoveVideoTokens(int quantity, CurrenyOutputSource outputSource, const std::string& id);

    // The selected car, first moved to the garage's first car when its row is inactive or the catalogue does not
    // hold it.
    CarID GetPlayerSelectedCar();
    // Total metres driven in the display unit: kilometres or miles.
    float GetPlayerDistanceDrivenFormatted() const;

    // The analytics session counter, kept in the plain preference store.
    int amplitudeSessions();
    void SetAmplitudeSessions(int value);

    // Binds the profile to its saved record, or to a fresh one on the first run.
    void GetSavedGame();
    void LoadLegacy4SavedData(PlayerInfo_Persistent& persistent);
    void SetDirty_LoadFromLegacy4();

    // Back to the state of a fresh process, for tests.
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(PlayerInfo);

    PlayerInfo_DAO* playerPersistentData = nullptr;
    int _amplitudeSessions = -1;
    bool readySaveGame = false;

    // The bound record's wrapper; holding it keeps the record alive for everyone who listens to it.
    const std::shared_ptr<PlayerInfo_Persistent>& persistentWrapper() const { return persistent; }

private:
    static CarID GarageFirstCar();
    std::shared_ptr<PlayerInfo_Persistent> persistent;
};

template <>
struct EnumNames<PlayerInfo::CurrencyInputSource> {
    using S = PlayerInfo::CurrencyInputSource;
    static constexpr std::pair<S, std::string_view> kNames[] = {
        {S::video_reward, "video_reward"},
        {S::mission_complete, "mission_complete"},
        {S::challenge, "challenge"},
        {S::daily_reward, "daily_reward"},
        {S::distance_reward, "distance_reward"},
        {S::cig, "cig"},
        {S::iap, "iap"},
        {S::ftue_tutorial_bonification, "ftue_tutorial_bonification"},
        {S::trial_challenge, "trial_challenge"},
        {S::crashable_challenge, "crashable_challenge"},
        {S::radar_challenge, "radar_challenge"},
        {S::iap_subscription_daily, "iap_subscription_daily"},
        {S::restore_starter_pack, "restore_starter_pack"},
        {S::mission_complete_rewarded, "mission_complete_rewarded"},
        {S::tle_big_currency_pack, "tle_big_currency_pack"},
        {S::tle_small_currency_pack, "tle_small_currency_pack"},
        {S::tle_finish, "tle_finish"},
        {S::store_purchase, "store_purchase"},
    };
};

template <>
struct EnumNames<PlayerInfo::CurrenyOutputSource> {
    using S = PlayerInfo::CurrenyOutputSource;
    static constexpr std::pair<S, std::string_view> kNames[] = {
        {S::none, "none"},
        {S::bundle, "bundle"},
        {S::car, "car"},
        {S::skin, "skin"},
        {S::body, "body"},
        {S::tire_type, "tire_type"},
        {S::tire_color, "tire_color"},
        {S::tle_bundle, "tle_bundle"},
        {S::tle_currency_pack, "tle_currency_pack"},
        {S::caliper, "caliper"},
        {S::glass_window_tint, "glass_window_tint"},
        {S::tire_smoke, "tire_smoke"},
        {S::neon, "neon"},
        {S::soft_pack, "soft_pack"},
        {S::ticket_pack, "ticket_pack"},
    };
};
