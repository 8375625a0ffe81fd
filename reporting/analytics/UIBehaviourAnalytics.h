// The menu reporter: the photo mode's pictures and the menu hooks of the hub become "photo_taken",
// "main_menu_access", "pause_menu_access" and "pause_menu_back_to_game", each with its placement.
#pragma once

#include <string>

#include "reporting/analytics/AnalyticsExtension.h"

class UIBehaviourAnalytics : public AnalyticsExtension {
public:
    ~UIBehaviourAnalytics() override { OnDisable(); }
    void Initialize() override {}
    void OnEnable() override;
    void OnDisable() override;

    void FirePhotoTaken(std::string placement);
    void FireMainMenuAccess(std::string placement);
    void FirePauseAccess(std::string placement);
    void FireBackToGame(std::string placement);
};
