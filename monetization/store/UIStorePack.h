// One currency pack card of the store. A hard card sells a currency product of the in-app catalogue for real
// money; a soft card sells a remote soft-currency pack for hard currency and asks for a second tap first (at most
// one soft card waits for it: another card's first tap cancels it). A hard card whose product the catalogue lacks
// hides itself. The same card recommends packs in the need-more-currency popup.
#pragma once

#include <optional>
#include <string>

#include "frame/remote_config/ABTest_store.h"
#include "monetization/store/InAppsManager.h"
#include "platform/component.h"
#include "reporting/analytics/StoreAnalytics.h"

class Button;
class GameObject;
class Image;
class InAppCurrency;
class Text;

class UIStorePack : public Component {
public:
    static constexpr const char* SHOP_KEY_PREFIX = "str_iap_shop_";
    static constexpr const char* SHOP_KEY_SOFT = "str_store_soft_currency_pack_0";
    static constexpr const char* kBonusWordKey = "str_store_bonus";

    void InitHardCurrency(StoreItem storeItem);
    void InitHardCurrency(const InAppCurrency* inApp, bool needMoreCredits);
    void InitSoftCurrency(const ABTest_store::SoftCurrencyPack& pack, int index);
    // The card's tap (and the confirmation overlay's buy button).
    void PurchasePack();
    // The confirmation overlay's cancel button.
    void UnconfirmButton();
    // The store hides: the card leaves its confirmation and stops listening.
    void TabOnDisable();
    void Unconfirm();
    void UpdatePackPrice();
    void UpdatePackName();
    static StoreAnalytics::IAP_IDs GetAnalyticsIDFromIAP(StoreItem item);

    bool isHardCurrency = true;
    Ref<GameObject> diamondItems;
    Ref<Image> packImage;   // the pack's picture, given by its block
    Ref<Text> packNameText;
    Ref<Text> packPriceText;
    Ref<Text> packRewardText;
    Ref<Text> packExtraText;
    InAppsManager::Placements_Purchase Placement_Purchase = InAppsManager::Placements_Purchase::IAP_shop;
    bool confirmed = false;
    Ref<GameObject> confirmation;
    Ref<Button> button;
    Ref<Text> lbConfirmationPrice;
    const InAppCurrency* inAppItem = nullptr;
    std::optional<ABTest_store::SoftCurrencyPack> softCurrencyPack;
    int index = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuySoftPack();
    void OnButtonPressed(const Component* card);
};
