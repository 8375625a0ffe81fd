/*
 * Ties the driving HUD to the navigation's show and hide steps: the countdown listeners go on
 * before it shows and come off before it hides, and driving resumes once it is shown. A pause
 * press runs from GoToPause through ShowPause to the ad, and the ad's outcomes meet in
 * TriggerPause, where isBusyPausing lets one request open one screen. The car buttons act on the
 * current car input, the vehicle controller or the owned networked car. Update moves the room-code
 * banner along a single timer, roomCodeSeq.
 */
#include "multiplayer/ui/UI_PanelHUD.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "frame/GameHost.h"
#include "frame/analytics/AnalyticsConversor.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "monetization/ads/TorvaneAds.h"
#include "multiplayer/car/NetVehicleController.h"
#include "multiplayer/match/MultiplayerSettings.h"
#include "multiplayer/match/NetServerInfo.h"
#include "multiplayer/ui/UI_MultiPause.h"
#include "platform/canvas.h"
#include "platform/clipboard.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/share.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "ui/animation/ZAV_Fade.h"
#include "ui/animation/ZavSequence.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/toasts/AdvancedToastsManager.h"
#include "ui/widgets/CustomMultiToggle.h"
#include "ui/widgets/UIMiniTipBoxController.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/input/IngamePadController.h"
#include "vehicle/input/InputControllerManager.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"

namespace {
using Ads = Refactor::TorvaneAds;
using AdType = AdOrchestrator::AdType;
using AdUnit = InterstitialController::InterstitialAdUnit;
using Countdown = AdRules::CountdownId;

// Gives null while there is no player data manager, so callers check the result.
PlayerInfo_DAO* UI_PanelHUDPlayerRecord()
{
    const ManagerPlayerData* playerData = ManagerPlayerData::instance();
    return playerData ? playerData->profilePlayerInfo->playerPersistentData : nullptr;
}

// Looked up at every press and not kept, so the buttons follow a change of the current car input.
ZAV_CarInput* UI_PanelHUDCarInput()
{
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    return driver ? driver->currentCarInput.get() : nullptr;
}

std::string UI_PanelHUDServerCode()
{
    return NetServerInfo::instance ? NetServerInfo::instance->serverCode : std::string();
}

// Both curves run from 0 to 1; halfway, the first gives 0.25 and the second 0.75.
float UI_PanelHUDEaseInQuad(float t) { return t * t; }
float UI_PanelHUDEaseOutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
}  // namespace

void UI_PanelHUD::Awake()
{
    NavScreen::Awake();
    instance = this;
}

void UI_PanelHUD::OnDisable()
{
    IngamePadController::isInHud = false;
    // A request still in flight is dropped here. If the ad's own callback comes later,
    // TriggerPause finds the flag false and opens no screen.
    if (isBusyPausing) ListenForPauseAd(false);
    isBusyPausing = false;
}

void UI_PanelHUD::OnDestroy()
{
    ListenForCountdown(false);
    // Cleared only if it still points here, so destroying an old HUD does not wipe the
    // registration of a newer one.
    if (instance.get() == this) instance = nullptr;
    NavScreen::OnDestroy();
}

void UI_PanelHUD::Update()
{
    StepRoomCodeBanner(engine().time().deltaTime());
}

// ---- showing and hiding ----

void UI_PanelHUD::ConfigurePreShow(ScreenCallback callback)
{
    if (InputControllerManager* input = InputControllerManager::instance()) input->EnableCursor(false);
    ListenForCountdown(true);
    if (UIMiniTipBoxController* tips = UIMiniTipBoxController::instance()) tips->HideInmediatly();
    // The panel is chosen again at every show, so a control type saved in the meantime takes
    // effect.
    SetUpControllType();
    NavScreen::ConfigurePreShow(std::move(callback));
}

