// The online pause screen, from which the player goes back to the match or leaves it.
#pragma once

#include "ui/navigation/NavScreen.h"

class UI_MultiPause : public NavScreen {
public:
    void ConfigureTopBars() override {}
};
