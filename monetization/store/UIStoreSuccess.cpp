/*
 * Fills the purchase popup from a store item or from a plain amount. The item form also decides
 * whether the currency picture is visible.
 */
#include "monetization/store/UIStoreSuccess.h"

#include "frame/Conversor.h"
#include "frame/LocalizationManager.h"
#include "monetization/store/InAppCurrency.h"
#include "monetization/store/InAppsManager.h"
#include "platform/game_object.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"

using DAREdovu::Utils::Conversor;

// An item whose catalogue entry is not a currency pack (or is missing) shows 0 with the picture.
void UIStoreSuccess::Setup(StoreItem item)
{
    Text* label = lbAmount.get();
    if (item == StoreItem::remove_ads || item == StoreItem::remove_ads_offer) {
        ShowMoney(false);
        if (label) label->SetText(LocalizationManager::TextOf(kNoAdsKey));
        return;
    }
    ShowMoney(true);
    const InAppsManager* inApps = InAppsManager::instance();
    // A dynamic_cast of null gives null, so a missing manager, a missing entry and a product of
    // another type all end in the same 0.
    const auto* pack = dynamic_cast<const InAppCurrency*>(inApps ? inApps->GetInappByItemID(item) : nullptr);
    if (label) label->SetText(Conversor::GetNumericFormat(pack ? pack->reward : 0));
}

void UIStoreSuccess::Setup(int amount)
{
    // Changes the text only; the picture keeps the visibility it had.
    if (Text* label = lbAmount.get()) label->SetText(Conversor::GetNumericFormat(amount));
}

void UIStoreSuccess::ShowMoney(bool shown)
{
    if (Image* picture = moneySprite.get()) picture->gameObject().SetActive(shown);
}
