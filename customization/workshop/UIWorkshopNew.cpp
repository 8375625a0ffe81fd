/*
 * Runs the workshop screen from the choice of a car until the player leaves. Selecting an item
 * puts it on the car as a preview and sets up the buy buttons; these send back a purchase record,
 * and the screen grants the item, applies the preview, refreshes the tabs and buttons and
 * announces the purchase. A visit to the store or the blank screen is a detour that keeps the
 * previews. Once something has been bought or applied, hiding the screen first waits for an
 * interstitial ad, if ads are present.
 */
#include "customization/workshop/UIWorkshopNew.h"

#include <exception>

#include "customization/apply/ManagerCustomization.h"
#include "customization/workshop/CustomizationCameraController.h"
#include "customization/workshop/UIWorkshopBuyButtons.h"
#include "customization/workshop/UIWorkshopCustomization.h"
#include "customization/workshop/UIWorkshopTabs.h"
#include "customization/workshop/WorkshopGameServices.h"
#include "monetization/ads/TorvaneAds.h"
#include "monetization/store/UIStore.h"
#include "platform/engine.h"
#include "ui/animation/UITopbar.h"
#include "ui/navigation/UIBlankScreen.h"
#include "ui/navigation/UINavigationManager.h"
#include "vehicle/input/InputControllerManager.h"
#include "world/quality/PerformanceManager.h"

using namespace Customization;

namespace {
using AdUnit = InterstitialController::InterstitialAdUnit;

// These are the screens after which the edit goes on where it was. A null screen fails both casts
// and so is no detour.
bool IsDetour(const NavScreen* screen)
{
    return dynamic_cast<const UIStore*>(screen) || dynamic_cast<const UIBlankScreen*>(screen);
}

void SetWorkshopTabsInput(bool enabled)
{
    if (InputControllerManager* input = InputControllerManager::instance()) input->enableWorkshopTabs = enabled;
}
}  // namespace

void UIWorkshopNew::Awake()
{
    NavScreen::Awake();
    // Services set beforehand are kept; the game's own are made only when there are none.
    if (!services) services = std::make_shared<WorkshopGameServices>();
}

void UIWorkshopNew::SetSelectedCar(CarStatus* car)
{
    selectedCar = car;
    if (!callbackConfigureScreen) return;
    // The waiting callback is moved out and cleared before it is used, so the same set-up cannot
    // run twice.
    SetUpCallback pending = std::move(callbackConfigureScreen);
    callbackConfigureScreen = nullptr;
    NavScreen::ConfigureScreen(std::move(pending));
}

void UIWorkshopNew::ConfigureTopBars()
{
    for (const Ref<NavTopBar>& bar : topBars) {
        auto* topbar = dynamic_cast<UITopbar*>(bar.get());
        if (!topbar) continue;
        topbar->ConfigureTopBar(UIStore::Placement::top_bar_personalization, UITopbar::TopLeftButtonState::BACK, false,
                                false, false, true, false, kTitleKey, topBarSequenceType);
    }
}

void UIWorkshopNew::ConfigureScreen(SetUpCallback callback)
{
    if (tabsController) tabsController->Init();
    // The screen can be asked to configure itself before its car is known. The callback then
    // waits, and SetSelectedCar goes on with the set-up.
    if (!selectedCar) {
        callbackConfigureScreen = std::move(callback);
        return;
    }
    NavScreen::ConfigureScreen(std::move(callback));
}

bool UIWorkshopNew::ComingBackFromDetour() const
{
    const UINavigationManager* navigation = UINavigationManager::instance();
    return navigation && IsDetour(navigation->GetPreviousScreen());
}

// Without a navigation manager this and ComingBackFromDetour both answer false, so opening starts
// a new edit and hiding drops the previews.
bool UIWorkshopNew::LeavingForDetour() const
{
    const UINavigationManager* navigation = UINavigationManager::instance();
    return navigation && IsDetour(navigation->wantedScreenToShow());
}

