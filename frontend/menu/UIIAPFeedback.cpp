/*
 * Turns the store's purchase events into popups, listening from OnEnable to OnDisable. A success
 * opens one reward popup for a hard-currency pack or starts a two-step sequence for the starter
 * pack. The first step subscribes to the closing of the reward popup, and the handler of that
 * closing sets up the second step. Failures go straight to their own popup.
 */
#include "frontend/menu/UIIAPFeedback.h"

#include <exception>

#include "frontend/menu/MainMenuLogic.h"
#include "frontend/menu/UIStarterPackPopUp.h"
#include "monetization/store/InAppStarterPack.h"
#include "monetization/store/InAppsManager.h"
#include "monetization/store/ManagerPopups.h"
#include "monetization/store/UIBonification.h"
#include "monetization/store/UIPurchaseFailed.h"
#include "platform/type_name.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
// Relies on the order of StoreItem: each value up to and including supermegapack counts as a
// hard-currency pack, so another kind of item inserted before it would get the wrong popup.
bool IsHardCurrencyPack(StoreItem item) { return static_cast<int>(item) <= static_cast<int>(StoreItem::supermegapack); }
}  // namespace

// Feedback only: the goods were granted before the event, so a missing popup or entry is dropped here.
void UIIAPFeedback::OnShowPopupSuccessfull(StoreItem storeItem, bool currentPurchase)
{
    UINavigationManager* navigation = UINavigationManager::instance();
    // Both singletons are checked here because ShowStarterPackFeedback uses them without a check
    // of its own.
    if (!currentPurchase || !navigation || !InAppsManager::instance()) return;
    try {
        if (IsHardCurrencyPack(storeItem)) {
            if (auto* popup = navigation->ShowPopUp<UIBonification>()) {
                popup->SetupIAP(storeItem, UIBonification::BonificationTrigger::IAP_Purchase);
            }
        } else if (storeItem == StoreItem::starter_pack) {
            ShowStarterPackFeedback();
        }
    } catch (const std::exception&) {
    }
}

void UIIAPFeedback::ShowStarterPackFeedback()
{
    UINavigationManager* navigation = UINavigationManager::instance();
    // The offer popup leaves the stack before the reward popup is shown, so it does not wait
    // underneath.
    navigation->ForceUnstackPopUp<UIStarterPackPopUp>();
    const auto* pack = InAppsManager::instance()->GetInappByItemID<InAppStarterPack>(StoreItem::starter_pack);
    if (pack) {
        starterItem = StoreItem::starter_pack;
        if (ManagerPopups* popups = ManagerPopups::instance()) popups->dontShowNow = true;
        // Removing first keeps a single subscription if an earlier sequence never reached its
        // closing; two would run the second step twice.
        UIBonification::OnCloseBonificationPopUp.Remove(this, &UIIAPFeedback::OnBonificationPopUpClosed);
        UIBonification::OnCloseBonificationPopUp.Add(this, &UIIAPFeedback::OnBonificationPopUpClosed);
        if (auto* popup = navigation->ShowPopUp<UIBonification>()) {
            popup->SetupIAP(StoreItem::starter_pack, UIBonification::BonificationTrigger::Starter_Pack);
        }
    }
    NavScreen* current = navigation->GetCurrentScreen();
    MainMenuLogic* menu = MainMenuLogic::instance();
    // The screen is recognised by its type name, so renaming that class without kGarageScreen
    // would skip the car selection.
    if (pack && menu && current && TypeNameOf(*current) == kGarageScreen) menu->SetSelectedCar(pack->carID, true);
}

void UIIAPFeedback::OnBonificationPopUpClosed()
{
    // One-shot: the popup set up below raises the same event when it closes, and without this
    // removal the hard-currency step would start again.
    UIBonification::OnCloseBonificationPopUp.Remove(this, &UIIAPFeedback::OnBonificationPopUpClosed);
    InAppsManager* store = InAppsManager::instance();
    const auto* pack = store ? store->GetInappByItemID<InAppStarterPack>(StoreItem::starter_pack) : nullptr;
    UINavigationManager* navigation = UINavigationManager::instance();
    auto* popup = navigation ? navigation->GetPopUp<UIBonification>() : nullptr;
    if (!pack || !popup) return;
    popup->SetupCurrencyDelayed(UIBonification::currencyType::hardCurrency, pack->hardCurrency, 1,
                                UIBonification::BonificationTrigger::Starter_Pack, false, 0, nullptr);
}

void UIIAPFeedback::OnShowPopupFailedPurchase(PurchaseFailureReasonCustom failureReason)
{
    UINavigationManager* navigation = UINavigationManager::instance();
    if (!navigation) return;
    if (auto* popup = navigation->ShowPopUp<UIPurchaseFailed>()) popup->Setup(failureReason);
}

void UIIAPFeedback::OnEnable()
{
    InAppsManager::PurchaseDone.Add(this, &UIIAPFeedback::OnShowPopupSuccessfull);
    InAppsManager::PurchaseFailed.Add(this, &UIIAPFeedback::OnShowPopupFailedPurchase);
}

void UIIAPFeedback::OnDisable()
{
    InAppsManager::PurchaseDone.Remove(this, &UIIAPFeedback::OnShowPopupSuccessfull);
    InAppsManager::PurchaseFailed.Remove(this, &UIIAPFeedback::OnShowPopupFailedPurchase);
}
