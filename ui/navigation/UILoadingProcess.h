// The purchase-in-progress popup: the back action cannot close it, and the gamepad's virtual cursor hides while
// it is up. The purchase flow removes it with ForceUnstackPopUp<UILoadingProcess>().
#pragma once

#include "ui/navigation/NavPopUp.h"

class UILoadingProcess : public NavPopUp {
public:
    void ConfigurePreShow(PopUpCallback callback) override;
    void ConfigurePreHide(PopUpCallback callback) override;
};