void UIWorkshopNew::ConfigurePreShow(ScreenCallback callback)
{
    // The services are handed over first, because SetCurrentCar reads the saved look through them
    // and Refresh reads prices and ownership.
    UIWorkshopCustomization::services = services;
    if (ComingBackFromDetour()) {
        // After a detour the edit state stays untouched. Only the buttons are set up again, as
        // prices or ownership may have changed meanwhile.
        if (buyButtonsController) buyButtonsController->Refresh();
    } else {
        // Cleared on each new visit, so a purchase made in an earlier one does not bring up an ad.
        userHasCustomizedSomething = false;
        UIWorkshopCustomization::SetCurrentCar(selectedCar.get());
        if (tabsController && selectedCar) {
            tabsController->SetCurrentCarID(selectedCar->carID);
            tabsController->SetActiveTab(tabsController->FirstTab(), true);
        }
    }
    NavScreen::ConfigurePreShow(std::move(callback));
}

void UIWorkshopNew::ConfigurePostShow(ScreenCallback callback)
{
    NavScreen::ConfigurePostShow(std::move(callback));
    SetWorkshopTabsInput(true);
    if (tabsController) tabsController->SetupTabs();
    // Last in line, after the car itself, which puts its saved look back on at a profile change.
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &UIWorkshopNew::WearTheLookOnShow);
    // The handler stays subscribed during a detour, so without the removal just before, coming
    // back would add it a second time.
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &UIWorkshopNew::WearTheLookOnShow);
}

// The car on show wears the items being tried on, not only the saved ones.
void UIWorkshopNew::WearTheLookOnShow()
{
    CarStatus* car = UIWorkshopCustomization::currentSelectedCar.get();
    if (car && services) services->ApplyCustomizationToCar(*car, UIWorkshopCustomization::GetCurrentVisibleCustomizationIDs(), true);
}

void UIWorkshopNew::ConfigurePreHide(ScreenCallback callback)
{
    // On a detour the previews, the handler and the camera are left as they are, ready for
    // ConfigurePreShow to carry on.
    if (!LeavingForDetour()) {
        PerformanceManager::OnPerformanceProfileChanged.Remove(this, &UIWorkshopNew::WearTheLookOnShow);
        UIWorkshopCustomization::DiscardCustomizationPreview();
        if (customizationCameraController) customizationCameraController->OnScreenClose();
    }
    // A set-up still waiting for a car is dropped, so that a later SetSelectedCar does not
    // configure a screen already hidden.
    callbackConfigureScreen = nullptr;
    SetWorkshopTabsInput(false);
    callback_cache = std::move(callback);
    if (!userHasCustomizedSomething) {
        ContinueLeaving();
        return;
    }
    ShowLeavingInterstitial();
}

void UIWorkshopNew::ShowLeavingInterstitial()
{
    Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance();
    // Without ads no callback would ever arrive, so the screen must go on leaving by itself.
    if (!ads) {
        ContinueLeaving();
        return;
    }
    // Set before the ad is requested, because an answer may come at once and would be ignored
    // without it. The close listener, the failure listener and the callback given to
    // ShowInterstitial all end in OnInterstitialClosedCallback.
    leavingPending = true;
    ads->SetSpecificListener_OnAdClosed(AdOrchestrator::AdType::interstitial, AdUnit::Common, this,
                                        &UIWorkshopNew::OnInterstitialClosedCallback, false);
    ads->SetSpecificListener_OnAdFailedToShow(AdOrchestrator::AdType::interstitial, AdUnit::Common, this,
                                              &UIWorkshopNew::InterstitialRequestFailedCallback, false);
    ads->ShowInterstitial(AdUnit::Common, Network_Analytic_Placement::i_pause, [self = Ref<UIWorkshopNew>(this)] {
        if (self) self->OnInterstitialClosedCallback();
    });
}

void UIWorkshopNew::OnInterstitialClosedCallback()
{
    // More than one of the three answers can arrive for the same ad. The first clears the flag and
    // continues; a later one stops here, so the base class is not told to hide twice.
    if (!leavingPending) return;
    leavingPending = false;
    if (Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance()) {
        ads->RemoveSpecificListener_OnAdClosed(AdOrchestrator::AdType::interstitial, AdUnit::Common, this,
                                               &UIWorkshopNew::OnInterstitialClosedCallback, false);
        ads->RemoveSpecificListener_OnAdFailedToShow(AdOrchestrator::AdType::interstitial, AdUnit::Common, this,
                                                     &UIWorkshopNew::InterstitialRequestFailedCallback, false);
    }
    ContinueLeaving();
}

void UIWorkshopNew::InterstitialRequestFailedCallback(const AdError&) { OnInterstitialClosedCallback(); }

