/*
 * Relays the on-screen driving controls to the current car and watches the drive for distance
 * milestones and a stuck car. The car input arrives through the driver's NewCarInput event; the
 * relays and most buttons pass through it, while the stuck check reads the car's body and the last
 * pedal values. Pausing is a request that may wait for an interstitial ad: ShowPause marks it in
 * flight, and TriggerPause ends it and opens the screen. Driver and challenge-state listeners last
 * while the component is enabled, the challenge-completed listener from pre-show to pre-hide.
 */
#include "actionphase/hud/UIHUD.h"

#include "actionphase/challenges/ManagerChallengeData.h"
#include "actionphase/challenges/RadarInGameManager.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "frame/analytics/AnalyticsConversor.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/ManagerDebug.h"
#include "monetization/ads/TorvaneAds.h"
#include "monetization/store/UIStore.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_rigidbody.h"
#include "playerdata/CarInfo.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "frame/assetpacks/ManagerMegaskinsLoader.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "ui/animation/ZAV_Fade.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/toasts/AdvancedToastsManager.h"
#include "ui/toasts/UIProgressToast.h"
#include "ui/widgets/CustomMultiToggle.h"
#include "world/lighting/DayNightManager.h"
#include "world/lighting/DayNightManagerHD.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/input/IngamePadController.h"
#include "vehicle/input/InputControllerManager.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "vehicle/physics/RigidbodyPause.h"
#include "vehicle/input/ZAV_SteerControl_Accelerometer.h"
#include "vehicle/input/ZAV_SteerControl_SteeringWheel.h"

namespace {
// Null without a player manager, so callers check it before reading or writing the record.
PlayerInfo_DAO* PlayerRecord()
{
    const ManagerPlayerData* playerData = ManagerPlayerData::instance();
    return playerData ? playerData->profilePlayerInfo->playerPersistentData : nullptr;
}

using Ads = Refactor::TorvaneAds;
using AdType = AdOrchestrator::AdType;
using AdUnit = InterstitialController::InterstitialAdUnit;
}  // namespace

ZAV_CarInput* UIHUD::carInput() const
{
    return _carInput.get();
}

void UIHUD::Awake()
{
    NavScreen::Awake();
    if (GameObject* flip = upSideDownButtonDEBUG.get()) {
        flip->SetActive(ManagerDebug::IsDebugModuleActived(DebugFeatures::DebugFlipCarFTUE));
    }
}

namespace {
constexpr std::uint64_t kArrowGameStateListener = 1;
}

// Challenge states are heard while the HUD is active, so a HUD hidden and shown again still follows the run.
void UIHUD::OnEnable()
{
    // Each Remove before an Add keeps a repeated enable from registering the same listener twice.
    ActionPhaseLogic::NewCarInput.Remove(this, &UIHUD::CarInputChange);
    ActionPhaseLogic::NewCarInput.Add(this, &UIHUD::CarInputChange);
    ChallengeInGameManager::ChallangeStateChanged.Remove(this, &UIHUD::OnChallangeStateChanged);
    ChallengeInGameManager::ChallangeStateChanged.Add(this, &UIHUD::OnChallangeStateChanged);
    // A lambda cannot be found again by its method, so this listener goes by a key made of the HUD
    // and a constant; OnDisable removes it with the same key.
    ActionPhaseLogic::NewGameState.Remove(EventKey::Explicit(static_cast<const Object*>(this), kArrowGameStateListener));
    ActionPhaseLogic::NewGameState.Add(*this, kArrowGameStateListener, [this](ActionPhaseLogic::GameState state) {
        CheckChallengeArrow(state == ActionPhaseLogic::GameState::Paused);
    });
}

