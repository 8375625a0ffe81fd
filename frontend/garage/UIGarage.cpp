/*
 * Runs the garage screen: it follows the car on show, starts its purchase, claim and drive
 * actions, and settles what leaving means for the profile. The car on show is not stored here but
 * read from MainMenuLogic whenever a handler needs it. The show hooks prepare scroll, veil, camera
 * and listeners; ConfigurePreHide undoes the listeners, saves an owned choice to the profile and
 * may put an interstitial before the hide. Purchase and store events lead back to the same update
 * methods. carIDWhenEnterGarage remembers the car a visit began with, across trips to the store,
 * workshop or free camera.
 */
#include "frontend/garage/UIGarage.h"

#include <algorithm>

#include "frame/analytics/ManagerAnalytics.h"
#include "frame/ManagerScenes.h"
#include "frame/RemoteConfig.h"
#include "frontend/garage/CameraCarPurchase.h"
#include "frontend/garage/CarBundleToast.h"
#include "frontend/garage/CarPackOwnership.h"
#include "frontend/garage/GarageHandOffs.h"
#include "frontend/garage/UIGarageInteractionBtn.h"
#include "frontend/garage/UIGarageRequirements.h"
#include "frontend/garage/UIGarageScroll.h"
#include "frontend/garagescene/GarageCamera.h"
#include "frontend/menu/MainMenuLogic.h"
#include "frontend/menu/UIFreeCamMode.h"
#include "frontend/menu/UIGameMode.h"
#include "monetization/store/InAppsManager.h"
#include "monetization/store/ManagerPopups.h"
#include "monetization/store/NeedMoreCredits.h"
#include "monetization/store/UIStore.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/tween.h"
#include "platform/tween_ui_shortcuts.h"
#include "platform/type_name.h"
#include "platform/ui_layout.h"
#include "playerdata/CarConfig.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ChallengeReq.h"
#include "playerdata/CurrencyReq.h"
#include "playerdata/HardCurrencyReq.h"
#include "playerdata/ManagerBundlesData.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/MetersReq.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "playerdata/VideoTokenReq.h"
#include "ui/animation/UITopbar.h"
#include "ui/animation/VeilActivation.h"
#include "ui/animation/ZavSequenceManager.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/widgets/AnimatedButton.h"
#include "vehicle/car/CarStatus.h"
#include "vehicle/input/InputControllerManager.h"

namespace {
// These names are matched against type names and used for lookups by name, so they must change
// together with the classes they name.
constexpr const char* kWorkshopScreen = "UIWorkshopNew";
constexpr const char* kStarterPackPopup = "UIStarterPackPopUp";
constexpr const char* kDailyRewardPopup = "UIDailyReward";

PlayerInfo* Profile()
{
    ManagerPlayerData* data = ManagerPlayerData::instance();
    return data ? &data->GetDefaultPlayerInfo() : nullptr;
}

PlayerInfo_DAO* ProfileRecord()
{
    PlayerInfo* profile = Profile();
    return profile ? profile->playerPersistentData : nullptr;
}

void AllowGarageScroll(bool allowed)
{
    if (InputControllerManager* input = InputControllerManager::instance()) input->enableGarageScroll = allowed;
}

// Tells whether the next screen is a side trip of the same garage visit: the store, the free
// camera or the workshop. No next screen counts as a real exit.
bool LeavesWithinVisit(const NavScreen* next)
{
    if (!next) return false;
    if (dynamic_cast<const UIStore*>(next) || dynamic_cast<const UIFreeCamMode*>(next)) return true;
    return TypeNameOf(*next) == kWorkshopScreen;
}

void ShowPopupByName(const char* type)
{
    UINavigationManager* navigation = UINavigationManager::instance();
    if (!navigation) return;
    if (NavPopUp* popup = navigation->GetPopUp(type)) navigation->ShowPopUp(popup);
}

// Returns null when there is no navigation or it shows no store; otherwise the store is already
// shown when it is scrolled to the tab and given the placement.
UIStore* ShowStoreOn(UIStore::ShopTabTypes tab, UIStore::Placement placement)
{
    UINavigationManager* navigation = UINavigationManager::instance();
    UIStore* store = navigation ? navigation->ShowScreen<UIStore>() : nullptr;
    if (!store) return nullptr;
    store->ScrollRepositionByTab(tab, true, placement);
    store->SetPlacement(placement);
    return store;
}
}  // namespace

