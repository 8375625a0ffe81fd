// The store screen type the pause screens' store buttons open.
#pragma once

#include "ui/navigation/NavScreen.h"

class UIStoreScreen : public NavScreen {
public:
    void ConfigureTopBars() override {}
};