void UIWorkshopNew::ContinueLeaving()
{
    // The callback is moved out and cleared before the call, so it is handed on once even if the
    // call leads back into this screen.
    ScreenCallback callback = std::move(callback_cache);
    callback_cache = nullptr;
    NavScreen::ConfigurePreHide(std::move(callback));
}

void UIWorkshopNew::OnTabChanged()
{
    UIWorkshopCustomization::SetCurrentCar(selectedCar.get());
    // SetCurrentCar has already emptied the preview set; this call is needed for its repaint,
    // which takes the previewed items off the car.
    UIWorkshopCustomization::DiscardCustomizationPreview();
    if (services) services->PlaySound(UI_SOUND_TYPE::SFX_Camera_Movement);
}

void UIWorkshopNew::OnCustomizationItemSelected(CustomizationModule module, const std::string& itemID)
{
    if (services) services->PlaySound(UI_SOUND_TYPE::SFX_Tab);
    UIWorkshopCustomization::SetCustomizationPreviewItem(module, itemID);
    // The buttons go by the applied item and not by the preview, so an item only being tried on is
    // still offered for sale.
    if (buyButtonsController) buyButtonsController->Setup(module, itemID);
}

void UIWorkshopNew::BuyIfNew(const PurchaseItem& purchaseItem)
{
    // Applying an item that is already owned comes through here too, and must not grant it again.
    if (!services || services->IsItemPurchased(purchaseItem.carID, purchaseItem.customizationItem, purchaseItem.itemID)) return;
    services->BuyItem(purchaseItem.carID, purchaseItem.customizationItem, purchaseItem.itemID);
}

void UIWorkshopNew::CountIfPaid(const PurchaseItem& purchaseItem)
{
    // Owned is also the type for free items. Video, vip, store and currency purchases all count.
    if (services && purchaseItem.currencyType != CurrencyType::owned) services->CountPurchase(purchaseItem.customizationItem);
}

// The record is taken by value: Refresh below makes the buttons rebuild theirs, while the count
// and the event still need this one. The purchase sound plays first and the sound of the item's
// kind follows it; applying an owned item plays only the second.
void UIWorkshopNew::OnPurchaseDone(PurchaseItem purchaseItem)
{
    const UI_SOUND_TYPE kindSound = purchaseItem.customizationItem == CustomizationItem::tire_type
                                        ? UI_SOUND_TYPE::SFX_Custom_Tire
                                        : UI_SOUND_TYPE::SFX_Custom_Paint;
    if (purchaseItem.currencyType == CurrencyType::owned) {
        if (services) services->PlaySound(kindSound);
    } else {
        if (services) services->PlaySound(UI_SOUND_TYPE::SFX_PurchaseReward);
        StartRoutine(PlayEffect(kindSound));
    }
    // The item is granted and applied before the tabs and buttons are refreshed, so that they find
    // it owned and in use and the buy row hides itself.
    BuyIfNew(purchaseItem);
    const CustomizationModule activeTab = tabsController ? tabsController->activeTab() : CustomizationModule::BODY_COLOR;
    // This applies the preview of the active tab's kind, so it relies on the purchased item being
    // the one previewed there.
    UIWorkshopCustomization::ApplyCurrentPreview(activeTab);
    if (tabsController) tabsController->CheckSelectedAndOwned(false);
    if (buyButtonsController) buyButtonsController->Refresh();
    CountIfPaid(purchaseItem);
    userHasCustomizedSomething = true;
    // Raised last, so listeners find the purchase granted and the look already applied.
    PurchaseDone.Raise(purchaseItem);
}

// The preview now on show belongs to a different item, so it is not applied here; doing so would
// save an item that this purchase did not pay for.
void UIWorkshopNew::OnPurchaseDoneElsewhere(PurchaseItem purchaseItem)
{
    BuyIfNew(purchaseItem);
    CountIfPaid(purchaseItem);
    if (tabsController) tabsController->CheckSelectedAndOwned(false);
    if (buyButtonsController) buyButtonsController->Refresh();
    userHasCustomizedSomething = true;
    PurchaseDone.Raise(purchaseItem);
}

Routine UIWorkshopNew::PlayEffect(UI_SOUND_TYPE sfx)
{
    // Waiting in a routine lets the purchase finish at once while the second sound comes later.
    co_await WaitForSeconds{kKindSoundDelaySeconds};
    if (services) services->PlaySound(sfx);
}
