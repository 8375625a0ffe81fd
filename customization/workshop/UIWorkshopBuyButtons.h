// The row of buy buttons under the workshop's list: soft currency, hard currency, a rewarded video, the store's
// product (skins), or a plain apply button for an owned, free or vip item. Every way ends in the workshop's
// completion step with a copy of the record prepared for the item on offer.
//
// A store purchase is kept as pending: the product asked for and a copy of the record. Only the store's report
// of that product completes it, with that copy; when the player has moved on to another item meanwhile, the item
// bought is still granted but not applied. A failure, or this component going away, drops the pending purchase.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "customization/workshop/PurchaseItem.h"
#include "frame/remote_config/TierData.h"
#include "monetization/store/PurchaseFailureReasonCustom.h"
#include "monetization/store/StoreItem.h"
#include "monetization/ads/UIRewardButtonWorkshop.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui_text.h"
#include "ui/widgets/AnimatedButton.h"

class UIWorkshopNew;

class UIWorkshopBuyButtons : public Component {
public:
    enum class ButtonType { Currency = 0, VideoReward = 1, ApplyFree = 2, IAP = 3, HardCurrency = 4 };
    static constexpr int kButtonCount = 5;
    static constexpr const char* kSoftPriceTag = "<sprite=\"SpriteAtlas\" index=3>";
    static constexpr const char* kHardPriceTag = "<sprite=\"SpriteAtlas2\" index=3 color=#041119>";
    static constexpr const char* kApplyKey = "str_workshop_purchase_megaskin";
    static constexpr const char* kNoVideoKey = "str_pop_up_no_video_available";
    static constexpr const char* kNoInternetKey = "str_pop_up_no_internet";
    static constexpr float kMessageSeconds = 3.0f;
    static constexpr const char* kProductPrefix = "skin_";

    void Setup(Customization::CustomizationModule module, const std::string& itemID);
    void Refresh() { Setup(currentModule, currentID); }
    void SetCurrentButtons(TierData::PriceType type);
    void HideButtons();
    void InitReferences();

    void OnClickCurrency();
    void OnClickHardCurrency();
    void OnClickRewarded();
    void OnClickAppliedFree();
    void OnClickAppliedIAP();
    void OnClickAppliedVIP();
    void OnVideoRewardDone();
    void OnPurchaseSuccessful(StoreItem item, bool);
    void OnPurchaseFailed(PurchaseFailureReasonCustom reason);
    bool CanShowApplyFreeBtnInCurrentItem() const;
    bool IsShown(ButtonType type) const;

    Ref<AnimatedButton> buttonCurrency, buttonHardCurrency, buttonApplyFree, buttonIAP;
    Ref<UIRewardButtonWorkshop> buttonVideoReward;
    Ref<Text> textCurrency, textHardCurrency, textCurrencyApply, textIAP, textIAPApply;
    Ref<UIWorkshopNew> workshop;
    std::array<Ref<AnimatedButton>, kButtonCount> buttons;
    Customization::CustomizationModule currentModule = Customization::CustomizationModule::BODY_COLOR;
    std::string currentID;
    TierData currentPrice;
    Customization::PurchaseItem currentPurchaseData;

    struct PendingPurchase {
        std::string product;
        Customization::CustomizationModule module = Customization::CustomizationModule::SKIN;
        Customization::PurchaseItem purchase;
    };
    std::optional<PendingPurchase> pendingPurchase;

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show(ButtonType type, bool shown);
    void WritePrices();
    void BuyWith(bool hardCurrency);
    void Complete(Customization::CurrencyType type);
    void DropPending();
    bool referencesBuilt = false;
    bool iapListening = false;
    bool hasProduct = false;
};
