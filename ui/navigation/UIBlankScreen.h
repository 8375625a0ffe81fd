// An empty screen shown behind some full-screen popups and forced out when they hide.
#pragma once

#include "ui/navigation/NavScreen.h"

class UIBlankScreen : public NavScreen {
public:
    void ConfigureTopBars() override {}
};
