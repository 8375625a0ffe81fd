// The base of the rewarded-video buttons. A press checks that a video can play and asks the ads facade for the
// rewarded unit Common at the placement "r_" + the button's placement name; the reward step writes a breadcrumb,
// lets the button grant, raises `RewardedEarned` for analytics and asks for a save. A press that cannot play
// raises `RewardedNotReady`.
//
// While active a button follows the video's availability: the facade's loaded and closed events of the rewarded
// unit Common and every shown screen reach `IncentivizedChange` when the current screen is the button's own
// (placements without a screen of their own match any screen). The buttons of this family decide at the press,
// so their `IncentivizedChange` is empty.
#pragma once

#include <string>

#include "monetization/ads/Network_Analytic_Placement.h"
#include "platform/component.h"
#include "platform/enum_names.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"

class NavScreen;

class UIRewardButton : public Component {
public:
    enum class CurrencyRewardPlacement {
        IAP_shop = 0,
        workshop = 1,
        currency_home = 2,
        daily_reward = 3,
        currency_garage = 4,
        currency_modes = 5,
        currency_pause = 6,
        tutorial = 7,
        currency_CIG = 8,
        currency_pause_challenges = 9,
        currency_end_mision = 10
    };
    enum class RewardedType { none = 0, currency = 1, item = 2, playagain = 3, hardCurrency = 4 };

    static inline Event<CurrencyRewardPlacement> RewardButtonShowed;
    // placement, type, value text, index (-1 except for video-chain steps)
    static inline Event<CurrencyRewardPlacement, RewardedType, std::string, int> RewardedEarned;
    static inline Event<CurrencyRewardPlacement> RewardedNotReady;
    static void ResetForNewRun()
    {
        RewardButtonShowed.Clear();
        RewardedEarned.Clear();
        RewardedNotReady.Clear();
    }
    TORVANE_RUN_WIDE_STATE(UIRewardButton);

    virtual void NotifyNotReady();
    virtual void ConsumeIncentivized();
    virtual void SubscriptionEvents();
    virtual void UnsubscriptionEvents();
    virtual void OnScreenShowed(NavScreen* screen);
    // Whether `screen` is the one of the button's placement; no screen never matches.
    bool MatchesScreen(const NavScreen* screen) const;
    void SetRewardInfo(RewardedType type, std::string value);
    // The member named "r_" + the placement's name; r_generic when there is none.
    static Network_Analytic_Placement GetNetWorkPlacement(CurrencyRewardPlacement placement);
    // The reward step: breadcrumb, the button's own grant, `RewardedEarned`, a save.
    void IncentivizedCompleted();

    CurrencyRewardPlacement rewardedPlacement = CurrencyRewardPlacement::IAP_shop;
    RewardedType rewardedType = RewardedType::none;
    std::string reward_value = "generic_id";

protected:
    void OnEnable() override { SubscriptionEvents(); }
    void OnDisable() override { UnsubscriptionEvents(); }
    virtual void IncentivizedChange(bool) {}
    virtual void SpecificIncentivizedCompleted() {}
    // On the button's own screen, tells the button whether a video is available.
    void AvailabilityStep(bool available);
    static bool IsVideoLoaded();

private:
    void OnRewardedLoaded() { AvailabilityStep(true); }
    void OnRewardedClosed() { AvailabilityStep(false); }
};

template <>
struct EnumNames<UIRewardButton::CurrencyRewardPlacement> {
    using P = UIRewardButton::CurrencyRewardPlacement;
    static constexpr std::pair<P, std::string_view> kNames[] = {
        {P::IAP_shop, "IAP_shop"},
        {P::workshop, "workshop"},
        {P::currency_home, "currency_home"},
        {P::daily_reward, "daily_reward"},
        {P::currency_garage, "currency_garage"},
        {P::currency_modes, "currency_modes"},
        {P::currency_pause, "currency_pause"},
        {P::tutorial, "tutorial"},
        {P::currency_CIG, "currency_CIG"},
        {P::currency_pause_challenges, "currency_pause_challenges"},
        {P::currency_end_mision, "currency_end_mision"},
    };
};
