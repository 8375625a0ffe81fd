/*
 * Offers the selected item and turns a tap into a finished purchase record. Setup looks up the
 * price, writes it on the buttons, picks which ones to show and prepares the record. The click
 * handlers take the payment, or wait for a video or the store, then note in the record how it was
 * paid and pass it to the workshop. They all read the price and record left by Setup, so Setup has
 * to run for an item before its buttons are tapped.
 */
#include "customization/workshop/UIWorkshopBuyButtons.h"

#include "customization/workshop/UIWorkshopCustomization.h"
#include "customization/workshop/UIWorkshopNew.h"
#include "frame/Conversor.h"
#include "monetization/store/InAppsManager.h"
#include "platform/engine.h"
#include "platform/enum_names.h"
#include "platform/game_object.h"

using namespace Customization;

namespace {
WorkshopServices* UIWorkshopBuyButtonsServices() { return UIWorkshopCustomization::services.get(); }

std::size_t Index(UIWorkshopBuyButtons::ButtonType type) { return static_cast<std::size_t>(type); }
}  // namespace

void UIWorkshopBuyButtons::Start()
{
    // The references come first because HideButtons works through the array, which is empty until
    // they are filled in.
    InitReferences();
    HideButtons();
}

void UIWorkshopBuyButtons::OnDisable()
{
    if (!buttonVideoReward) return;
    buttonVideoReward->onVideoRewardFinished = nullptr;
    buttonVideoReward->NotifyVisibility(false);
}

void UIWorkshopBuyButtons::OnDestroy() { DropPending(); }

void UIWorkshopBuyButtons::InitReferences()
{
    // Start and Setup both call this, in either order. The flag keeps the click handlers from
    // being added a second time.
    if (referencesBuilt) return;
    referencesBuilt = true;
    buttons[Index(ButtonType::Currency)] = buttonCurrency;
    buttons[Index(ButtonType::HardCurrency)] = buttonHardCurrency;
    buttons[Index(ButtonType::ApplyFree)] = buttonApplyFree;
    buttons[Index(ButtonType::IAP)] = buttonIAP;
    // The video button is held as a reward button, so its animated button is fetched here; Show
    // and IsShown can then treat it like the others.
    if (buttonVideoReward) buttons[Index(ButtonType::VideoReward)] = buttonVideoReward->GetComponent<AnimatedButton>();
    // The wiring goes through the array, so the slots must be filled before it. A slot left empty
    // is passed over.
    const auto wire = [this](ButtonType type, void (UIWorkshopBuyButtons::*click)()) {
        const Ref<AnimatedButton>& animated = buttons[Index(type)];
        if (animated && animated->button) animated->button->onClick.Add(this, click);
    };
    wire(ButtonType::Currency, &UIWorkshopBuyButtons::OnClickCurrency);
    wire(ButtonType::HardCurrency, &UIWorkshopBuyButtons::OnClickHardCurrency);
    wire(ButtonType::VideoReward, &UIWorkshopBuyButtons::OnClickRewarded);
    wire(ButtonType::ApplyFree, &UIWorkshopBuyButtons::OnClickAppliedFree);
    wire(ButtonType::IAP, &UIWorkshopBuyButtons::OnClickAppliedIAP);
}

void UIWorkshopBuyButtons::Show(ButtonType type, bool shown)
{
    const Ref<AnimatedButton>& animated = buttons[Index(type)];
    if (animated) shown ? animated->Show() : animated->Hide();
    // The reward button is told of its visibility separately, even when it has no animated button.
    if (type == ButtonType::VideoReward && buttonVideoReward) buttonVideoReward->NotifyVisibility(shown);
}

bool UIWorkshopBuyButtons::IsShown(ButtonType type) const
{
    // Shown means active and open to taps. An animated button without an inner button is judged by
    // its active state alone.
    const Ref<AnimatedButton>& animated = buttons[Index(type)];
    return animated && animated->gameObject().activeSelf() && (!animated->button || animated->button->interactable());
}

void UIWorkshopBuyButtons::HideButtons()
{
    for (int i = 0; i < kButtonCount; ++i) Show(static_cast<ButtonType>(i), false);
}

void UIWorkshopBuyButtons::Setup(CustomizationModule module, const std::string& itemID)
{
    InitReferences();
    currentID = itemID;
    currentModule = module;
    WorkshopServices* services = UIWorkshopBuyButtonsServices();
    CarStatus* car = UIWorkshopCustomization::currentSelectedCar.get();
    currentPrice = services && car ? services->GetItemPrice(*car, module, itemID) : TierData{};
    // This also sets hasProduct, which SetCurrentButtons reads to decide on the store button, so
    // it has to run before the buttons are chosen.
    WritePrices();
    const bool applied = UIWorkshopCustomization::IsItemApplied(module, itemID);
    // The order of the cases matters: an applied item hides the whole row even though it may be
    // owned as well. An owned item, or one whose price ID is 0, gets only the apply button,
    // whatever amounts its price holds. Only the rest go by their price type.
    if (applied) {
        HideButtons();
    } else if (UIWorkshopCustomization::IsItemPurchased(module, itemID) || currentPrice.ID == 0) {
        HideButtons();
        Show(ButtonType::ApplyFree, true);
    } else {
        SetCurrentButtons(currentPrice.GetPriceType(engine().log()));
    }
    // The record starts from empty each time, so the paint finish, currency or amount of the item
    // before cannot slip into this one.
    currentPurchaseData = {};
    currentPurchaseData.carID = car ? car->carID : CarID::none;
    currentPurchaseData.customizationItem = ItemKindOf(module);
    currentPurchaseData.itemID = itemID;
    if (module == CustomizationModule::BODY_COLOR && services) {
        currentPurchaseData.paintFinish = services->GetBodyColorFinish(itemID);
    }
}

