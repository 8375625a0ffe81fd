// A testers' page: pick a tutorial option, ask for a progress reset and force a language, then restart the game
// from its first scene with those settings. Only a developer build takes the choice; elsewhere the buttons do
// nothing, so the tutorial can never be switched or reset in a player's build.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"

class Dropdown;
class Toggle;

class DebugFTUE_TutorialSelector : public Component {
public:
    static constexpr const char* kFirstScene = "LV_00Start";

    DebugFTUE_TutorialSelector();

    void Pressed_Option(int option);

    Ref<Toggle> toggleResetProgress;
    Ref<Dropdown> languageDropdown;
    std::vector<std::string> dropdownOptions;

protected:
    void Start() override;
};