void UIGarage::OnEnable()
{
    NavScreen::OnEnable();
    ManagerCarInfo::OnCarPurchased.Add(this, &UIGarage::OnCarPurchased);
    ManagerBundlesData::OnBundlePurchased.Add(this, &UIGarage::UpdateRequirementsFromBundle);
    // A lambda cannot be found again by method pointer, so it is registered under this object and
    // the key 1. OnDisable must build the same key to remove it.
    InAppsManager::PurchaseDone.Add(*this, 1, [this](StoreItem, bool) { OnStorePurchase(); });
    InAppsManager::InAppsAreReady.Add(this, &UIGarage::OnStoreReady);
}

void UIGarage::OnDisable()
{
    ManagerCarInfo::OnCarPurchased.Remove(this, &UIGarage::OnCarPurchased);
    ManagerBundlesData::OnBundlePurchased.Remove(this, &UIGarage::UpdateRequirementsFromBundle);
    InAppsManager::PurchaseDone.Remove(EventKey::Explicit(static_cast<const Object*>(this), 1));
    InAppsManager::InAppsAreReady.Remove(this, &UIGarage::OnStoreReady);
    // The flag records whether the handler is registered, since ConfigurePreHide may have removed
    // it before the screen is disabled.
    if (listeningForCarSelected) MainMenuLogic::CarSelected.Remove(this, &UIGarage::OnCarSelected);
    listeningForCarSelected = false;
    NavScreen::OnDisable();
}

void UIGarage::OnDestroy()
{
    // This listener is not dropped in OnDisable, so a configuration that arrives while the garage
    // is disabled still rebuilds the scroll; it must go before the object does.
    RemoteConfig::RemoteConfigReaded.Remove(this, &UIGarage::OnRemoteConfigReaded);
    if (listeningForCarSelected) MainMenuLogic::CarSelected.Remove(this, &UIGarage::OnCarSelected);
    listeningForCarSelected = false;
    NavScreen::OnDestroy();
}

void UIGarage::ConfigureScreen(SetUpCallback callback)
{
    // The scroll has to be built before the first show; later shows reuse it.
    if (!initialized) Initialize();
    UpdateCarCollection(CarID::none);
    UpdateCarRequirements();
    NavScreen::ConfigureScreen(std::move(callback));
}

void UIGarage::ConfigureTopBars()
{
    for (const Ref<NavTopBar>& bar : topBars) {
        auto* topbar = dynamic_cast<UITopbar*>(bar.get());
        if (!topbar) continue;
        topbar->ConfigureTopBar(UIStore::Placement::top_bar_garage, UITopbar::TopLeftButtonState::HOME, true, false,
                                false, true, true, kTitleKey, topBarSequenceType);
    }
}

void UIGarage::ConfigurePreShow(ScreenCallback callback)
{
    StartRoutine(WaitScrollIsReady());
    if (VeilActivation* veil = _veilActivation.get()) {
        veil->SetUpBackVeil();
        veil->AnimateBackVeilTransparency(true, nullptr);
    }
    if (GarageCamera* camera = GarageCamera::instance()) {
        camera->TweenTo(GarageCamera::Placement::Garage, Vector3::zero(), nullptr);
    }
    NavScreen::ConfigurePreShow(std::move(callback));
}

void UIGarage::ConfigurePostShow(ScreenCallback callback)
{
    if (Button* starter = btnStarterPack.get()) {
        // Removed before it is added, so showing the screen again without a hide between leaves
        // one handler and one popup per tap.
        starter->onClick.Remove(this, &UIGarage::GoToStarterPack);
        starter->onClick.Add(this, &UIGarage::GoToStarterPack);
    }
    StartRoutine(DisableSizeFitter());
    NavScreen::ConfigurePostShow(std::move(callback));
    // The flag holds back the popup for one show only and is cleared as it is used.
    if (dontShowPopups) {
        dontShowPopups = false;
    } else if (ManagerPopups* popups = ManagerPopups::instance()) {
        popups->ShowPopupIfNeeded(ABTest_popups::Placements::garage);
    }
    if (!listeningForCarSelected) MainMenuLogic::CarSelected.Add(this, &UIGarage::OnCarSelected);
    listeningForCarSelected = true;
    AllowGarageScroll(true);
    // Without a renderer the list is left untouched, so the waiting cars are kept for a later
    // show.
    if (GarageHandOffs::refreshGarageMiniature) {
        // Taken out first, so a re-render that asks for another lands in the next visit's list.
        const std::vector<CarID> pending = std::exchange(pendingThumbnails, {});
        for (CarID car : pending) GarageHandOffs::refreshGarageMiniature(car);
    }
    // Skipped on return from the store, workshop or free camera, so the car at exit is still
    // compared with the one the visit began with.
    if (updateCarIDWhenEnterGarage) carIDWhenEnterGarage = ManagerPlayerData::PlayerSelectedCar();
}

