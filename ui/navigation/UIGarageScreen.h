// A screen type for scenes; no code opens it.
#pragma once

#include "ui/navigation/NavScreen.h"

class UIGarageScreen : public NavScreen {
public:
    void ConfigureTopBars() override {}
};
