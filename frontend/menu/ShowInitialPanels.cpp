/*
 * Chooses the first screen of the garage scene and grants the daily VIP currency. Init runs first
 * and arranges the reward check; ShowInitialPanel then looks for a hand-off carrier and takes
 * either the main-menu path or the garage and workshop path. CheckVipReward can be entered from
 * Init, from InitMainMenu and from two readiness events, so it tests its conditions anew on each
 * entry and latches alreadyChecked once they hold. The routines outlast the call that starts them,
 * so they fetch or test shared objects again after waiting.
 */
#include "frontend/menu/ShowInitialPanels.h"

#include "actionphase/hud/UIShowVehicleToUnlock.h"
#include "frame/InternetTimeUtility.h"
#include "frame/ManagerErrors.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/ManagerDebug.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeDataInfo.h"
#include "frame/TimeManager.h"
#include "frame/audio/ZAVAudioProxy.h"
#include "frontend/garage/GarageHandOffs.h"
#include "frontend/garage/UIGarage.h"
#include "frontend/garagescene/GarageCamera.h"
#include "frontend/menu/MainMenuLogic.h"
#include "frontend/menu/UIGameMode.h"
#include "monetization/store/IAPSubscription.h"
#include "monetization/store/InAppsManager.h"
#include "monetization/store/UIBonification.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "playerdata/CarInfo.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/navigation/UINewContentPopUp.h"

namespace {
PlayerInfo* Profile()
{
    ManagerPlayerData* players = ManagerPlayerData::instance();
    return players ? players->profilePlayerInfo.get() : nullptr;
}

CarInfo* CarOf(CarID carID)
{
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    return cars ? cars->GetCarInfoByCarID(carID) : nullptr;
}

// Forwards to the scene's MainMenuLogic, which ignores the call until it is initialised; without
// one nothing happens.
void SetSelectedCar(CarID carID, bool force)
{
    if (MainMenuLogic* menu = MainMenuLogic::instance()) menu->SetSelectedCar(carID, force);
}

void Breadcrumb(const std::string& text) { ManagerErrors::BreadcrumbMessage("ShowInitialPanels: " + text); }
}  // namespace

// Checks at once when internet time is already known, else when it arrives. The leading Remove
// keeps a repeated Init from subscribing twice.
void ShowInitialPanels::Init()
{
    InternetTimeUtility::InternetTimeIsReady.Remove(this, &ShowInitialPanels::CheckVipReward);
    TimeManager* clock = TimeManager::instance();
    InternetTimeUtility* internet = clock ? clock->internetTimeUtiliy.get() : nullptr;
    if (internet && internet->HasTimeFromInternet()) CheckVipReward();
    else InternetTimeUtility::InternetTimeIsReady.Add(this, &ShowInitialPanels::CheckVipReward);
}

// Which of these subscriptions exist depends on how far the reward check got, so all three are
// removed. A static event would otherwise keep a handler of a component that is going away.
void ShowInitialPanels::OnDisable()
{
    InternetTimeUtility::InternetTimeIsReady.Remove(this, &ShowInitialPanels::CheckVipReward);
    InAppsManager::InAppsAreReady.Remove(this, &ShowInitialPanels::CheckVipReward);
    UIBonification::OnCloseBonificationPopUp.Remove(this, &ShowInitialPanels::OnBonificationPopUpClosed);
}

void ShowInitialPanels::ShowInitialPanel()
{
    showLogs = false;
    // The carrier's presence alone picks the path; its fields are read later, so the reference is
    // kept until DestroyCarrier.
    showCar = engine().FindObjectOfType<UIShowVehicleToUnlock>();
    if (showCar) ShowGarageCar();
    else InitMainMenu();
}

void ShowInitialPanels::InitMainMenu()
{
    Analytics_MainMenuInitialized.Raise();
    // Shows the saved choice straight away, so the garage has a car while SetSelectedCarDelayed
    // waits; that routine may replace it.
    if (PlayerInfo* profile = Profile()) SetSelectedCar(profile->GetPlayerSelectedCar(), false);
    StartRoutine(SetSelectedCarDelayed());
    // Set before CheckVipReward, which turns back while this names the garage.
    firstScreen_type = kMainMenuScreen;
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ShowScreen(kMainMenuScreen);
    CheckVipReward();
    const bool firstOrUpdate = TimeDataInfo::firstSession || TimeDataInfo::upgradingSession();
    if (UIGameMode::IsMultiplayerOffered() && firstOrUpdate && !newContentShowed) {
        // The flag is static, so loading the garage scene again in the same run does not bring the
        // popup back.
        newContentShowed = true;
        if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ShowPopUp<UINewContentPopUp>();
    }
}