// There are three ways out: a side trip hides at once and keeps the visit open, a real exit with
// the same car or to the celebration hides at once, and a real exit with another car hides after
// an interstitial.
void UIGarage::ConfigurePreHide(ScreenCallback callback)
{
    if (Button* starter = btnStarterPack.get()) starter->onClick.Remove(this, &UIGarage::GoToStarterPack);
    if (listeningForCarSelected) MainMenuLogic::CarSelected.Remove(this, &UIGarage::OnCarSelected);
    listeningForCarSelected = false;
    const CarInfo* shown = currentSelectedCarInfo();
    // Only an owned car becomes the profile's choice; one merely looked at is not written.
    if (shown && shown->IsOwned()) SelectProfileCar(shown->carID);
    UINavigationManager* navigation = UINavigationManager::instance();
    const NavScreen* next = navigation ? navigation->wantedScreenToShow() : nullptr;
    if (LeavesWithinVisit(next)) {
        updateCarIDWhenEnterGarage = false;
        FadeBackVeilOut();
        AllowGarageScroll(false);
        NavScreen::ConfigurePreHide(std::move(callback));
        return;
    }
    if (MainMenuLogic* menu = MainMenuLogic::instance()) {
        // Puts the menu back on the profile's car, so an unowned car that was being viewed does
        // not stay selected after the garage. It has to follow the write above, or an owned choice
        // would be undone.
        menu->SetSelectedCar(ManagerPlayerData::PlayerSelectedCar(), false);
    }
    updateCarIDWhenEnterGarage = true;
    FadeBackVeilOut();
    AllowGarageScroll(false);
    const bool toCelebration = next && TypeNameOf(*next) == "UICameraCarPurchase";
    // Entering with car A and leaving with owned car B asks for the interstitial; leaving with A
    // does not. The celebration is exempt because leaving that screen for later asks for an
    // interstitial of its own.
    if (toCelebration || carIDWhenEnterGarage == ManagerPlayerData::PlayerSelectedCar()) {
        NavScreen::ConfigurePreHide(std::move(callback));
        return;
    }
    // Parked before the interstitial is requested, because the continuation can run at once when
    // there is no ad service.
    callback_cache = std::move(callback);
    ExitScreen_Interstitial_v2();
}

void UIGarage::ExitScreen_Interstitial_v2()
{
    exitInterstitial.Show(Network_Analytic_Placement::i_v2_gamemode_driveit,
                          [this] { ExitScreen_Interstitial_v2_Callback(); });
}

void UIGarage::ExitScreen_Interstitial_v2_Callback()
{
    // The base hide was held back until now, so the navigation's callback reaches it only here.
    // The exchange empties the cache, so the callback is not kept for a later exit.
    NavScreen::ConfigurePreHide(std::exchange(callback_cache, nullptr));
}

void UIGarage::Initialize()
{
    if (initialized) return;
    BuildScroll();
    RemoteConfig* config = RemoteConfig::instance();
    // When the configuration has already been read, the scroll just built is up to date and no
    // listener is needed.
    if (config && !config->isRemoteConfigReaded) {
        RemoteConfig::RemoteConfigReaded.Remove(this, &UIGarage::OnRemoteConfigReaded);
        RemoteConfig::RemoteConfigReaded.Add(this, &UIGarage::OnRemoteConfigReaded);
    }
    if (RectTransform* rect = bundleRect.get()) bundleOriginPos = rect->anchoredPosition();
    if (RectTransform* rect = starterRect.get()) starterOriginPos = rect->anchoredPosition();
    initialized = true;
}

// The fetched configuration may change which cars are active and their garage order.
void UIGarage::OnRemoteConfigReaded()
{
    RemoteConfig::RemoteConfigReaded.Remove(this, &UIGarage::OnRemoteConfigReaded);
    BuildScroll();
}

