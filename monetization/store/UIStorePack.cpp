/*
 * Fills a store card from either a catalogue product or a remote soft-currency pack, then turns
 * its taps into a purchase. The Init methods store what is sold and set isHardCurrency, which
 * PurchasePack uses to choose the path. A hard card goes straight to the product's DoPurchase,
 * while a soft card first enters a confirmed state and reaches BuySoftPack on the second call.
 * Soft cards coordinate through the static UIStore::OnButtonConfirmationPressed event. Price and
 * name texts of hard cards are rewritten when the catalogue becomes ready or the language changes.
 */
#include "monetization/store/UIStorePack.h"

#include "frame/Conversor.h"
#include "frame/LocalizationManager.h"
#include "frame/remote_config/ABTest_inapps.h"
#include "monetization/store/InAppCurrency.h"
#include "monetization/store/NeedMoreCredits.h"
#include "monetization/store/UIBonification.h"
#include "monetization/store/UIStore.h"
#include "platform/enum_names.h"
#include "platform/game_object.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
std::string UIStorePackLocalized(const std::string& key)
{
    LocalizationManager* localization = LocalizationManager::instance();
    // Without a localization manager the key itself is shown, so the label is not left blank.
    return localization ? localization->GetLocalizedText(key) : key;
}

std::string UIStorePackNumber(long long amount)
{
    return DAREdovu::Utils::Conversor::GetNumericFormat(static_cast<int>(amount));
}

void UIStorePackSet(const Ref<Text>& label, const std::string& text)
{
    if (label) label->SetText(text);
}

std::string UIStorePackSprite(std::string_view colour, const std::string& amount)
{
    // Builds rich text that puts a tinted atlas sprite before the amount. The colour is passed as
    // hex digits alone, because the # is added here.
    return "<sprite=\"SpriteAtlas2\" index=3 color=#" + std::string(colour) + ">" + amount;
}
}  // namespace

void UIStorePack::Awake()
{
    if (!button) button = gameObject().GetComponent<Button>();
    if (!button) return;
    // Removing before adding keeps a single subscription however often this runs; a doubled one
    // would make a single tap both ask for confirmation and buy.
    button->onClick.Remove(this, &UIStorePack::PurchasePack);
    button->onClick.Add(this, &UIStorePack::PurchasePack);
}

void UIStorePack::OnEnable()
{
    InAppsManager::InAppsAreReady.Remove(this, &UIStorePack::UpdatePackPrice);
    InAppsManager::InAppsAreReady.Add(this, &UIStorePack::UpdatePackPrice);
    LocalizationManager::OnLocalized.Remove(this, &UIStorePack::UpdatePackName);
    LocalizationManager::OnLocalized.Add(this, &UIStorePack::UpdatePackName);
}

void UIStorePack::OnDisable()
{
    InAppsManager::InAppsAreReady.Remove(this, &UIStorePack::UpdatePackPrice);
    LocalizationManager::OnLocalized.Remove(this, &UIStorePack::UpdatePackName);
    UIStore::OnButtonConfirmationPressed.Remove(this, &UIStorePack::OnButtonPressed);
    // A card hidden while waiting for its second tap comes back unconfirmed, so the next tap asks
    // again.
    Unconfirm();
}

void UIStorePack::InitHardCurrency(StoreItem storeItem)
{
    InAppsManager* manager = InAppsManager::instance();
    // A missing manager is treated like a missing product: null goes on to the other overload,
    // which hides the card.
    InitHardCurrency(manager ? manager->GetInappByItemID<InAppCurrency>(storeItem) : nullptr, false);
}

// Without a catalogue product the card has nothing to sell or to name, so it hides.
void UIStorePack::InitHardCurrency(const InAppCurrency* inApp, bool needMoreCredits)
{
    if (diamondItems) diamondItems->SetActive(needMoreCredits);
    // Stored even when null, so a reused card cannot go on selling its previous product.
    inAppItem = inApp;
    isHardCurrency = true;
    Placement_Purchase = needMoreCredits ? InAppsManager::Placements_Purchase::recomended_purchase
                                         : InAppsManager::Placements_Purchase::IAP_shop;
    gameObject().SetActive(inApp != nullptr);
    if (!inApp) return;
    UpdatePackName();
    UpdatePackPrice();
    UIStorePackSet(packRewardText, UIStorePackNumber(inApp->reward));
    UIStorePackSet(packExtraText, ABTest_inapps::GetBonusString(*inApp, UIStorePackNumber, UIStorePackLocalized(kBonusWordKey)));
    // Activating the object above may already have subscribed through OnEnable, so the handler is
    // removed first to stay registered once.
    InAppsManager::InAppsAreReady.Remove(this, &UIStorePack::UpdatePackPrice);
    InAppsManager::InAppsAreReady.Add(this, &UIStorePack::UpdatePackPrice);
}

void UIStorePack::InitSoftCurrency(const ABTest_store::SoftCurrencyPack& pack, int packIndex)
{
    if (diamondItems) diamondItems->SetActive(false);
    // The card keeps its own copy of the pack, so a later purchase does not depend on the caller's
    // object.
    softCurrencyPack = pack;
    // With no product, UpdatePackPrice and UpdatePackName return early and leave the soft pack's
    // texts alone.
    inAppItem = nullptr;
    isHardCurrency = false;
    index = packIndex;
    // Keys count from 1 while packIndex counts from 0, and the prefix already ends in 0: packIndex
    // 0 gives str_store_soft_currency_pack_01.
    UIStorePackSet(packNameText, UIStorePackLocalized(SHOP_KEY_SOFT + std::to_string(packIndex + 1)));
    UIStorePackSet(lbConfirmationPrice, UIStorePackSprite("041119", std::to_string(pack.hard_price)));
    UIStorePackSet(packPriceText, UIStorePackSprite("71EBD2", UIStorePackNumber(pack.hard_price)));
    UIStorePackSet(packRewardText, UIStorePackNumber(pack.soft_currency));
    UIStorePackSet(packExtraText, ABTest_store::GetBonusString(pack, UIStorePackNumber, UIStorePackLocalized(kBonusWordKey)));
    UIStore::OnButtonConfirmationPressed.Remove(this, &UIStorePack::OnButtonPressed);
    UIStore::OnButtonConfirmationPressed.Add(this, &UIStorePack::OnButtonPressed);
}