// The default starting car is taken back only when the remote configuration starts players on another car and
// the default one was owned by its unlock conditions alone: a car bought or granted stays the player's.
Routine ShowInitialPanels::SetSelectedCarDelayed()
{
    RemoteConfig* config = RemoteConfig::instance();
    // CarID::none stands for a missing configuration, remote here and local on the next line.
    const CarID remoteFirst = config && config->inGameData ? config->inGameData->abtest_garage_config.GetFirstCar() : CarID::none;
    const CarID localFirst = config && config->localData ? config->localData->abtest_garage_config.GetFirstCar() : CarID::none;
    CarInfo* defaultCar = CarOf(localFirst);
    if (localFirst != remoteFirst && defaultCar && defaultCar->carPersistentData &&
        !defaultCar->CheckUnlockingCondition(true) &&
        defaultCar->carPersistentData->unlockReason == CarInfo_DAO::UnlockReason::conditions_completed) {
        // Done before the wait, so that the ownership test a second later can already see it. A
        // player whose selected car was this default then moves to remoteFirst.
        defaultCar->carPersistentData->SetOwned(false);
    }
    co_await WaitForSeconds{1.0f};
    // Looked up after the wait instead of being held across it, since the profile could be gone by
    // then.
    PlayerInfo* profile = Profile();
    if (!profile || !profile->playerPersistentData) co_return;
    CarID car = profile->GetPlayerSelectedCar();
    const CarInfo* selected = CarOf(car);
    if (!selected || !selected->IsOwned()) car = remoteFirst;
    profile->playerPersistentData->SetSelectedCar(car);
    // Forced, because the car is often the one InitMainMenu already showed, and an unforced call
    // would then do nothing.
    SetSelectedCar(car, true);
}

// Expects a carrier, which ShowInitialPanel has just tested. goToCustomize leads to the workshop
// route by way of an ad, anything else straight to the garage.
void ShowInitialPanels::ShowGarageCar()
{
    if (ZAVAudioProxy* audio = ZAVAudioProxy::instance()) audio->PlayMusicMenu();
    if (showCar->goToCustomize) Intertitital_v2_OpenWorkshopFromActionPhase();
    else StartRoutine(WaitGarageBreath());
}

// The garage skips its promotional-popup check on this showing.
Routine ShowInitialPanels::WaitGarageBreath()
{
    co_await WaitFrames{2};
    firstScreen_type = kGarageScreen;
    UINavigationManager* navigation = UINavigationManager::instance();
    // Has to be set before the garage is shown below, or the showing would not see it.
    if (UIGarage* garage = navigation ? navigation->GetScreen<UIGarage>() : nullptr) garage->dontShowPopups = true;
    if (showCar) SetSelectedCar(showCar->carID, false);
    ShowGarageOverMainMenu();
    if (GarageCamera* camera = engine().FindObjectOfType<GarageCamera>()) camera->ForceGarage();
    // Last, because the car id above is read from the carrier.
    DestroyCarrier();
}

void ShowInitialPanels::ShowGarageOverMainMenu()
{
    UINavigationManager* navigation = UINavigationManager::instance();
    if (!navigation) return;
    // The list names the screens that Back returns to, here just the main menu.
    navigation->ShowScreenWithPrevious(kGarageScreen, true, {navigation->GetScreen(kMainMenuScreen)});
}

void ShowInitialPanels::Intertitital_v2_OpenWorkshopFromActionPhase()
{
    // The continuation holds a Ref, not a bare pointer: the scene may be gone when the ad ends,
    // and then nothing is started.
    workshopAd.Show(Network_Analytic_Placement::i_v2_customization_actionphase, [self = Ref<ShowInitialPanels>(this)] {
        if (self) self->StartRoutine(self->OpenWorkshopFromActionPhase());
    });
}

Routine ShowInitialPanels::OpenWorkshopFromActionPhase()
{
    co_await WaitFrames{2};
    firstScreen_type = kGarageScreen;
    // A purchased car opens the garage, where it is claimed; any other car opens the workshop. The
    // carrier is tested again because two frames have passed since the ad.
    if (showCar && showCar->isPurchase) ApplyConfiguration();
    else ShowCarNoConfiguration();
    DestroyCarrier();
}

// Back then walks workshop, garage, main menu.
void ShowInitialPanels::ShowCarNoConfiguration()
{
    if (!showCar) return;
    const CarID carID = showCar->carID;
    // The car is selected before WorkshopOn is asked about it. The analytics event is sent last,
    // so a refused workshop or missing navigation is not counted as an entry.
    SetSelectedCar(carID, false);
    if (!GarageHandOffs::WorkshopOn(carID)) {
        Breadcrumb("the hand-off car has no display car; the workshop does not open");
        return;
    }
    UINavigationManager* navigation = UINavigationManager::instance();
    if (!navigation) return;
    navigation->ShowScreenWithPrevious(kWorkshopScreen, true,
                                       {navigation->GetScreen(kMainMenuScreen), navigation->GetScreen(kGarageScreen)});
    ManagerAnalytics::FireCustomizationEnter(carID, "physical_garage");
}

