// A screen type for scenes whose pre-show step covers the change with a short fade through black.
#pragma once

#include "ui/navigation/NavScreen.h"

class UIGameModesScreen : public NavScreen {
public:
    static constexpr float kFadeSeconds = 0.2f;

    void ConfigureTopBars() override {}
    void ConfigurePreShow(ScreenCallback callback) override;

private:
    Routine FadeThroughBlack(ScreenCallback callback);
};
