// The settings screen, as far as the top bar opens it: its title, its bar and its three tabs in turn (game,
// graphics, account). The settings themselves come with the main menu.
#pragma once

#include "ui/navigation/NavScreen.h"

class UISettings : public NavScreen {
public:
    static constexpr const char* kTitleKey = "str_settings";
    enum class SettingsTab { game = 0, graphics = 1, account = 2 };

    void ConfigureTopBars() override;
    // The next (true) or previous (false) tab, round the three.
    void NextTab(bool next);

    SettingsTab currentTab = SettingsTab::game;
};
