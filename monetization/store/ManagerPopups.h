// The promotional-popup scheduler: when a screen asks with its placement, at most one popup opens (rate us, the
// starter-pack offer, the daily reward while a day is claimable), chosen from the remote rules by placement,
// conditions and priority, never the same one twice in a row while a second candidate exists, and only once a
// shared real-time wait has run out. The first
// wait is the rules' first timer (first session of a fresh profile) or first-session timer; after each popup
// closes the regular interval. Show counters are per run.
#pragma once

#include <string>

#include "frame/Singleton.h"
#include "frame/Chronometer.h"
#include "frame/remote_config/ABTest_popups.h"
#include "platform/enum_names.h"

class PopupBehaviour;

class ManagerPopups : public ZUNO::Singleton<ManagerPopups> {
public:
    enum class TriggerType { none = 0, active = 1, passive = 2, no_pop_up = 3 };

    static inline std::string defaultStorePageURL = "https://store.torvane.game/app/torvane";

    // True when a popup was opened. A set dontShowNow skips this one request and is cleared.
    bool ShowPopupIfNeeded(ABTest_popups::Placements placement);
    bool IsTimerOver();
    // The regular interval becomes the wait, from now.
    void RestartChrono();
    // The first rule of the type; null when the remote list has none.
    PopupBehaviour* GetPopup(ABTest_popups::PopupType type) const;
    bool CheckConditions(const PopupBehaviour& popup) const;
    bool CheckRateUsConditions(const PopupBehaviour* popup) const;
    void ShowPopup(ABTest_popups::PopupType type);
    // Marks rate-us clicked on the profile, reports the click and opens the game's store page (a safe https
    // link only; anything else is refused with an error line).
    void RateUsClick();

    ABTest_popups::PopupType lastPopup = ABTest_popups::PopupType::none;
    ABTest_popups::Placements lastPlacement = ABTest_popups::Placements::none;
    TriggerType lastTriggerType = TriggerType::none;
    bool dontShowNow = false;
    bool dontShowPopups = false;
    bool dontShowRateUs = false;
    bool forceShowPopups = false;
    float popupTimer = 0.0f;
    float popupsRegularTimer = 0.0f;
    float firstTimer = 0.0f;
    float firstSessionTimer = 0.0f;
    std::string storePageURL = defaultStorePageURL;
    // The popup timer less the seconds its chronometer has counted.
    float PopupSecondsLeft()
    {
        return popupTimer - chrono.GetElapsedTime();
    }

protected:
    void Start() override;

private:
    void OpenStorePage();
    void ReadTimers();
    void OnRemoteConfigReaded();
    const std::vector<std::shared_ptr<PopupBehaviour>>& Rules() const;
    bool CheckStarterPackConditions() const;
    bool CheckDailyRewardConditions() const;

    Chronometer chrono{true};
};

template <>
struct EnumNames<ManagerPopups::TriggerType> {
    using T = ManagerPopups::TriggerType;
    static constexpr std::pair<T, std::string_view> kNames[] = {
        {T::none, "none"}, {T::active, "active"}, {T::passive, "passive"}, {T::no_pop_up, "no_pop_up"}};
};
