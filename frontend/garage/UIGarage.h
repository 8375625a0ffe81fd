// The garage screen: the carousel of every garage car, the unlock decision for the car on the display spot
// (requirement rows, buy, claim and drive buttons, the car-pack and starter-pack offers), the collection counter
// and the ways out (drive, customise, store, offers).
//
// The car on the spot is what the player browses; the profile's selected car is what the player drives. Buying,
// driving off with an owned car, and leaving with an owned car on the spot select it; browsing locked cars never
// does. Leaving for anything but the store, the workshop, the free camera or the purchase celebration puts the
// selected car back on the spot, and when the selected car changed since the garage was entered, the
// "i_v2_gamemode_driveit" interstitial runs before the screen finishes hiding.
#pragma once

#include <memory>
#include <vector>

#include "frontend/garage/InterstitialContinuation.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/run_wide_state.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "playerdata/BundleID.h"
#include "playerdata/CarID.h"
#include "playerdata/RequirementType.h"
#include "ui/navigation/NavScreen.h"

class AnimatedButton;
class CanvasGroup;
class CarBundleToast;
class CarInfo;
class CarStatus;
class RectTransform;
class UIGarageInteractionBtn;
class UIGarageRequirements;
class UIGarageScroll;
class VeilActivation;

class UIGarage : public NavScreen {
public:
    static constexpr const char* CAR_COLLECTION_FORMAT = "{0}/{1}";
    static constexpr const char* kTitleKey = "str_garage";
    static constexpr float kOfferSlideUnits = 500.0f;
    static constexpr float kOfferSlideSeconds = 0.5f;

    // Navigation steps.
    void ConfigureScreen(SetUpCallback callback) override;
    void ConfigureTopBars() override;
    void ConfigurePreShow(ScreenCallback callback) override;
    void ConfigurePostShow(ScreenCallback callback) override;
    void ConfigurePreHide(ScreenCallback callback) override;

    void Initialize();
    // The unlock decision for the car on the spot: which buttons, rows and offers show.
    void UpdateCarRequirements();
    void UpdateCarPackOffer(BundleID bundleId);
    void UpdateCarCollection(CarID carId);
    void OnCarSelectedFromScroll(CarID carID, bool forceShow);
    void OnCarSelected(CarStatus* car);
    static void AddPendingThumbnail(CarID carid);

    // Taps.
    void DriveIt();
    void ClaimCar();
    void BackToGame();
    void CustomizeCar();
    void GoToBundle();
    void GoToStarterPack();
    void GoToDailyReward();
    void GoToGameModes();
    void RebuildLayoutAndAnimate(UIGarageInteractionBtn& button);
    // A car bought on the spot: it becomes the selected car and is saved, reported and celebrated.
    void OnCarBought();
    // A refused soft- or hard-currency buy: the shortfall popup.
    static void ShowNeedMoreCredits(RequirementType currency, int amount);
    static void OpenStoreFreeTab();

    // The car on the spot; null before the menu has one.
    CarStatus* currentSelectedCar() const;
    CarInfo* currentSelectedCarInfo() const;

    bool updateCarIDWhenEnterGarage = true;
    CarID carIDWhenEnterGarage = CarID::none;
    bool dontShowPopups = false;
    Ref<UIGarageRequirements> requirements;
    Ref<UIGarageInteractionBtn> interactionBtn, interactionBtn_hard, interactionBtn_videoToken, playBtn;
    Ref<GameObject> requirementsPanel;
    Ref<RectTransform> requirements_spCuad;
    Ref<CarBundleToast> bundleBtn;
    Ref<GameObject> starterPackBtn;
    Ref<RawImage> starterPackCarRawImage;
    Ref<Button> btnStarterPack;
    Ref<Text> lbCarCollection;
    Ref<AnimatedButton> btnCustomization;
    Ref<GameObject> btnCustomizationObject;
    Ref<VeilActivation> _veilActivation;
    Ref<UIGarageScroll> scroll;
    Ref<RectTransform> bundleRect, starterRect;
    Ref<CanvasGroup> bundleGroup, starterGroup;
    Vector2 bundleOriginPos, starterOriginPos;
    bool initialized = false;

    static inline std::vector<CarID> pendingThumbnails;

    // Back to the state of a fresh process, for tests.
    static void ResetForNewRun() { pendingThumbnails.clear(); }
    TORVANE_RUN_WIDE_STATE(UIGarage);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnRemoteConfigReaded();
    void BuildScroll();
    void OnCarPurchased(CarID car);
    void OnStorePurchase();
    void OnStoreReady();
    // A pack bought with the car on the spot in it: the unlock decision and the counter again.
    void UpdateRequirementsFromBundle(bool success, BundleID pack);
    void Refresh();
    void HideDecision();
    bool ShowCarPackOffer(const CarInfo& car);
    bool ShowStarterPack(const CarInfo&);
    void ShowRequirements(const CarInfo& car);
    void ShowBuyButton(const Ref<UIGarageInteractionBtn>& button, const class Requirement& requirement);
    void ShowClaimButton();
    void SlideIn(RectTransform* rect, CanvasGroup* group, Vector2 origin);
    void FadeBackVeilOut();
    void SelectProfileCar(CarID car);
    void ExitScreen_Interstitial_v2();
    void ExitScreen_Interstitial_v2_Callback();
    Routine WaitScrollIsReady();
    Routine DisableSizeFitter();
    Routine RebuildLayoutAndAnimateRoutine(Ref<UIGarageInteractionBtn> button);

    ScreenCallback callback_cache;
    InterstitialContinuation exitInterstitial;
    bool listeningForCarSelected = false;
};
