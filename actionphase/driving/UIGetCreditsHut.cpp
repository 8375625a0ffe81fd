/*
 * Shows either the starter pack offer or the credits label, depending on the record's
 * starterPackConsumed flag. Enabling refreshes once and subscribes to purchases, a matching
 * purchase refreshes again, and disabling unsubscribes.
 */
#include "actionphase/driving/UIGetCreditsHut.h"

#include "monetization/store/InAppsManager.h"
#include "platform/game_object.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"

void UIGetCreditsHut::OnEnable()
{
    Refresh();
    // Removing first keeps a repeated enable from subscribing this listener twice.
    InAppsManager::PurchaseDone.Remove(this, &UIGetCreditsHut::OnPurchaseDone);
    InAppsManager::PurchaseDone.Add(this, &UIGetCreditsHut::OnPurchaseDone);
}

void UIGetCreditsHut::OnDisable()
{
    InAppsManager::PurchaseDone.Remove(this, &UIGetCreditsHut::OnPurchaseDone);
}

void UIGetCreditsHut::Refresh()
{
    const ManagerPlayerData* playerData = ManagerPlayerData::instance();
    const PlayerInfo_DAO* record = playerData ? playerData->profilePlayerInfo->playerPersistentData : nullptr;
    // Without a record both objects keep the state they have.
    if (!record) return;
    const bool consumed = record->starterPackConsumed();
    if (GameObject* offer = starterpackParent.get()) offer->SetActive(!consumed);
    if (GameObject* label = lbGetCredits.get()) label->SetActive(consumed);
}

void UIGetCreditsHut::OnPurchaseDone(StoreItem item, bool)
{
    const bool switchesOver =
        item == StoreItem::remove_ads || item == StoreItem::remove_ads_offer || item == StoreItem::starter_pack;
    // The item only triggers a reread: what shows depends on the record, which must be up to date
    // before the event is raised.
    if (switchesOver) Refresh();
}