// A car bought elsewhere: marked ready to claim (when the hand-off did not give it already) and shown in the
// garage, which claims it with its celebration.
void ShowInitialPanels::ApplyConfiguration()
{
    const CarID carID = showCar->carID;
    SetSelectedCar(carID, false);
    CarInfo* car = CarOf(carID);
    // hasCar means the hand-off gave the car already, so neither the claim mark nor the unlock
    // event is repeated.
    if (!showCar->hasCar && car && car->carPersistentData) {
        car->carPersistentData->SetReadyToClaim(true, CarInfo_DAO::UnlockReason::store_tle);
        ManagerAnalytics::FireCarUnlocked(carID, CarUnlockedBy_Original::tle_store);
    }
    ShowGarageOverMainMenu();
}

void ShowInitialPanels::DestroyCarrier()
{
    if (UIShowVehicleToUnlock* carrier = showCar.get()) engine().Destroy(carrier->gameObject());
    showCar = nullptr;
}

// The debug offset, which UICheats::AddTimeOffset adds up, counts only while the Daily debug
// module is active. An offset of 24 hours makes the next daily reward due without waiting.
DateTime ShowInitialPanels::GetTimeFromInternet() const
{
    TimeManager* clock = TimeManager::instance();
    DateTime now = clock ? clock->currentDateTime() : DateTime{};
    if (ManagerDebug::IsDebugModuleActived(DebugFeatures::Daily)) now = now + ManagerDebug::DebugOffsetTime;
    return now;
}

// At most once per calendar day of internet time, on the first main-menu visit of that day: the soft currency
// with its popup, then the hard currency, whose popup follows the first one 0.4 s after it closes.
void ShowInitialPanels::CheckVipReward()
{
    InAppsManager::InAppsAreReady.Remove(this, &ShowInitialPanels::CheckVipReward);
    TimeManager* clock = TimeManager::instance();
    InternetTimeUtility* internet = clock ? clock->internetTimeUtiliy.get() : nullptr;
    if (!internet || !internet->HasTimeFromInternet()) return;
    InAppsManager* store = InAppsManager::instance();
    if (!store) return;
    // Comes back through the event once the store is ready. The Remove at the top drops that
    // subscription on the next entry, whichever way it comes.
    if (!store->IsReady()) {
        InAppsManager::InAppsAreReady.Add(this, &ShowInitialPanels::CheckVipReward);
        return;
    }
    // A garage start returns without setting alreadyChecked, so a later call can still grant the
    // reward. Past this point the check is spent for this component, even when nothing is due.
    if (alreadyChecked || firstScreen_type == kGarageScreen) return;
    alreadyChecked = true;
    if (!store->persistentData.lastDateTime) return;
    const DateTime last = store->persistentData.lastDateTime->dateTime;
    const DateTime now = GetTimeFromInternet();
    // The year test covers the turn of the year: from day 365 to day 1 of the next year the day
    // test fails (365 < 1), but the year test passes. Two times on the same day fail both.
    const bool due = last.DayOfYear() < now.DayOfYear() || last.Year() < now.Year();
    if (!due) return;
    const auto* vip = store->GetInappByItemID<IAPSubscription>(StoreItem::vip_subscription);
    PlayerInfo* profile = Profile();
    if (!vip || !profile) {
        // The stored date is untouched here, so the day's reward remains due at the next scene
        // load.
        Breadcrumb("no VIP catalogue entry or no profile; no VIP daily reward");
        return;
    }
    profile->AddCurrency(vip->dailySoftCurrency, PlayerInfo::CurrencyInputSource::iap_subscription_daily);
    UINavigationManager* navigation = UINavigationManager::instance();
    if (auto* popup = navigation ? navigation->ShowPopUp<UIBonification>() : nullptr) {
        popup->SetupIAP(StoreItem::vip_subscription, UIBonification::BonificationTrigger::VIP_daily_Reward);
    }
    // Kept for OnBonificationPopUpClosed, which shows the amount after this call has ended.
    vipDailyHardCurrency = vip->dailyHardCurrency;
    UIBonification::OnCloseBonificationPopUp.Remove(this, &ShowInitialPanels::OnBonificationPopUpClosed);
    UIBonification::OnCloseBonificationPopUp.Add(this, &ShowInitialPanels::OnBonificationPopUpClosed);
    profile->AddHardCurrency(vip->dailyHardCurrency, PlayerInfo::CurrencyInputSource::iap_subscription_daily);
    // The date is stamped after both grants and saved at once, so another load on the same day
    // finds nothing due. It includes any debug offset.
    store->persistentData.lastDateTime->SetDateTime(now);
    store->persistentData.dirty = true;
    store->SavePersistentData();
}

void ShowInitialPanels::OnBonificationPopUpClosed()
{
    // Unsubscribes first, so that closing the hard-currency popup does not show it again. The
    // currency itself was credited in CheckVipReward.
    UIBonification::OnCloseBonificationPopUp.Remove(this, &ShowInitialPanels::OnBonificationPopUpClosed);
    UINavigationManager* navigation = UINavigationManager::instance();
    auto* popup = navigation ? navigation->GetPopUp<UIBonification>() : nullptr;
    if (!popup) return;
    popup->SetupCurrencyDelayed(UIBonification::currencyType::hardCurrency, vipDailyHardCurrency, 1,
                                UIBonification::BonificationTrigger::VIP_daily_Reward, false, 0, nullptr);
}
