// Turns the hub's menu hooks into "main_menu_access", "pause_menu_access" and "pause_menu_back_to_game", each
// with its placement.
#pragma once

#include <string>

#include "reporting/analytics/AnalyticsExtension.h"

class UIBehaviourAnalytics : public AnalyticsExtension {
public:
    ~UIBehaviourAnalytics() override { OnDisable(); }
    void Initialize() override {}
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMainMenuAccess(std::string placement);
    void OnPauseAccess(std::string placement);
    void OnPauseBackToGame(std::string placement);
};