void UIGarage::BuildScroll()
{
    // Looks under this screen first and falls back to the whole scene. It runs again when the
    // configuration arrives, so Init is called a second time on the carousel.
    scroll = gameObject().GetComponentInChildren<UIGarageScroll>(true);
    if (!scroll) scroll = engine().FindObjectOfType<UIGarageScroll>();
    if (UIGarageScroll* carousel = scroll.get()) carousel->Init();
}

CarStatus* UIGarage::currentSelectedCar() const
{
    const MainMenuLogic* menu = MainMenuLogic::instance();
    return menu ? menu->currentSelectedCar() : nullptr;
}

CarInfo* UIGarage::currentSelectedCarInfo() const
{
    const CarStatus* car = currentSelectedCar();
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    return car && cars ? cars->GetCarInfoByCarID(car->carID) : nullptr;
}

void UIGarage::OnCarSelectedFromScroll(CarID carID, bool forceShow)
{
    if (MainMenuLogic* menu = MainMenuLogic::instance()) menu->SetSelectedCar(carID, forceShow);
}

// The requirements are refreshed only while the screen is shown, but the scroll follows the
// selection either way.
void UIGarage::OnCarSelected(CarStatus* car)
{
    if (IsShowed()) UpdateCarRequirements();
    if (car && scroll) scroll->SelectScrollItem(car->carID, false);
}

void UIGarage::UpdateCarCollection(CarID)
{
    Text* label = lbCarCollection.get();
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    if (!label || !cars) return;
    std::string text = CAR_COLLECTION_FORMAT;
    // The format must hold both {0} and {1}: replacing at a position that was not found throws
    // std::out_of_range. With 3 cars unlocked out of 40, they become 3 and 40.
    text.replace(text.find("{0}"), 3, std::to_string(cars->GetNumOfCarsUnlockeds()));
    text.replace(text.find("{1}"), 3, std::to_string(cars->GetTotalNumOfFreeRoamCars()));
    label->SetText(text);
}

void UIGarage::AddPendingThumbnail(CarID carid)
{
    // A car changed several times between visits is listed once, so it is rendered again once.
    if (std::find(pendingThumbnails.begin(), pendingThumbnails.end(), carid) == pendingThumbnails.end()) {
        pendingThumbnails.push_back(carid);
    }
}

void UIGarage::OnCarPurchased(CarID)
{
    UpdateCarCollection(CarID::none);
}

void UIGarage::UpdateRequirementsFromBundle(bool success, BundleID pack)
{
    const CarInfo* car = currentSelectedCarInfo();
    if (!success || !car || !car->carPrice) return;
    const auto& packs = car->carPrice->bundleIDs;
    // A purchased pack matters to the page only when the car on show is sold in it; failed
    // purchases and cars without a price entry are ignored.
    if (std::find(packs.begin(), packs.end(), pack) != packs.end()) Refresh();
}

void UIGarage::OnStorePurchase()
{
    Refresh();
}

// The garage is first shown before the purchase catalogue arrives (under the consent popup on a first run), so
// the offers that depend on the catalogue, such as the starter-pack button, are decided again once it is there.
void UIGarage::OnStoreReady()
{
    if (IsShowed()) UpdateCarRequirements();
}

void UIGarage::Refresh()
{
    UpdateCarRequirements();
    UpdateCarCollection(CarID::none);
}

void UIGarage::SelectProfileCar(CarID car)
{
    if (PlayerInfo_DAO* record = ProfileRecord()) record->SetSelectedCar(car);
}

void UIGarage::FadeBackVeilOut()
{
    VeilActivation* veil = _veilActivation.get();
    if (!veil) return;
    // The callback holds a Ref rather than the raw pointer, so a veil destroyed during the fade is
    // skipped instead of being reset.
    const Ref<VeilActivation> target(*veil);
    veil->AnimateBackVeilTransparency(false, [target] { if (target) target->ResetBackVeil(); });
}

Routine UIGarage::WaitScrollIsReady()
{
    co_await NextFrame{};
    // The car is read after the wait, so a selection made in that frame is the one scrolled to.
    // The scroll is tested again after the second wait because it may be gone by then.
    if (const CarStatus* car = currentSelectedCar(); car && scroll) scroll->SelectScrollItem(car->carID, true);
    co_await NextFrame{};
    if (scroll) scroll->AnimateItems();
}

