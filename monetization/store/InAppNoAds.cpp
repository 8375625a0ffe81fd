/*
 * Grants a remove-ads product: after the base grant it sets the flag in the player's record, and
 * does nothing more when no record is loaded.
 */
#include "monetization/store/InAppNoAds.h"

#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

void InAppNoAds::PurchaseSuccessfullCallback()
{
    InApp::PurchaseSuccessfullCallback();
    ManagerPlayerData* playerData = ManagerPlayerData::instance();
    if (playerData && playerData->profilePlayerInfo && playerData->profilePlayerInfo->playerPersistentData) {
        playerData->profilePlayerInfo->playerPersistentData->SetHasRemoveAds(true);
    }
}
