/*
 * Carries one press of the buy button from the offer popup to its answer. UpdateInfo hands over
 * the pack; a press reports it to analytics, closes the popup and asks ManagerBundlesData to buy,
 * and the shared purchase event brings back the outcome. The subscription lasts from the press to
 * the first outcome or to the button's destruction, whichever comes first. Success leads to a
 * generic popup, failure to the one for missing credits.
 */
#include "monetization/store/UIBundleBuyButton.h"

#include "frame/analytics/ManagerAnalytics.h"
#include "frontend/garage/UIGarageCarAlsoInBundle.h"
#include "monetization/store/InAppsManager.h"
#include "monetization/store/NeedMoreCredits.h"
#include "monetization/store/UIStore.h"
#include "platform/enum_names.h"
#include "playerdata/ManagerBundlesData.h"
#include "ui/navigation/NavScreen.h"
#include "ui/navigation/UIGenericPopup.h"
#include "ui/navigation/UINavigationManager.h"

void UIBundleBuyButton::UpdateInfo(const CarBundle& bundle, bool limitedOffer)
{
    bundlesInfo = bundle;
    isLimitedOffer = limitedOffer;
}

void UIBundleBuyButton::ClickBuyBundle()
{
    UINavigationManager* navigation = UINavigationManager::instance();
    if (bundlesInfo.priceType() == BundlePriceType::iap) {
        // The placement follows the screen under the popup: UIStore counts as the shop, another
        // screen or none as the passive popup.
        const NavScreen* screen = navigation ? navigation->GetCurrentScreen() : nullptr;
        const bool inStore = screen && screen->TypeName() == "UIStore";
        UIStore::AnalyticsIapClicked.Raise(GetIapIdFromCarBundle(), inStore ? InAppsManager::Placements_Purchase::IAP_shop
                                                                            : InAppsManager::Placements_Purchase::popup_pasive);
    }
    ManagerAnalytics::FirePopUpClicked(std::string(EnumName(bundlesInfo.bundleID()).value_or("bundle_none")));
    // Closed before the purchase starts, because an answer raised inside PurchaseBundle opens a
    // popup of its own, which would then be the last one and be closed in its place.
    if (navigation) navigation->CloseLastPopUp();
    // Removing first keeps a single subscription when the button is pressed again before an
    // answer. It is added before the purchase call, so an immediate answer is heard too.
    ManagerBundlesData::OnBundlePurchased.Remove(this, &UIBundleBuyButton::OnBundlePurchased);
    ManagerBundlesData::OnBundlePurchased.Add(this, &UIBundleBuyButton::OnBundlePurchased);
    if (ManagerBundlesData* bundles = ManagerBundlesData::instance()) bundles->PurchaseBundle(bundlesInfo, isLimitedOffer);
}

void UIBundleBuyButton::OnBundlePurchased(bool success, BundleID)
{
    // The event is shared by all pack purchases, so the button lets go after one answer and does
    // not react to a later purchase made elsewhere.
    ManagerBundlesData::OnBundlePurchased.Remove(this, &UIBundleBuyButton::OnBundlePurchased);
    if (success) BuySuccessfullCallback();
    else BuyCancelledCallback(bundlesInfo.standardDiscountedPrice);
}

void UIBundleBuyButton::BuySuccessfullCallback()
{
    UINavigationManager* navigation = UINavigationManager::instance();
    if (!navigation) return;
    navigation->ForceUnstackPopUp<UIGarageCarAlsoInBundle>();
    UIGenericPopup* popup = navigation->GetPopUp<UIGenericPopup>();
    if (!popup) return;
    // ShowPopUp is given only the type, so the options are written to the instance beforehand. The
    // null handlers drop whatever an earlier use may have left there.
    popup->contentTextKey = kPurchasedKey;
    popup->uniqueOption = true;
    popup->showCloseButton = false;
    popup->goodOption = UIGenericPopup::GenericOptions::CONTINUE;
    popup->badOption = UIGenericPopup::GenericOptions::CONTINUE;
    popup->onClickGoodOption = nullptr;
    popup->onClickBadOption = nullptr;
    popup->onClickClose = nullptr;
    popup->alreadyTranslated = false;
    navigation->ShowPopUp<UIGenericPopup>();
}

void UIBundleBuyButton::BuyCancelledCallback(int amount)
{
    UINavigationManager* navigation = UINavigationManager::instance();
    NeedMoreCredits* popup = navigation ? navigation->ShowPopUp<NeedMoreCredits>() : nullptr;
    if (popup) popup->Setup(amount, NeedMoreCredits::currencyType::hardCurrency);
}

StoreAnalytics::IAP_IDs UIBundleBuyButton::GetIapIdFromCarBundle() const
{
    switch (bundlesInfo.bundleID()) {
    case BundleID::bundle_offroadoverland: return StoreAnalytics::IAP_IDs::tlo_pack_offroad_overland;
    case BundleID::bundle_pursuitmadness: return StoreAnalytics::IAP_IDs::tlo_pack_pursuit_madness;
    default: return StoreAnalytics::IAP_IDs::tlo_pack_racing_heroes;
    }
}

void UIBundleBuyButton::OnDestroy()
{
    // A purchase may still be pending when the button goes; the event would then call a destroyed
    // object.
    ManagerBundlesData::OnBundlePurchased.Remove(this, &UIBundleBuyButton::OnBundlePurchased);
}
