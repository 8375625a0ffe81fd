// The rate-us popup: each showing counts against the scheduler's rate-us rule, each closing restarts the
// scheduler's wait; accept closes it and rates the game.
#pragma once

#include "ui/navigation/NavPopUp.h"

class UIRateUs : public NavPopUp {
public:
    void AcceptButton();

protected:
    void ConfigurePostShow(PopUpCallback callback) override;
    void ConfigurePreHide(PopUpCallback callback) override;
};
