// The card that opens a mission: its name over the screen, with the intro sound.
#pragma once

#include <string>

#include "tutorial/screens/UIMissionScreen.h"

namespace ZUNO::FTUE {

class UIMissionIntro : public UIMissionScreen {
public:
    using UIMissionScreen::Show;
    void Show(const std::string& missionNameKey, std::function<void()> onFinish);

    Ref<Text> lbMissionName;
};

}  // namespace ZUNO::FTUE
