// The popup that presents the next car the player unlocks by distance, as far as the top bar opens it: it takes
// that car when it is about to show. Its picture and requirement rows come with the garage screens.
#pragma once

#include <optional>

#include "playerdata/CarID.h"
#include "ui/navigation/NavPopUp.h"

class UIProgressPopup : public NavPopUp {
public:
    std::optional<CarID> carID;

protected:
    void ConfigurePreShow(PopUpCallback callback) override;
};
