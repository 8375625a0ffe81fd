// The run-time rule of one promotional popup. Not saved: its show counter starts at 0 in every run, and
// whenever the configuration rebuilds the rules.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/remote_config/ABTest_popups.h"

class PopupBehaviour {
public:
    // Fails (no rule) when the row's popup id is not a PopupType name.
    static std::optional<PopupBehaviour> FromRow(const Pop_ups_Item& row);

    float regularTimer = 0.0f;
    float firstTimer = 0.0f;
    float firstSessionTimer = 0.0f;
    ABTest_popups::PopupType popupType = ABTest_popups::PopupType::none;
    std::vector<ABTest_popups::Placements> availableScreens;   // in the order main menu, modes, garage, shop, ...
    int priority = 0;   // smaller wins
    int sessions = 0;
    int timesPerSession = 0;
    int timesShowed = 0;
};
