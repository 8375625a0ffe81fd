// The workshop page: the car standing in the garage, a strip of tabs over a list of that kind's items, and the
// buy buttons. A tapped item is previewed on the display car at once; previews that were not bought or applied
// are taken back on a tab switch and on leaving. Leaving after any completed purchase or apply asks for an
// interstitial first. A detour to the store or the blank screen keeps tab, list and preview.
#pragma once

#include <memory>
#include <string>

#include "customization/workshop/PurchaseItem.h"
#include "customization/workshop/WorkshopServices.h"
#include "frame/audio/SoundTypes.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/run_wide_state.h"
#include "ui/navigation/NavScreen.h"
#include "vehicle/car/CarStatus.h"

struct AdError;

class CustomizationCameraController;
class UIWorkshopBuyButtons;
class UIWorkshopTabs;

class UIWorkshopNew : public NavScreen {
public:
    static constexpr const char* kTitleKey = "str_workshop_title_menu";
    static constexpr float kKindSoundDelaySeconds = 0.5f;

    // Raised once per completed purchase or apply, after the item is owned, applied and saved.
    static inline Event<Customization::PurchaseItem> PurchaseDone;

    void SetSelectedCar(CarStatus* car);
    void ConfigureTopBars() override;
    void ConfigureScreen(SetUpCallback callback) override;
    void ConfigurePreShow(ScreenCallback callback) override;
    void ConfigurePostShow(ScreenCallback callback) override;
    void ConfigurePreHide(ScreenCallback callback) override;
    void OnTabChanged();
    void OnCustomizationItemSelected(Customization::CustomizationModule module, const std::string& itemID);
    void OnPurchaseDone(Customization::PurchaseItem purchaseItem);
    // A store purchase that completed after the player moved on: the item is the car's, nothing is applied.
    void OnPurchaseDoneElsewhere(Customization::PurchaseItem purchaseItem);
    Routine PlayEffect(UI_SOUND_TYPE sfx);

    bool userHasCustomizedSomething = false;
    Ref<UIWorkshopTabs> tabsController;
    Ref<UIWorkshopBuyButtons> buyButtonsController;
    Ref<CustomizationCameraController> customizationCameraController;
    Ref<CarStatus> selectedCar;
    SetUpCallback callbackConfigureScreen;
    ScreenCallback callback_cache;
    std::shared_ptr<Customization::WorkshopServices> services;

    static void ResetForNewRun() { PurchaseDone.Clear(); }
    TORVANE_RUN_WIDE_STATE(UIWorkshopNew);

protected:
    void Awake() override;

private:
    bool ComingBackFromDetour() const;
    bool LeavingForDetour() const;
    void ShowLeavingInterstitial();
    void OnInterstitialClosedCallback();
    void InterstitialRequestFailedCallback(const AdError& error);
    void ContinueLeaving();
    void WearTheLookOnShow();
    void BuyIfNew(const Customization::PurchaseItem& purchaseItem);
    void CountIfPaid(const Customization::PurchaseItem& purchaseItem);
    bool leavingPending = false;
};