void UIHUD::OnChallangeStateChanged(ChallengeID, ChallengeState state)
{
    if (!dynamic_cast<RadarInGameManager*>(ChallengeInGameManager::instance())) return;
    const bool shown = state == ChallengeState::WaitForGas || state == ChallengeState::Playing;
    // The arrow is built at the first state that needs it and then only switched: WaitForGas
    // creates and shows it, Playing keeps that same arrow, another state hides it.
    if (shown && !radarArrowInstance && radarArrow) {
        InstantiateParams params;
        params.parent = arrowPos ? &arrowPos->transform() : nullptr;
        if (GameObject* arrow = engine().Instantiate(*radarArrow, params)) radarArrowInstance = *arrow;
    }
    if (GameObject* arrow = radarArrowInstance.get()) arrow->SetActive(shown);
}

void UIHUD::CheckChallengeArrow(bool paused)
{
    if (GameObject* arrow = radarArrowInstance.get()) arrow->SetActive(!paused);
}

// A request in flight ends here without a screen: the ad listeners go with the HUD.
void UIHUD::OnDisable()
{
    ActionPhaseLogic::NewCarInput.Remove(this, &UIHUD::CarInputChange);
    ChallengeInGameManager::ChallangeStateChanged.Remove(this, &UIHUD::OnChallangeStateChanged);
    ActionPhaseLogic::NewGameState.Remove(EventKey::Explicit(static_cast<const Object*>(this), kArrowGameStateListener));
    IngamePadController::isInHud = false;
    if (isBusyPausing) ListenForPauseAd(false);
    // With the flag down, a late TriggerPause from the ad request's callback gives the taps back
    // but opens no pause screen.
    isBusyPausing = false;
}

void UIHUD::Update()
{
    etLastDistanceCheck += engine().time().deltaTime();
    if (etLastDistanceCheck >= distanceCheckInterval) {
        CheckDistanceMilestones();
        // Subtracting keeps the remainder, so checks do not drift: with an interval of 1 s and
        // 1.02 s counted, 0.02 s goes to the next one. Setting it to zero would lose that part
        // each time.
        etLastDistanceCheck -= distanceCheckInterval;
    }
    CheckStuck();
}

void UIHUD::CarInputChange(ZAV_CarInput* input)
{
    _carInput = input;
    // The cached body belongs to the previous car; emptying it makes PlayerCarBody look up the new
    // one.
    carRigidbodyRef = Ref<Rigidbody>();
    if (CustomMultiToggle* drift = driftButton.get()) drift->ActivateOption(0);
    // True means that the next press turns drift on, which matches option 0 shown on the button.
    driftActived = true;
}

// ---- relays: the value is kept even while no car is attached ----

void UIHUD::Steer_Update(float value)
{
    steerVal = value;
    if (ZAV_CarInput* input = _carInput.get()) input->Steer_Update(value);
}

void UIHUD::Gas_Update(float value)
{
    // Kept for more than the relay: IsPedalHeldStuck reads gasVal and brakeVal to tell whether the
    // player is trying to move.
    gasVal = value;
    if (ZAV_CarInput* input = _carInput.get()) input->Gas_Update(value);
}

void UIHUD::Brake_Update(float value)
{
    brakeVal = value;
    if (ZAV_CarInput* input = _carInput.get()) input->Brake_Update(value);
}

void UIHUD::HandBrake_Update(float value)
{
    // The hand brake is passed on without being kept, so holding it does not count as a held pedal
    // in the stuck check.
    if (ZAV_CarInput* input = _carInput.get()) input->HandBrake_Update(value);
}

// ---- tap targets ----

void UIHUD::SetRaycastTargets(const std::vector<Ref<Image>>& images, bool state)
{
    for (const Ref<Image>& image : images) {
        if (Image* present = image.get()) present->SetRaycastTarget(state);
    }
}

// Like its three siblings below, it changes only whether the images take taps, not whether they
// are visible, and raises its event on every call, even when the state is unchanged or no image is
// wired.
void UIHUD::ToggleForwardInputEnable(bool state)
{
    SetRaycastTargets(throthleButtonsRaycast, state);
    OnForwardInputChange.Raise(state);
}

void UIHUD::ToggleBrakeInputEnable(bool state)
{
    SetRaycastTargets(breakButtonsRaycast, state);
    OnBrakeInputChange.Raise(state);
}

