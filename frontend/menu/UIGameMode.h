// The game-mode screen, as far as the top bar opens it and it configures the bar; the modes and their start
// come with the main menu.
#pragma once

#include "ui/navigation/NavScreen.h"

class UIGameMode : public NavScreen {
public:
    static constexpr const char* kTitleKey = "str_game_modes";
    void ConfigureTopBars() override;
};