// Every shown price is written, a zero one too, so that no button keeps the price of the item offered before.
void UIWorkshopBuyButtons::WritePrices()
{
    WorkshopServices* services = UIWorkshopBuyButtonsServices();
    if (textCurrency) textCurrency->SetText(std::string(kSoftPriceTag) + " " + DAREdovu::Utils::Conversor::GetNumericFormat(currentPrice.price1));
    if (textHardCurrency) {
        textHardCurrency->SetText(std::string(kHardPriceTag) + " " + DAREdovu::Utils::Conversor::GetNumericFormat(currentPrice.price2));
    }
    // The product name is the prefix and the item's id: item "12" is looked up as "skin_12". When
    // no price comes back, hasProduct turns false and the store text is emptied.
    const std::optional<std::string> storePrice = services ? services->GetProductPrice(kProductPrefix + currentID) : std::nullopt;
    hasProduct = storePrice.has_value();
    if (textIAP) textIAP->SetText(storePrice.value_or(std::string()));
    // Without services the text key itself is written.
    const std::string apply = services ? services->GetLocalizedText(kApplyKey) : std::string(kApplyKey);
    if (textCurrencyApply) textCurrencyApply->SetText(apply);
    if (textIAPApply) textIAPApply->SetText(apply);
}

void UIWorkshopBuyButtons::SetCurrentButtons(TierData::PriceType type)
{
    using P = TierData::PriceType;
    Show(ButtonType::ApplyFree, false);
    // A vip item shows the same apply button as a free one; OnClickAppliedFree tells the two apart
    // when it is tapped.
    if (type == P::vip) {
        for (ButtonType hidden : {ButtonType::Currency, ButtonType::HardCurrency, ButtonType::VideoReward, ButtonType::IAP}) {
            Show(hidden, false);
        }
        Show(ButtonType::ApplyFree, true);
        return;
    }
    const bool known = type == P::by_default || type == P::currency || type == P::currency_or_video ||
                       type == P::currency_or_hard || type == P::hard || type == P::iap;
    if (!known) return;
    // The types overlap: currency_or_video shows the soft currency and video buttons,
    // currency_or_hard shows both currencies, and by_default shows soft currency alone. Every
    // button is set either way, so none stays from the item before.
    Show(ButtonType::Currency, type == P::by_default || type == P::currency || type == P::currency_or_video ||
                                   type == P::currency_or_hard);
    Show(ButtonType::HardCurrency, type == P::currency_or_hard || type == P::hard);
    Show(ButtonType::VideoReward, type == P::currency_or_video);
    // Without a store product there is nothing to buy: the button stays hidden.
    Show(ButtonType::IAP, type == P::iap && hasProduct);
}

void UIWorkshopBuyButtons::OnClickCurrency() { BuyWith(false); }

void UIWorkshopBuyButtons::OnClickHardCurrency() { BuyWith(true); }

// Takes price1 in soft currency or price2 in hard currency. The payment comes before the record is
// touched: when it is refused, the player is told that more is needed, and neither the record nor
// the workshop sees a purchase.
void UIWorkshopBuyButtons::BuyWith(bool hardCurrency)
{
    WorkshopServices* services = UIWorkshopBuyButtonsServices();
    if (!services) return;
    const int price = hardCurrency ? currentPrice.price2 : currentPrice.price1;
    const std::string id = services->GetAnalyticItemID(currentPurchaseData);
    const CustomizationItem kind = currentPurchaseData.customizationItem;
    const bool paid = hardCurrency ? services->RemoveHardCurrency(price, kind, id) : services->RemoveCurrency(price, kind, id);
    if (!paid) {
        services->ShowNeedMoreCredits(price, hardCurrency);
        return;
    }
    currentPurchaseData.currencyType = hardCurrency ? CurrencyType::hard_currency : CurrencyType::currency;
    currentPurchaseData.currency = price;
    if (workshop) workshop->OnPurchaseDone(currentPurchaseData);
}

