/*
 * Hides the button when its purchase is no longer needed, checking the profile on enabling and the
 * bought item after a purchase.
 */
#include "monetization/store/RemoveAdsButton.h"

#include "platform/game_object.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"

void RemoveAdsButton::OnEnable()
{
    const PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    if (record && record->hasRemoveAds()) {
        gameObject().SetActive(false);
        return;
    }
    // Set before the base OnEnable, so the base code runs with the right product.
    storeItem = StoreItem::remove_ads;
    StoreItemButton::OnEnable();
}

void RemoveAdsButton::OnPurchaseDone(StoreItem purchased, bool)
{
    if (purchased == StoreItem::remove_ads || purchased == StoreItem::remove_ads_offer ||
        purchased == StoreItem::starter_pack) {
        gameObject().SetActive(false);
    }
}