void UIHUD::ToggleHandBrakeInputEnable(bool state)
{
    SetRaycastTargets(HandBreakButtonsRaycast, state);
    OnHandBrakeInputChange.Raise(state);
}

void UIHUD::ToggleSteerInputEnable(bool state)
{
    SetRaycastTargets(directionButtonsRaycast, state);
    OnSteerInputChange.Raise(state);
}

// ---- layout ----

void UIHUD::ConfigureScreen(SetUpCallback callback)
{
    // Runs before the base configures the screen, so the steering control matches the saved choice
    // on each setup.
    CheckControlType();
    if (GameObject* meter = speedometer.get()) meter->SetActive(true);
    NavScreen::ConfigureScreen(std::move(callback));
}

void UIHUD::CheckControlType()
{
    // Without a player record the control type last held stays in use.
    if (const PlayerInfo_DAO* record = PlayerRecord()) controlType = record->controlType();
    const bool wheel = controlType == ControlType::Wheel;
    const bool tilt = controlType == ControlType::Accelerometer;
    if (ZAV_SteerControl_SteeringWheel* control = steerControlSteeringWheel.get()) control->EnableSteerControl(wheel);
    if (ZAV_SteerControl_Accelerometer* control = steerControlAccelerometer.get()) control->EnableSteerControl(tilt);
    // Arrows are the fallback: a control type that is neither wheel nor tilt gets them, so one way
    // to steer is chosen in every case.
    if (GameObject* arrows = steerControlArrows.get()) arrows->SetActive(!wheel && !tilt);
}

void UIHUD::ConfigurePreShow(ScreenCallback callback)
{
    if (ManagerChallengeData* challenges = ManagerChallengeData::instance()) {
        challenges->ChallengeCompleted.Remove(this, &UIHUD::OnChallengeCompleted);
        challenges->ChallengeCompleted.Add(this, &UIHUD::OnChallengeCompleted);
    }
    NavScreen::ConfigurePreShow(std::move(callback));
}

void UIHUD::ConfigurePostShow(ScreenCallback callback)
{
    IngamePadController::isInHud = true;
    if (InputControllerManager* input = InputControllerManager::instance()) input->EnableCursor(false);
    NavScreen::ConfigurePostShow(std::move(callback));
    // The return to the HUD is what asks the driver to end a pause, and it comes only after the
    // base has had its post-show step.
    if (ActionPhaseLogic* driver = ActionPhaseLogic::instance()) driver->ResumePause();
}

void UIHUD::ConfigurePreHide(ScreenCallback callback)
{
    IngamePadController::isInHud = false;
    if (ManagerChallengeData* challenges = ManagerChallengeData::instance()) {
        challenges->ChallengeCompleted.Remove(this, &UIHUD::OnChallengeCompleted);
    }
    NavScreen::ConfigurePreHide(std::move(callback));
}

// A challenge that unlocks a car not yet won by other means shows its progress toast at once.
void UIHUD::OnChallengeCompleted(ChallengeID challengeID)
{
    ManagerCarInfo* catalogue = ManagerCarInfo::instance();
    const CarInfo* car = catalogue ? catalogue->GetCarUnlockedByChallenge(challengeID) : nullptr;
    if (!car) return;
    const bool won = car->IsOwned() || car->IsReadyToClaim();
    // A car already won still gets the toast if its unlock reason is conditions_completed. Won for
    // another reason, or without a saved record, it gets none.
    const bool byConditions = car->carPersistentData &&
                              car->carPersistentData->unlockReason == CarInfo_DAO::UnlockReason::conditions_completed;
    if (won && !byConditions) return;
    AdvancedToastsManager* toasts = AdvancedToastsManager::instance();
    if (!toasts) return;
    toasts->ShowToastOnTop(std::make_shared<UIProgressToast::ProgressToastData>(
        car->carID, UIProgressToast::MilestoneType::Challenge, -1.0f));
}

// ---- per-frame watch ----

