// The promotional-popup scheduler as the driving scene and its screens reach it: the request at a placement and
// the rate-us accept action. Choosing among the remote popup rules and the popup screens come with the store
// work; until then a request opens nothing, after honouring the one-off and the global skip.
#pragma once

#include <string>

#include "frame/Singleton.h"
#include "frame/remote_config/ABTest_popups.h"
#include "platform/enum_names.h"

class ManagerPopups : public ZUNO::Singleton<ManagerPopups> {
public:
    enum class TriggerType { none = 0, active = 1, passive = 2, no_pop_up = 3 };

    static inline std::string defaultStorePageURL = "https://store.torvane.game/app/torvane";

    // True when a popup was opened. A set dontShowNow skips this one request and is cleared.
    bool ShowPopupIfNeeded(ABTest_popups::Placements placement);
    // Marks rate-us clicked on the profile, reports the click and opens the game's store page (a safe https
    // link only; anything else is refused with an error line).
    void RateUsClick();

    ABTest_popups::PopupType lastPopup = ABTest_popups::PopupType::none;
    ABTest_popups::Placements lastPlacement = ABTest_popups::Placements::none;
    TriggerType lastTriggerType = TriggerType::none;
    bool dontShowNow = false;
    bool dontShowPopups = false;
    std::string storePageURL = defaultStorePageURL;

private:
    void OpenStorePage();
};

template <>
struct EnumNames<ManagerPopups::TriggerType> {
    using T = ManagerPopups::TriggerType;
    static constexpr std::pair<T, std::string_view> kNames[] = {
        {T::none, "none"}, {T::active, "active"}, {T::passive, "passive"}, {T::no_pop_up, "no_pop_up"}};
};
