/*
 * Pays out a bought currency pack: after the base grant it records ad removal and adds the reward
 * to the player's hard currency, provided a profile is loaded.
 */
#include "monetization/store/InAppCurrency.h"

#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

void InAppCurrency::PurchaseSuccessfullCallback()
{
    InApp::PurchaseSuccessfullCallback();
    ManagerPlayerData* playerData = ManagerPlayerData::instance();
    PlayerInfo* profile = playerData ? playerData->profilePlayerInfo.get() : nullptr;
    if (!profile) return;
    if (profile->playerPersistentData) profile->playerPersistentData->SetHasRemoveAds(true);
    profile->AddHardCurrency(reward, PlayerInfo::CurrencyInputSource::iap);
}