// Only the first milestone strictly between the last check and now toasts; short distances add up over checks.
void UIHUD::CheckDistanceMilestones()
{
    const PlayerInfo_DAO* record = PlayerRecord();
    ManagerCarInfo* catalogue = ManagerCarInfo::instance();
    if (!record || !catalogue) return;
    const float meters = record->totalMetersDriven();
    // The first check takes the saved total as its start, so milestones passed before this HUD
    // existed are not shown again. The difference is then 0 and the next line returns.
    if (_lastDistance == 0.0f) _lastDistance = meters;
    // Returning here leaves _lastDistance alone: steps of 0.6 m give 0.6, then 1.2, and the second
    // check goes on.
    if (meters - _lastDistance <= 1.0f) return;
    for (const ManagerCarInfo::DistanceMilestone& milestone : catalogue->distanceMilestonesList) {
        const auto at = static_cast<float>(milestone.meters);
        // Going from 990 to 1010 m, a milestone at 1000 m lies inside and is announced; one at 985
        // m is already behind.
        if (!(_lastDistance < at && at < meters)) continue;
        if (UIActionPhaseLogic* door = UIActionPhaseLogic::instance()) {
            door->ShowProgressToast(std::make_shared<UIProgressToast::ProgressToastData>(
                                        milestone.carID, UIProgressToast::MilestoneType::Distance, milestone.percentage),
                                    &transform());
        }
        if (milestone.percentage >= kMegaskinFetchPercentage) FetchMegaskins(milestone.carID);
        // One toast per check, and list order decides which: from 990 to 2010 m with milestones at
        // 1000 and 2000 in that order, only the first shows, since _lastDistance then moves past
        // both.
        break;
    }
    _lastDistance = meters;
}

// A car nearly won by distance gets its megaskin pack downloading in the background.
void UIHUD::FetchMegaskins(CarID carID)
{
    ManagerMegaskinsLoader* loader = ManagerMegaskinsLoader::instance();
    if (!loader) return;
    loader->LoadMegaskinBundle(PrefabLibraryManager::CarLibrary().GetCarMegaskinsBundleName(carID), false);
}

// Runs every frame and compares two start times with the clock: startUpsideDown for a car lying
// over, startInput for a pedal held without movement. A car held by the game pushes both forward;
// a standing car is tested against them.
void UIHUD::CheckStuck()
{
    Rigidbody* body = PlayerCarBody();
    const double now = engine().time().time();
    if (body && IsHeldByGame(*body)) {
        // Both clocks follow the present during a hold, so the full waiting time starts again once
        // the car is released.
        startInput = startUpsideDown = now;
        return;
    }
    // The speed is compared squared, which spares a root, so MOTION_TRIGGER is a squared speed
    // too: a trigger of 0.25 would mean 0.5 units per second.
    const bool standing = body && body->velocity().sqrMagnitude() < MOTION_TRIGGER;
    if (!standing) {
        // Movement, or having no car, ends the help: the clocks restart and the button goes back
        // to rest.
        if (canShowRespawnButton) RestartByClickedSpawn(false);
        return;
    }
    const bool stuck = IsUpsideDownStuck(body, now) || IsPedalHeldStuck(now);
    if (!stuck) return;
    // Raised on every frame the car stays stuck, not once per incident, so listeners must bear
    // repeats. The button animation below filters them itself.
    CarStuck.Raise();
    if (canShowRespawnButton) ChangeSpawnButtonAnim(true);
}

Rigidbody* UIHUD::PlayerCarBody()
{
    // The component lookup is done once and kept until CarInputChange empties the reference; with
    // no car yet, it is tried again on the next call.
    if (!carRigidbodyRef) {
        const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
        GameObject* car = driver ? driver->PlayerCar.get() : nullptr;
        if (car) carRigidbodyRef = car->GetComponent<Rigidbody>();
    }
    return carRigidbodyRef.get();
}

