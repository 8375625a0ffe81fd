#include "monetization/store/ShopBlockOffers.h"

#include "monetization/store/StoreItemButton.h"
#include "platform/game_object.h"

// Turning a button off and on runs its own set-up, which hides it again when the catalogue lacks its product (or,
// for remove-ads, when the player has it).
void ShopBlockOffers::Init()
{
    for (const Ref<StoreItemButton>& product : products) {
        StoreItemButton* button = product.get();
        if (!button) continue;
        button->gameObject().SetActive(false);
        button->gameObject().SetActive(true);
    }
}
