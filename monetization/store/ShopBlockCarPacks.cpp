/*
 * Prepares the car-pack cards and, for the pack of the day, moves its card to the front and flags
 * the store tab when the bundle has changed.
 */
#include "monetization/store/ShopBlockCarPacks.h"

#include "monetization/store/UIStore.h"
#include "monetization/store/UIStoreCarPack.h"
#include "platform/game_object.h"
#include "playerdata/ManagerBundlesData.h"
#include "playerdata/ManagerSaveGame.h"
#include "ui/navigation/UINavigationManager.h"

void ShopBlockCarPacks::Init()
{
    for (const Ref<UIStoreCarPack>& ref : carPacks) {
        UIStoreCarPack* card = ref.get();
        if (!card) continue;
        // Runs before IsPackOfDay is asked, so the answer comes from an initialized card.
        card->Init();
        if (!card->IsPackOfDay()) continue;
        card->transform().SetAsFirstSibling();
        ManagerBundlesData* bundles = ManagerBundlesData::instance();
        if (!bundles || !bundles->GetDifferentBundle()) continue;
        UINavigationManager* navigation = UINavigationManager::instance();
        UIStore* store = navigation ? navigation->GetScreen<UIStore>() : nullptr;
        if (store) {
            store->EnableWarningFlags(UIStore::ShopTabTypes::offer_packs, true);
            store->warningTabCarPacks = true;
        }
        // The save is requested for a changed bundle even when no store screen was found to flag.
        if (ManagerSaveGame* save = ManagerSaveGame::instance()) save->SaveGame(false);
    }
}