void UI_PanelHUD::ConfigurePostShow(ScreenCallback callback)
{
    NavScreen::ConfigurePostShow(std::move(callback));
    if (ActionPhaseLogic* driver = ActionPhaseLogic::instance()) driver->ResumePause();
    // Both ConfigurePreHide and OnDisable clear this flag, so it does not stay set when the HUD is
    // disabled without a hide step.
    IngamePadController::isInHud = true;
}

void UI_PanelHUD::ConfigurePreHide(ScreenCallback callback)
{
    ListenForCountdown(false);
    IngamePadController::isInHud = false;
    NavScreen::ConfigurePreHide(std::move(callback));
}

void UI_PanelHUD::SetUpControllType()
{
    // All panels go off first, so at most one is on afterwards, whatever was shown before.
    for (const Ref<GameObject>& panel : {WheelControlType, AccelerometerControlType, ButtonsType}) {
        if (GameObject* present = panel.get()) present->SetActive(false);
    }
    const PlayerInfo_DAO* record = UI_PanelHUDPlayerRecord();
    // Without a player record the buttons panel is the one shown.
    const ControlType type = record ? record->controlType() : ControlType::Default_buttons;
    GameObject* shown = nullptr;
    switch (type) {
        case ControlType::Wheel: shown = WheelControlType.get(); break;
        case ControlType::Accelerometer: shown = AccelerometerControlType.get(); break;
        case ControlType::Buttons:
        case ControlType::Default_buttons: shown = ButtonsType.get(); break;
    }
    if (shown) shown->SetActive(true);
}

// ---- the countdown toast before an interstitial ----

void UI_PanelHUD::ListenForCountdown(bool listen)
{
    Ads* ads = Ads::instance();
    if (!ads) return;
    // Removing before adding makes repeated calls harmless: listening twice still leaves one
    // registration of each kind.
    ads->RemoveSpecificListener_OnAdLoaded(AdType::interstitial, AdUnit::Countdown, this, &UI_PanelHUD::OnInterstitialLoad,
                                           false);
    ads->RemoveTimerListener(Countdown::ActionPhaseCountdown, EventKey::Explicit(this));
    if (!listen) return;
    ads->SetSpecificListener_OnAdLoaded(AdType::interstitial, AdUnit::Countdown, this, &UI_PanelHUD::OnInterstitialLoad,
                                        false);
    // The listener is a lambda, so a key made from this object identifies it for the removal
    // above.
    ads->SetTimerListener(Countdown::ActionPhaseCountdown, EventKey::Explicit(this),
                          [this] { OnActionPhaseThrow321(); });
}

void UI_PanelHUD::OnActionPhaseThrow321()
{
    // The timer's event runs the same test as a loaded ad, so an ad that loaded while the timer
    // was still running gets its toast now.
    OnInterstitialLoad();
}

void UI_PanelHUD::OnInterstitialLoad()
{
    const Ads* ads = Ads::instance();
    if (!ads || ads->AreAdsRemoved()) return;
    // Both timers must be over; if either still runs, this event passes without a toast.
    if (!ads->IsTimerOver(Countdown::Interstitials) || !ads->IsTimerOver(Countdown::ActionPhaseCountdown)) return;
    if (AdvancedToastsManager* toasts = AdvancedToastsManager::instance()) toasts->Show321();
}

// ---- pause ----

void UI_PanelHUD::GoToPause()
{
    // TriggerPause switches input back on when the request ends.
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ToggleUserInput(false);
    ZAV_Fade::Start(Color(0.0f, 0.0f, 0.0f, 0.0f), 0.0f);
    ShowPause();
}

void UI_PanelHUD::ShowPause()
{
    if (isBusyPausing) return;
    // Set before any path to TriggerPause, which may be called at once, as in the branch without
    // ads; with the flag still false it would open nothing.
    isBusyPausing = true;
    Ads* ads = Ads::instance();
    if (!ads) {
        TriggerPause();
        return;
    }
    // The listeners go on before the ad is asked for, so an outcome reported during that call is
    // not missed.
    ListenForPauseAd(true);
    ads->ShowInterstitial(AdUnit::Common, Network_Analytic_Placement::i_pause, [this] { TriggerPause(); });
}

