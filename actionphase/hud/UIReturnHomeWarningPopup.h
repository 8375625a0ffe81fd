// Asks before the drive is left for the garage. Confirming closes the popup first and then runs the stored
// action; declining is the popup's ordinary close.
#pragma once

#include <functional>

#include "ui/navigation/NavPopUp.h"

class UIReturnHomeWarningPopup : public NavPopUp {
public:
    void SetUpYesButtonCallBack(std::function<void()> callback) { action = std::move(callback); }
    void YesButton();

    std::function<void()> action;
};
