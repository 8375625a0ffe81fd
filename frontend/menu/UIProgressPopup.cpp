/*
 * Looks up the next car to unlock by distance just before the popup appears, remembers its id and
 * fills the requirement rows, so each showing follows the catalogue's current answer.
 */
#include "frontend/menu/UIProgressPopup.h"

#include "frontend/garage/UIGarageRequirements.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"

void UIProgressPopup::ConfigurePreShow(PopUpCallback callback)
{
    SetUnlockCar();
    NavPopUp::ConfigurePreShow(std::move(callback));
}

void UIProgressPopup::SetUnlockCar()
{
    ManagerCarInfo* catalogue = ManagerCarInfo::instance();
    const CarInfo* next = catalogue ? catalogue->GetNextCarToUnlockByDistance() : nullptr;
    if (!next) return;
    carID = next->carID;
    if (UIGarageRequirements* rows = unlockRequirements.get()) rows->ShowFirstRequirements(*next);
}
