/*
 * Reads and extends the list of bought skins in the car's saved record, so the reward and the rest
 * of the game share one list.
 */
#include "actionphase/hud/MegaSkinRewardItemPopUp.h"

#include <algorithm>

#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerSaveGame.h"

namespace {
// Null when the manager, the car or its record is absent; both methods then do nothing.
CarInfo_DAO* CarRecord(CarID carID)
{
    const ManagerCarInfo* cars = ManagerCarInfo::instance();
    CarInfo* car = cars ? cars->GetCarInfoByCarID(carID) : nullptr;
    return car ? car->carPersistentData : nullptr;
}
}  // namespace

bool MegaSkinRewardItemPopUp::PlayerHasItem()
{
    const CarInfo_DAO* record = CarRecord(carID);
    if (!record) return false;
    const auto& skins = record->purchasedSkins();
    return std::find(skins.begin(), skins.end(), skinID) != skins.end();
}

void MegaSkinRewardItemPopUp::ConsumeReward(CarInfo_DAO::UnlockReason)
{
    CarInfo_DAO* record = CarRecord(carID);
    // A skin already in the list is neither added twice nor saved again.
    if (!record || PlayerHasItem()) return;
    std::vector<std::string> skins = record->purchasedSkins();
    skins.push_back(skinID);
    record->SetPurchasedSkins(std::move(skins));
    if (ManagerSaveGame* saves = ManagerSaveGame::instance()) saves->SaveGame(false);
}