void UI_PanelHUD::ListenForPauseAd(bool listen)
{
    Ads* ads = Ads::instance();
    if (!ads) return;
    // Same pattern as the countdown: old registrations come off first, and a call with false ends
    // after that.
    ads->RemoveSpecificListener_OnAdClosed(AdType::interstitial, AdUnit::Common, this, &UI_PanelHUD::TriggerPause, false);
    ads->RemoveSpecificListener_OnAdFailedToShow(AdType::interstitial, AdUnit::Common, this,
                                                 &UI_PanelHUD::OnPauseAdFailed, false);
    if (!listen) return;
    ads->SetSpecificListener_OnAdClosed(AdType::interstitial, AdUnit::Common, this, &UI_PanelHUD::TriggerPause, false);
    ads->SetSpecificListener_OnAdFailedToShow(AdType::interstitial, AdUnit::Common, this,
                                              &UI_PanelHUD::OnPauseAdFailed, false);
}

// An ad that fails to show leads to the pause screen just as a closed one does; the error's
// details are not used.
void UI_PanelHUD::OnPauseAdFailed(const AdError&)
{
    TriggerPause();
}

// The flag is cleared on every path, the paused one included, so the next request is heard.
void UI_PanelHUD::TriggerPause()
{
    ListenForPauseAd(false);
    // Read before it is cleared: the first outcome sees true and goes on, while a later one for
    // the same request sees false and stops after switching input on.
    const bool inFlight = isBusyPausing;
    isBusyPausing = false;
    UINavigationManager* navigation = UINavigationManager::instance();
    if (navigation) navigation->ToggleUserInput(true);
    if (!inFlight || !navigation) return;
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    if (driver && driver->gameState == ActionPhaseLogic::GameState::Paused) return;
    navigation->ShowScreen<UI_MultiPause>();
    ManagerAnalytics::Analytic_MainPause_Access.Raise(kPauseAnalyticsPlacement);
}

// ---- car buttons ----

void UI_PanelHUD::RepairButtonPressed()
{
    if (ZAV_CarInput* input = UI_PanelHUDCarInput()) input->RepairBehaviour();
}

void UI_PanelHUD::LightButtonPressed()
{
    CustomMultiToggle* lights = lightsButton.get();
    // Three modes are assumed when no toggle is set.
    const int options = lights ? lights->OptionCount() : 3;
    // A toggle without options must stop here, since the remainder by zero below is undefined.
    if (options == 0) return;
    // Steps to the next mode and wraps at the end: with three options, mode 2 gives (2 + 1) % 3 =
    // 0. The mode's number is also the toggle's option index.
    selectedCarLightMode = static_cast<CarLightsMode>((static_cast<int>(selectedCarLightMode) + 1) % options);
    if (lights) lights->ActivateOption(static_cast<int>(selectedCarLightMode));
    if (ZAV_CarInput* input = UI_PanelHUDCarInput()) input->SetCarLightsMode(selectedCarLightMode);
}

void UI_PanelHUD::CamButtonPressed()
{
    ZAV_CarInput* input = UI_PanelHUDCarInput();
    // Without a car input the press changes no camera and records no use.
    if (!input) return;
    input->ChangeCamera();
    // Recorded after the change, from the view that is current by then.
    if (PlayerInfo_DAO* record = UI_PanelHUDPlayerRecord())
        record->SetCameraUse(AnalyticsConversor::GetCameraUseFromCameraView(CarStatus_ActionPhase::currentView));
}

void UI_PanelHUD::RespawnButtonPressed()
{
    if (NetVehicleController* owner = NetVehicleController::ownerNetVehicleController.get()) owner->DoRespawn();
}