Routine UIGarage::DisableSizeFitter()
{
    co_await NextFrame{};
    if (ContentSizeFitter* fitter = gameObject().GetComponentInChildren<ContentSizeFitter>()) fitter->SetEnabled(false);
    ToggleLayouts(true);
}

void UIGarage::ClaimCar()
{
    CarInfo* car = currentSelectedCarInfo();
    // A car that is not ready to claim is refused here, so a stray tap cannot unlock it or start
    // the celebration.
    if (!car || !car->IsReadyToClaim()) return;
    car->UnlockCar(CarInfo_DAO::UnlockReason::conditions_completed);
    Refresh();
    // Set before the celebration starts, so the popup manager is already told to hold back when
    // the screens change.
    if (ManagerPopups* popups = ManagerPopups::instance()) popups->dontShowNow = true;
    CameraCarPurchase::ShowAnimation(nullptr, nullptr);
}

void UIGarage::DriveIt()
{
    const CarInfo* car = currentSelectedCarInfo();
    // An unowned car is not written to the profile, yet the game modes still open, with the
    // profile's earlier car.
    if (car && car->IsOwned()) {
        updateCarIDWhenEnterGarage = true;
        SelectProfileCar(car->carID);
    }
    GoToGameModes();
}

void UIGarage::GoToGameModes()
{
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ShowScreen<UIGameMode>();
}

void UIGarage::BackToGame()
{
    const CarInfo* car = currentSelectedCarInfo();
    // Unlike DriveIt, this refuses to leave with a car that is not owned or still has to be
    // claimed.
    if (!car || !car->IsOwned() || car->IsReadyToClaim()) return;
    updateCarIDWhenEnterGarage = true;
    SelectProfileCar(car->carID);
    // The selection is written before the save, and the save comes before the scene is left, so
    // the chosen car is part of what is saved.
    if (ManagerSaveGame* save = ManagerSaveGame::instance()) save->SaveGame(false);
    GarageHandOffs::BackToGame();
}

void UIGarage::CustomizeCar()
{
    const CarStatus* car = currentSelectedCar();
    if (!car) return;
    GarageHandOffs::OpenWorkshop(car->carID);
    GarageHandOffs::ReportCustomizationEnter(car->carID, "garage");
}

void UIGarage::GoToBundle()
{
    ShowStoreOn(UIStore::ShopTabTypes::offer_packs, UIStore::Placement::bundle_garage);
}

void UIGarage::GoToStarterPack()
{
    ShowPopupByName(kStarterPackPopup);
}

void UIGarage::GoToDailyReward()
{
    ShowPopupByName(kDailyRewardPopup);
}

// Follows a purchase that has already gone through: it neither charges nor unlocks. The car
// becomes the profile's choice before the save, so both are stored together, and the celebration
// comes last.
void UIGarage::OnCarBought()
{
    CarInfo* car = currentSelectedCarInfo();
    if (!car) return;
    SelectProfileCar(car->carID);
    UpdateCarRequirements();
    if (ManagerSaveGame* save = ManagerSaveGame::instance()) save->SaveGame(false);
    ManagerAnalytics::FireCarUnlocked(car->carID, CarUnlockedBy_Original::currency_car);
    if (ManagerPopups* popups = ManagerPopups::instance()) popups->dontShowNow = true;
    CameraCarPurchase::ShowAnimation(nullptr, nullptr);
}

// `amount` is the full price; the popup works out and shows the part the balance lacks.
void UIGarage::ShowNeedMoreCredits(RequirementType currency, int amount)
{
    UINavigationManager* navigation = UINavigationManager::instance();
    NeedMoreCredits* popup = navigation ? navigation->ShowPopUp<NeedMoreCredits>() : nullptr;
    if (!popup) return;
    // Any currency other than hardCurrency is treated as soft, so a new requirement type would
    // need its own case here.
    popup->Setup(amount, currency == RequirementType::hardCurrency ? NeedMoreCredits::currencyType::hardCurrency
                                                                   : NeedMoreCredits::currencyType::softCurrency);
}

void UIGarage::OpenStoreFreeTab()
{
    ShowStoreOn(UIStore::ShopTabTypes::free, UIStore::Placement::garage_videoToken);
}