// A car the game holds still is not stuck: frozen while a map sector loads under it, parked with its controls
// off for a cinematic.
bool UIHUD::IsHeldByGame(const Rigidbody& body)
{
    const auto* freeze = body.GetComponent<Tarmic::RigidbodyPause>();
    if (freeze && freeze->pause) return true;
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    // The driver's own current input is asked here, not the HUD's copy. No input at all counts as
    // not held.
    const ZAV_CarInput* input = driver ? driver->currentCarInput.get() : nullptr;
    return input && !input->isActive;
}

bool UIHUD::IsUpsideDownStuck(Rigidbody* body, double now)
{
    // The dot product of two unit vectors is the cosine of the tilt: 1 upright, 0 on the side, -1
    // on the roof. The body must not be null, which the standing test in CheckStuck ensures.
    const float up = Vector3::Dot(body->transform().up(), Vector3::up());
    // The clock is pushed forward while the car is upright enough, so the difference below
    // measures unbroken time turned over.
    if (up >= ANGLE_TRIGGER) startUpsideDown = now;
    return up < ANGLE_TRIGGER && now - startUpsideDown > upSideDownStartHelpAnimation;
}

bool UIHUD::IsPedalHeldStuck(double now)
{
    // Squares keep opposite signs from cancelling: 0.5 and -0.5 sum to 0, but their squares sum to
    // 0.5 and count as input. With both pedals released the clock restarts.
    if (brakeVal * brakeVal + gasVal * gasVal == 0.0f) {
        startInput = now;
        return false;
    }
    return now - startInput > upSideDownStartHelpAnimation;
}

void UIHUD::ChangeSpawnButtonAnim(bool animate)
{
    // A stuck car asks for the animation every frame; without this test the sequence would be
    // completed and restarted each time.
    if (animate == lastAnimSpawn) return;
    lastAnimSpawn = animate;
    SetSpawnButtonAnim(animate);
}

void UIHUD::SetSpawnButtonAnim(bool animate)
{
    if (ZavSequence* animation = spawnAnimation.get()) {
        // A sequence still under way is brought to its end first, so that the new play does not
        // start from a half-finished pose.
        animation->ForceCompletion();
        animation->PlaySequence();
    }
    if (GameObject* rest = spawnStaticButton.get()) rest->SetActive(!animate);
    if (GameObject* calling = spawnAnimatedButton.get()) calling->SetActive(animate);
}

void UIHUD::RestartByClickedSpawn(bool)
{
    // The clocks restart on every call, even when the button is already at rest, so a respawn or a
    // moving car always earns the full wait again.
    startUpsideDown = startInput = engine().time().time();
    if (!lastAnimSpawn) return;
    lastAnimSpawn = false;
    SetSpawnButtonAnim(false);
}

// ---- element groups ----

void UIHUD::SetGroup(CanvasGroup* group, bool shown, bool changeOpacity)
{
    if (!group) return;
    // ToggleElements changes opacity together with input; ToggleHUDInput passes false, so the HUD
    // stays as visible as it was while its taps go on or off.
    if (changeOpacity) group->SetAlpha(shown ? 1.0f : 0.0f);
    group->SetInteractable(shown);
    group->SetBlocksRaycasts(shown);
}

void UIHUD::ToggleElements(bool state)
{
    SetGroup(staticGroup.get(), state, true);
    SetGroup(dynamicGroup.get(), state, true);
}

void UIHUD::ToggleHUDInput(bool state)
{
    SetGroup(staticGroup.get(), state, false);
    SetGroup(dynamicGroup.get(), state, false);
}

void UIHUD::ShowOnlyControlls()
{
    for (const Ref<GameObject>& element : UIElements) {
        if (GameObject* present = element.get()) present->SetActive(false);
    }
    // Controls are switched on last, so an object present in both lists ends up visible.
    for (const Ref<GameObject>& control : ControllsElements) {
        if (GameObject* present = control.get()) present->SetActive(true);
    }
}

void UIHUD::UnShowAll()
{
    for (const auto* list : {&UIElements, &ControllsElements}) {
        for (const Ref<GameObject>& element : *list) {
            if (GameObject* present = element.get()) present->SetActive(false);
        }
    }
}

// ---- buttons ----