void UI_PanelHUD::TCButtonPressed()
{
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    // For any other kind of controller the cast gives null and the press does nothing.
    auto* custom = driver ? dynamic_cast<Tarmic::ZAV_VehicleControllerCustom*>(driver->currentVehicleController.get())
                          : nullptr;
    if (!custom) return;
    custom->Set_TractionControl(!custom->tractionControl);
    // The toggle and the tween read the value back from the controller after the set, so they show
    // what it now holds.
    if (CustomMultiToggle* drift = driftButton.get()) drift->ActivateOption(custom->tractionControl ? 0 : 1);
    ZavSequence* assist = assistTween.get();
    if (!assist) return;
    if (custom->tractionControl) assist->PauseSequence();
    else assist->PlaySequence();
}

// ---- the room-code banner ----

CanvasGroup* UI_PanelHUD::RoomCodeGroup() const
{
    // Null when the banner is not set or its object has no canvas group; callers then skip the
    // fading.
    const RectTransform* banner = roomCode.get();
    return banner ? banner->gameObject().GetComponent<CanvasGroup>() : nullptr;
}

void UI_PanelHUD::ShowRoomCode()
{
    const auto settings = MultiplayerSettings::instance();
    const std::size_t cars = NetVehicleController::netVehicleControllers.size();
    // With a maximum of 8, seven cars give the standard tip and eight the full-room tip. Without
    // settings the room counts as not full.
    const bool full = settings && cars >= settings->maxNumPlayers;
    if (GameObject* tip = fullRoomTip.get()) tip->SetActive(full);
    if (GameObject* tip = standardRoomTip.get()) tip->SetActive(!full);
    RectTransform* banner = roomCode.get();
    if (!banner) return;
    banner->gameObject().SetActive(true);
    // Made transparent at once, so a banner restarted in mid-show does not stay at its old alpha
    // until the next step.
    if (CanvasGroup* group = RoomCodeGroup()) group->SetAlpha(0.0f);
    // Zero starts the timer, or restarts a running one; Update does the rest.
    roomCodeSeq = 0.0f;
}

// Fade in (ease in-quad), hold, fade out (ease out-quad), then the banner hides.
void UI_PanelHUD::StepRoomCodeBanner(float deltaTime)
{
    if (roomCodeSeq < 0.0f) return;
    roomCodeSeq += deltaTime;
    // The fade-out starts at 0.25 + 2.5 = 2.75 s and the sequence ends at 3 s.
    const float fadeOutStart = kBannerFadeSeconds + kBannerHoldSeconds;
    CanvasGroup* group = RoomCodeGroup();
    // The end is handled before the check for a canvas group, so a banner without one still hides
    // on time.
    if (roomCodeSeq >= fadeOutStart + kBannerFadeSeconds) {
        roomCodeSeq = -1.0f;
        if (group) group->SetAlpha(0.0f);
        if (RectTransform* banner = roomCode.get()) banner->gameObject().SetActive(false);
        return;
    }
    if (!group) return;
    // At 0.125 s the fade-in is half done and alpha is 0.25; at 2.875 s the fade-out is half done
    // and alpha is 1 - 0.75 = 0.25.
    if (roomCodeSeq < kBannerFadeSeconds) group->SetAlpha(UI_PanelHUDEaseInQuad(roomCodeSeq / kBannerFadeSeconds));
    else if (roomCodeSeq < fadeOutStart) group->SetAlpha(1.0f);
    else group->SetAlpha(1.0f - UI_PanelHUDEaseOutQuad((roomCodeSeq - fadeOutStart) / kBannerFadeSeconds));
}

void UI_PanelHUD::CopyAction()
{
    Clipboard::Of(engine()).SetText(UI_PanelHUDServerCode());
}

void UI_PanelHUD::ShareAction()
{
    // The code is appended directly, since the share text already ends in a space.
    if (ShareSheet* sheet = GameHost::share()) sheet->Share({"", kShareSubject, kShareText + UI_PanelHUDServerCode(), ""});
}
