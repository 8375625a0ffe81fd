#include "frontend/menu/UIProgressPopup.h"

#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"

void UIProgressPopup::ConfigurePreShow(PopUpCallback callback)
{
    carID.reset();
    ManagerCarInfo* catalogue = ManagerCarInfo::instance();
    if (const CarInfo* next = catalogue ? catalogue->GetNextCarToUnlockByDistance() : nullptr) carID = next->carID;
    NavPopUp::ConfigurePreShow(std::move(callback));
}
