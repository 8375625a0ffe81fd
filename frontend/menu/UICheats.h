// The debug screen, as far as the top bar opens it; its cheat buttons come with the developer tools.
#pragma once

#include "ui/navigation/NavScreen.h"

class UICheats : public NavScreen {
public:
    static constexpr const char* kTitleKey = "CHETOS";
    void ConfigureTopBars() override;
};
