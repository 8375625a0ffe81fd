// The shared top bar, as far as the navigation widgets need it today: the states of its left button. The bar's
// configuration, buttons and transitions come with its own work.
#pragma once

#include "ui/navigation/NavTopBar.h"

class UITopbar : public NavTopBar {
public:
    enum class TopLeftButtonState { SETTINGS = 0, HOME = 1, BACK = 2 };
};
