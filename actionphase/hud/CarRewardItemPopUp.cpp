/*
 * Tells whether the player already has the car and grants it, both through the car manager, which
 * is looked up afresh on each call.
 */
#include "actionphase/hud/CarRewardItemPopUp.h"

#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerSaveGame.h"

bool CarRewardItemPopUp::PlayerHasItem()
{
    const ManagerCarInfo* cars = ManagerCarInfo::instance();
    const CarInfo* car = cars ? cars->GetCarInfoByCarID(carID) : nullptr;
    return car && (car->IsReadyToClaim() || car->IsOwned());
}

void CarRewardItemPopUp::ConsumeReward(CarInfo_DAO::UnlockReason reason)
{
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    if (!cars) return;
    cars->UnlockCar(carID, reason);
    // Asked for after the unlock so that the save can hold it.
    if (ManagerSaveGame* saves = ManagerSaveGame::instance()) saves->SaveGame(false);
    cars->RefreshMilestoneList();
}