void UIStorePack::PurchasePack()
{
    if (isHardCurrency) {
        // isHardCurrency starts as true and inAppItem as null, so a tap on a card that was never
        // initialised ends here.
        if (!inAppItem) return;
        UIStore::AnalyticsIapClicked.Raise(GetAnalyticsIDFromIAP(inAppItem->item), Placement_Purchase);
        inAppItem->DoPurchase(Placement_Purchase);
        return;
    }
    if (!softCurrencyPack) return;
    // Second call, from the overlay's buy button. Unconfirm follows whether or not BuySoftPack
    // spent anything, so each further attempt needs a fresh confirmation.
    if (confirmed) {
        BuySoftPack();
        Unconfirm();
        return;
    }
    confirmed = true;
    if (confirmation) confirmation->SetActive(true);
    // The card's own button is locked while the overlay is open, which leaves the overlay's
    // buttons to confirm or cancel.
    if (button) button->SetInteractable(false);
    // Raised after this card is confirmed; listeners compare the sender with themselves, so the
    // others reset and this one stays.
    UIStore::OnButtonConfirmationPressed.Raise(this);
}

// Not enough hard currency opens the need-more-currency popup and spends nothing.
void UIStorePack::BuySoftPack()
{
    ManagerPlayerData* players = ManagerPlayerData::instance();
    PlayerInfo* profile = players ? players->profilePlayerInfo.get() : nullptr;
    PlayerInfo_DAO* record = profile ? profile->playerPersistentData : nullptr;
    if (!record) return;
    UINavigationManager* navigation = UINavigationManager::instance();
    const ABTest_store::SoftCurrencyPack& pack = *softCurrencyPack;
    // A balance equal to the price is enough: with a price of 100, 100 buys and 99 opens the
    // popup.
    if (record->totalHardCurrency() < pack.hard_price) {
        NeedMoreCredits* popup = navigation ? navigation->ShowPopUp<NeedMoreCredits>() : nullptr;
        if (popup) popup->Setup(pack.hard_price, NeedMoreCredits::currencyType::hardCurrency);
        return;
    }
    profile->RemoveHardCurrency(pack.hard_price, PlayerInfo::CurrenyOutputSource::soft_pack, pack.pack_id);
    profile->AddCurrency(pack.soft_currency, PlayerInfo::CurrencyInputSource::store_purchase);
    // The purchase may come from a card inside the need-more-currency popup, so that popup is
    // closed before the reward popup opens.
    if (navigation) navigation->ForceUnstackPopUp<NeedMoreCredits>();
    UIBonification* reward = navigation ? navigation->ShowPopUp<UIBonification>() : nullptr;
    if (reward) {
        reward->SetupCurrency(UIBonification::currencyType::softCurrency, pack.soft_currency, 0,
                              UIBonification::BonificationTrigger::StorePurchase, false, index, nullptr);
    }
    // Saved once, after both the removal and the addition, so the save does not hold a
    // half-finished exchange.
    if (ManagerSaveGame* saves = ManagerSaveGame::instance()) saves->SaveGame(false);
}

void UIStorePack::UnconfirmButton() { Unconfirm(); }

void UIStorePack::Unconfirm()
{
    confirmed = false;
    if (confirmation) confirmation->SetActive(false);
    if (button) button->SetInteractable(true);
}

void UIStorePack::OnButtonPressed(const Component* card)
{
    // The sender also receives its own event and must ignore it. If A is waiting and B is tapped,
    // A resets and B keeps its overlay.
    if (card != this) Unconfirm();
}

void UIStorePack::TabOnDisable()
{
    // Repeats the cleanup of OnDisable and also stops the routines running on this card.
    LocalizationManager::OnLocalized.Remove(this, &UIStorePack::UpdatePackName);
    InAppsManager::InAppsAreReady.Remove(this, &UIStorePack::UpdatePackPrice);
    UIStore::OnButtonConfirmationPressed.Remove(this, &UIStorePack::OnButtonPressed);
    Unconfirm();
    StopAllRoutines();
}

void UIStorePack::UpdatePackPrice()
{
    if (!inAppItem || !packPriceText) return;
    packPriceText->SetText(inAppItem->GetPriceWithFont(packPriceText->fonts()));
}

void UIStorePack::UpdatePackName()
{
    if (!inAppItem || !packNameText) return;
    // An item without an enum name yields the bare prefix as its key.
    packNameText->SetText(UIStorePackLocalized(SHOP_KEY_PREFIX + std::string(EnumName(inAppItem->item).value_or(""))));
}

StoreAnalytics::IAP_IDs UIStorePack::GetAnalyticsIDFromIAP(StoreItem item)
{
    const int value = static_cast<int>(item);
    // Values outside the range up to supermegapack are reported as casual_pack. The rest are
    // shifted by two, so item 0 becomes ID 2 and item 5 becomes ID 7; inserting or reordering
    // entries in either enum breaks this pairing.
    if (value < 0 || value > static_cast<int>(StoreItem::supermegapack)) return StoreAnalytics::IAP_IDs::casual_pack;
    return static_cast<StoreAnalytics::IAP_IDs>(value + 2);
}
