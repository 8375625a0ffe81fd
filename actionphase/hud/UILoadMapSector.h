// The loading screen shown while a map sector loads: while it shows, the scene manager counts as loading and the
// back button is refused.
#pragma once

#include "ui/navigation/NavScreen.h"

class UILoadMapSector : public NavScreen {
public:
    void ConfigureTopBars() override {}
    void ConfigurePreShow(ScreenCallback callback) override;
    void ConfigurePreHide(ScreenCallback callback) override;
};
