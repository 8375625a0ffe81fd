/*
 * Grants the starter pack's contents to the loaded profile. The currencies depend on the consumed
 * flag in the player's record, while the car and the ad removal are handled on every purchase.
 * Without a record, nothing beyond the base grant happens.
 */
#include "monetization/store/InAppStarterPack.h"

#include "frame/CoppaManager.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "monetization/ads/TorvaneAds.h"
#include "playerdata/CarInfo.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
void MarkCarReadyToClaim(CarID carID)
{
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    CarInfo* car = cars ? cars->GetCarInfoByCarID(carID) : nullptr;
    // A car already owned or waiting to be claimed is left alone, so a repeated purchase does not
    // report its unlock twice.
    if (!car || !car->carPersistentData || car->IsOwned() || car->IsReadyToClaim()) return;
    car->carPersistentData->SetReadyToClaim(true, CarInfo_DAO::UnlockReason::starter_pack);
    if (CoppaManager::CheckCoppaStatus()) ManagerAnalytics::FireCarUnlocked(carID, CarUnlockedBy_Original::starter_pack);
}
}  // namespace

// The currencies come once: a second purchase after the pack was consumed only removes ads again.
void InAppStarterPack::PurchaseSuccessfullCallback()
{
    InApp::PurchaseSuccessfullCallback();
    ManagerPlayerData* playerData = ManagerPlayerData::instance();
    PlayerInfo* profile = playerData ? playerData->profilePlayerInfo.get() : nullptr;
    PlayerInfo_DAO* record = profile ? profile->playerPersistentData : nullptr;
    if (!record) return;
    // Read before the flag is set below: with softCurrency 500, a first purchase adds 500 and a
    // second adds nothing.
    const bool consumed = record->starterPackConsumed();
    if (softCurrency > 0 && !consumed) profile->AddCurrency(softCurrency, PlayerInfo::CurrencyInputSource::restore_starter_pack);
    if (hardCurrency > 0 && !consumed) {
        profile->AddHardCurrency(hardCurrency, PlayerInfo::CurrencyInputSource::restore_starter_pack);
    }
    if (carID != CarID::none) MarkCarReadyToClaim(carID);
    record->SetHasRemoveAds(true);
    record->SetStarterPackConsumed(true);
    if (Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance()) ads->SetAdsRemoved(true);
}