void UIWorkshopBuyButtons::OnClickRewarded()
{
    WorkshopServices* services = UIWorkshopBuyButtonsServices();
    if (!services || !buttonVideoReward) return;
    const bool online = services->IsInternetAvailable();
    // A missing connection and a missing video both end here, but the connection decides the
    // message, so an offline player is told about the internet and not about the video.
    if (!online || !UIRewardButtonWorkshop::VideoLoaded()) {
        buttonVideoReward->NotifyNotReady();
        services->ShowToast(online ? kNoVideoKey : kNoInternetKey, kMessageSeconds);
        return;
    }
    // The callback is set before the video starts, so it is in place however soon the video ends.
    // It checks its reference to this component before using it.
    buttonVideoReward->onVideoRewardFinished = [self = Ref<UIWorkshopBuyButtons>(this)] {
        if (self) self->OnVideoRewardDone();
    };
    buttonVideoReward->SetRewardInfo(UIRewardButton::RewardedType::item, services->GetAnalyticItemID(currentPurchaseData));
    buttonVideoReward->ConsumeIncentivized();
}

void UIWorkshopBuyButtons::OnVideoRewardDone()
{
    // Clearing the callback first means one video completes one purchase at most.
    if (buttonVideoReward) buttonVideoReward->onVideoRewardFinished = nullptr;
    Complete(CurrencyType::video_reward);
}

void UIWorkshopBuyButtons::OnClickAppliedFree()
{
    // Vip is noted only for an item with a vip price that the player does not own yet. A vip item
    // already owned goes through as owned, which the workshop does not count as a purchase. The ID
    // is tested first, so an item without a price is not asked for its type.
    const bool vip = currentPrice.ID != 0 && currentPrice.GetPriceType(engine().log()) == TierData::PriceType::vip &&
                     !UIWorkshopCustomization::IsItemPurchased(currentModule, currentID);
    if (vip) {
        OnClickAppliedVIP();
        return;
    }
    Complete(CurrencyType::owned);
}

void UIWorkshopBuyButtons::OnClickAppliedVIP() { Complete(CurrencyType::vip); }

void UIWorkshopBuyButtons::Complete(CurrencyType type)
{
    currentPurchaseData.currencyType = type;
    if (workshop) workshop->OnPurchaseDone(currentPurchaseData);
}

void UIWorkshopBuyButtons::OnClickAppliedIAP()
{
    WorkshopServices* services = UIWorkshopBuyButtonsServices();
    if (!services || !hasProduct) return;
    const std::string product = kProductPrefix + currentID;
    // The record is copied now because the next Setup overwrites currentPurchaseData, and the
    // store may answer after the player has chosen another item.
    pendingPurchase = PendingPurchase{product, currentModule, currentPurchaseData};
    // Listening starts before the purchase is asked for, so an immediate answer is not missed. The
    // flag keeps repeated taps from adding the handlers again.
    if (!iapListening) {
        InAppsManager::PurchaseDone.Add(this, &UIWorkshopBuyButtons::OnPurchaseSuccessful);
        InAppsManager::PurchaseFailed.Add(this, &UIWorkshopBuyButtons::OnPurchaseFailed);
        iapListening = true;
    }
    services->BuyProduct(product);
}

void UIWorkshopBuyButtons::OnPurchaseSuccessful(StoreItem item, bool)
{
    // The events report every store purchase, so those of other products are ignored. An item
    // without an enum name gives an empty string, which cannot match because the product starts
    // with the prefix.
    if (!pendingPurchase || EnumName(item).value_or("") != pendingPurchase->product) return;
    // The pending purchase is moved out first, since DropPending empties it.
    PendingPurchase done = std::move(*pendingPurchase);
    DropPending();
    done.purchase.currencyType = CurrencyType::iap;
    if (!workshop) return;
    // Both the kind and the id are compared, so the same id under another kind does not count as
    // still on offer.
    const bool stillOnOffer = currentModule == done.module && currentID == done.purchase.itemID;
    if (stillOnOffer) {
        workshop->OnPurchaseDone(done.purchase);
    } else {
        workshop->OnPurchaseDoneElsewhere(done.purchase);
    }
}

void UIWorkshopBuyButtons::OnPurchaseFailed(PurchaseFailureReasonCustom) { DropPending(); }

// Can be called at any time, with or without a pending purchase. It also runs when the component
// is destroyed, so the static store events keep no handler to an object that is gone.
void UIWorkshopBuyButtons::DropPending()
{
    pendingPurchase.reset();
    if (!iapListening) return;
    InAppsManager::PurchaseDone.Remove(this, &UIWorkshopBuyButtons::OnPurchaseSuccessful);
    InAppsManager::PurchaseFailed.Remove(this, &UIWorkshopBuyButtons::OnPurchaseFailed);
    iapListening = false;
}

bool UIWorkshopBuyButtons::CanShowApplyFreeBtnInCurrentItem() const
{
    if (UIWorkshopCustomization::IsItemApplied(currentModule, currentID) || currentPrice.ID == 0) return false;
    if (currentModule == CustomizationModule::SKIN) return false;
    for (const std::string& skin : UIWorkshopCustomization::GetPurchasedSkins()) {
        if (skin == currentID) return false;
    }
    return true;
}
