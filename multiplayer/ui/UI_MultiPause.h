// The online pause screen, from which the player goes back to the match or leaves it. The match goes on behind
// it. Leaving runs only while user input is on and switches it off, so a second tap while the garage loads is
// dropped.
#pragma once

#include "ui/navigation/NavScreen.h"

class UI_MultiPause : public NavScreen {
public:
    static constexpr const char* kTitleKey = "str_pause_title";
    static constexpr const char* kAnalyticsPlacement = "multiplayer_pause_menu";

    void ConfigureTopBars() override;
    void ConfigurePreShow(ScreenCallback callback) override;

    void GoToGame();
    void GoToMainMenu();
};