void UIHUD::GoToPause()
{
    // Taps go off so that nothing else is pressed while the request runs; a refusal in ShowPause
    // or the end in TriggerPause turns them on again.
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ToggleUserInput(false);
    ZAV_Fade::Start(Color(0.0f, 0.0f, 0.0f, 0.0f), 0.0f);
    ShowPause();
}

// A refused request gives the taps back unless the request in flight will; the driver's own refusals (paused,
// slow motion) are checked here so that no screen opens on a session that stays unpaused.
void UIHUD::ShowPause()
{
    if (isBusyPausing) return;
    if (!canShowPause || DriverRefusesPause()) {
        if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ToggleUserInput(true);
        return;
    }
    // Must be set before TriggerPause can run: that method opens a screen only for a request
    // marked in flight. Without ads it is called directly below.
    isBusyPausing = true;
    Ads* ads = Ads::instance();
    if (!ads) {
        TriggerPause();
        return;
    }
    // Listeners go in before the request, so an answer that comes at once is not missed. The
    // listeners and the callback all lead to TriggerPause; the first to arrive clears the flag,
    // and later ones open no second screen.
    ListenForPauseAd(true);
    ads->ShowInterstitial(AdUnit::Common, Network_Analytic_Placement::i_pause, [this] { TriggerPause(); });
}

bool UIHUD::DriverRefusesPause() const
{
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    // No driver means nobody to refuse, and TriggerPause likewise treats that case as free
    // driving.
    if (!driver) return false;
    return driver->gameState == ActionPhaseLogic::GameState::Paused ||
           driver->bulletTimeState != ActionPhaseLogic::BulletTimeState::End;
}

void UIHUD::ListenForPauseAd(bool listen)
{
    Ads* ads = Ads::instance();
    if (!ads) return;
    // Removal comes first for both values of listen, so a repeated request still leaves one
    // listener of each kind.
    ads->RemoveSpecificListener_OnAdClosed(AdType::interstitial, AdUnit::Common, this, &UIHUD::TriggerPause, false);
    ads->RemoveSpecificListener_OnAdFailedToShow(AdType::interstitial, AdUnit::Common, this, &UIHUD::OnPauseAdFailed,
                                                 false);
    if (!listen) return;
    ads->SetSpecificListener_OnAdClosed(AdType::interstitial, AdUnit::Common, this, &UIHUD::TriggerPause, false);
    ads->SetSpecificListener_OnAdFailedToShow(AdType::interstitial, AdUnit::Common, this, &UIHUD::OnPauseAdFailed,
                                              false);
}

// An ad that cannot be shown must not cost the player the pause, so failure takes the same path as
// closing.
void UIHUD::OnPauseAdFailed(const AdError&)
{
    TriggerPause();
}

void UIHUD::TriggerPause()
{
    ListenForPauseAd(false);
    // The flag is copied before it is cleared: the copy decides whether a screen opens, and the
    // cleared flag lets a later pause request start.
    const bool inFlight = isBusyPausing;
    isBusyPausing = false;
    UINavigationManager* navigation = UINavigationManager::instance();
    if (navigation) navigation->ToggleUserInput(true);
    // The driver is asked again because its state may have changed while the ad was up. Taps are
    // already back by now, so leaving here does not lock the interface.
    if (!inFlight || !navigation || DriverRefusesPause()) return;
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    // PlayMode opens the ordinary pause screen; any other state that gets this far counts as a
    // challenge, both for the analytics name and for the screen.
    const bool freeDriving = !driver || driver->gameState == ActionPhaseLogic::GameState::PlayMode;
    ManagerAnalytics::Analytic_MainPause_Access.Raise(freeDriving ? "action_phase" : "challenge");
    navigation->ShowScreen(freeDriving ? kPauseScreen : kPauseChallengeScreen);
}

void UIHUD::GoToStore()
{
    UINavigationManager* navigation = UINavigationManager::instance();
    UIStore* store = navigation ? navigation->ShowScreen<UIStore>() : nullptr;
    if (!store) return;
    store->ScrollRepositionByTab(UIStore::ShopTabTypes::free, true, UIStore::Placement::hud_action_phase);
    store->SetPlacement(UIStore::Placement::hud_action_phase);
}

