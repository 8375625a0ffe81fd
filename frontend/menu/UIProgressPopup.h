// The popup that presents the next car the player unlocks by distance: its requirement rows (the first of its
// first alternative and, when that has more, the second) and the unlock status. Without such a car the popup
// keeps its previous content; the top bar does not open it then. The car's miniature comes with the garage
// miniatures.
#pragma once

#include <optional>

#include "platform/ui_graphics.h"
#include "playerdata/CarID.h"
#include "ui/navigation/NavPopUp.h"

class CarInfo;
class UIGarageRequirements;

class UIProgressPopup : public NavPopUp {
public:
    std::optional<CarID> carID;
    Ref<RawImage> unlockCarRaw;
    Ref<UIGarageRequirements> unlockRequirements;

protected:
    void ConfigurePreShow(PopUpCallback callback) override;

private:
    void SetUnlockCar();
};