void UIHUD::DebugChangeDayNight()
{
    if (!ManagerDebug::IsDebugModuleActived(DebugFeatures::DebugFlipCarFTUE)) return;
    DayNightManager::NextState();
    DayNightManagerHD::NextState();
}

void UIHUD::DEBUG_PUT_CAR_UPSIDEDOWN()
{
    if (!ManagerDebug::IsDebugModuleActived(DebugFeatures::DebugFlipCarFTUE)) return;
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    GameObject* car = driver ? driver->PlayerCar.get() : nullptr;
    if (!car) return;
    // The stuck clocks restart, so the wait for help is counted from this flip.
    RestartByClickedSpawn(false);
    Transform& pose = car->transform();
    // Lifted 3 units before turning, so the roof has room above the ground.
    pose.SetPosition(pose.position() + Vector3::up() * 3.0f);
    // The nose keeps its heading while the car's up axis turns downwards, which brings the dot
    // product in IsUpsideDownStuck to about -1 on a level car.
    pose.SetRotation(Quaternion::LookRotation(pose.forward(), Vector3::down()));
}

void UIHUD::ResetClick()
{
    // The button goes to rest even when no car input is attached to respawn.
    RestartByClickedSpawn(true);
    if (ZAV_CarInput* input = _carInput.get()) input->RespawnBehaviour();
}

void UIHUD::RepairClick()
{
    ZAV_CarInput* input = _carInput.get();
    if (!input) return;
    Analytics_Repair_Button_Pressed.Raise();
    input->RepairBehaviour();
}

void UIHUD::ChangeCameraClick()
{
    ZAV_CarInput* input = _carInput.get();
    if (!input) return;
    input->ChangeCamera();
    // The view is read after ChangeCamera; read earlier, it would record the one being left.
    if (PlayerInfo_DAO* record = PlayerRecord())
        record->SetCameraUse(AnalyticsConversor::GetCameraUseFromCameraView(CarStatus_ActionPhase::currentView));
    Analytics_Camera_Changed.Raise();
}

// Drift on shows option 1 and plays the assist animation; off shows option 0.
void UIHUD::ToggleDrift()
{
    ZAV_CarInput* input = _carInput.get();
    if (!input) return;
    // Taken before the flip, since driftActived tells what the next press does: the first press
    // finds true, shows option 1 and plays the animation; the second finds false, shows option 0
    // and pauses it.
    const bool turningOn = driftActived;
    driftActived = !driftActived;
    if (CustomMultiToggle* drift = driftButton.get()) drift->ActivateOption(turningOn ? 1 : 0);
    if (ZavSequence* assist = assistTween.get()) {
        if (turningOn) assist->PlaySequence();
        else assist->PauseSequence();
    }
    input->ToggleDrift();
    Analytics_Drift_Button_Pressed.Raise();
}

void UIHUD::LightClick()
{
    ZAV_CarInput* input = _carInput.get();
    CustomMultiToggle* lights = lightsButton.get();
    // The count of zero is refused here because the next line divides by it.
    if (!input || !lights || lights->OptionCount() == 0) return;
    // Steps through the options and wraps: with three of them, 0 goes to 1, 1 to 2 and 2 back to
    // 0.
    const int next = (static_cast<int>(selectedCarLightMode) + 1) % lights->OptionCount();
    selectedCarLightMode = static_cast<CarLightsMode>(next);
    lights->ActivateOption(next);
    input->SetCarLightsMode(selectedCarLightMode);
}

// Shows a mode without sending it to the car. The mode is also remembered, so the next LightClick
// steps on from it: after mode 1, a press selects 2 if there are three options.
void UIHUD::SetLightUI(CarLightsMode mode)
{
    selectedCarLightMode = mode;
    if (CustomMultiToggle* lights = lightsButton.get()) lights->ActivateOption(static_cast<int>(mode));
}
