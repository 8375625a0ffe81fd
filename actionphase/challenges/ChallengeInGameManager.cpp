/*
 * Drives a run through its states: TravellingCam, PreChallenge, WaitForGas, Playing, PostChallenge
 * and CarStationary. Start picks a first run or a retry and plays the camera; InitClick hands
 * control to the player, and WaitForGas starts the clock once the car moves. EndChallenge starts
 * the braking routine and the interstitial side by side, and EndChallengeCallback then shows the
 * results. Subclasses supply the rules through the virtual steps, above all FinishChallenge. What
 * a retry needs from the previous attempt is kept in ManagerScenes and ActionPhaseLogic, not in
 * this object.
 */
#include "actionphase/challenges/ChallengeInGameManager.h"

#include <string>

#include "actionphase/challenges/Challenge.h"
#include "actionphase/challenges/ManagerChallengeData.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/driving/UIPauseChallenge.h"
#include "actionphase/driving/ZAV_FindCamera.h"
#include "actionphase/hud/UIActionPhaseChallenge.h"
#include "actionphase/hud/UIChallengeIntro.h"
#include "actionphase/hud/UIHUD.h"
#include "actionphase/hud/UIPostChallenge.h"
#include "actionphase/hud/UIPreChallenge.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/ManagerScenes.h"
#include "monetization/store/ManagerPopups.h"
#include "monetization/ads/TorvaneAds.h"
#include "monetization/store/UIBonification.h"
#include "platform/camera.h"
#include "platform/enum_names.h"
#include "platform/log.h"
#include "platform/physics_rigidbody.h"
#include "platform/timeline.h"
#include "playerdata/CarConfig.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ChallengeInfo_DAO.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "tutorial/guidance/ZAV_ExteriorPaintPGarage_Door.h"
#include "ui/navigation/UINavigationManager.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/input/ZAV_CarInput.h"

using Refactor::TorvaneAds;

namespace {
constexpr float kReturnLift = 0.3f;
constexpr int kAllWheels = 4;
constexpr CarID kChallengeCar = CarID::car_000;   // every run drives the same car, so runs compare

// Gives null for a null input, so callers need to check only the body.
Rigidbody* BodyOf(const ZAV_CarInput* input)
{
    return input ? input->GetComponentInParent<Rigidbody>() : nullptr;
}
}  // namespace

void ChallengeInGameManager::Awake()
{
    ZUNO::SceneSingleton<ChallengeInGameManager>::Awake();
    managerScenes = ManagerScenes::instance();
    actionPhaseLogic = ActionPhaseLogic::instance();
    navigationManager = UINavigationManager::instance();
}

void ChallengeInGameManager::OnEnable()
{
    // Removing before adding keeps a single subscription however often the object is enabled.
    UINavigationManager::PopUpHidden.Remove(this, &ChallengeInGameManager::CheckRewardsHide);
    UINavigationManager::PopUpHidden.Add(this, &ChallengeInGameManager::CheckRewardsHide);
    // canOpen is static and can be called after this manager has gone, so it holds a Ref and tests
    // it. Doors may open when the manager is gone or initChallenge is false.
    const Ref<ChallengeInGameManager> self(this);
    ZAV_ExteriorPaintPGarage_Door::canOpen = [self] { return !self || self->CheckNotInitChallenge(); };
}

void ChallengeInGameManager::OnDisable()
{
    UINavigationManager::PopUpHidden.Remove(this, &ChallengeInGameManager::CheckRewardsHide);
    ZAV_ExteriorPaintPGarage_Door::canOpen = nullptr;
    ActionPhaseLogic::NewCarInput.Remove(this, &ChallengeInGameManager::OnNewCarInput);
    // The key must equal the one used in CameraTravelling, or the handler stays attached to the
    // director.
    if (PlayableDirector* director = playableDirector.get())
        director->stopped.Remove(EventKey::Explicit(this, 1));
    ListenToEndInterstitial(false);
}

void ChallengeInGameManager::Start()
{
    if (TorvaneAds* ads = TorvaneAds::instance()) {
        ads->RemovePlacement(Network_Analytic_Placement::i_in_game_countdown);
        ads->RemovePlacement(Network_Analytic_Placement::i_v2_zone_changed);
    }
    if (UINavigationManager* navigation = navigationManager.get()) navigation->ToggleUserInput(true);
    ManagerChallengeData* catalogue = ManagerChallengeData::instance();
    const ChallengeInfo* entry = catalogue ? catalogue->GetChallengeByID(challengeID) : nullptr;
    if (!entry) {
        engine().log().Error("ChallengeInGameManager : no catalogue entry for " +
                             std::string(EnumName(challengeID).value_or("none")));
        return;
    }
    // Must be set before StartRun, which passes it to SetChallengeMode; EndChallengeCallback also
    // chooses the result popups by it.
    challengeType = entry->challengeType;
    // ResetChallenge leaves ChallengeReset in the stored spawn point before the reload. With
    // another origin, or no spawn point, this is a first run.
    const bool retry = managerScenes && managerScenes->spawnPoint &&
                       managerScenes->spawnPoint->cameFrom == CarSpawnPointType::ChallengeReset;
    if (retry) StartRetry();
    else StartRun();
    // Set before the director plays, because OnPlayableDirectorStopped ends the travelling only in
    // this state.
    challengeState = ChallengeState::TravellingCam;
    CameraTravelling();
    ChallangeStateChanged.Raise(challengeID, ChallengeState::TravellingCam);
}

void ChallengeInGameManager::StartRun()
{
    if (ActionPhaseLogic* driver = actionPhaseLogic.get()) driver->SetChallengeMode(challengeType);
    InstantiateCar();
    if (UINavigationManager* navigation = navigationManager.get()) navigation->ShowPopUp<UIChallengeIntro>();
}

// The car of the last attempt stays: its own drag comes back, it goes to the start and is held once it stands.
void ChallengeInGameManager::StartRetry()
{
    ActionPhaseLogic* driver = actionPhaseLogic.get();
    if (driver) {
        Rigidbody* body = BodyOf(driver->currentCarInput.get());
        // Braking raised the drag and left the earlier value with the driver, which carries it
        // from one attempt to the next. Without this step the car would start the retry still
        // braked.
        if (body && driver->challengeCarDrag) body->SetDrag(*driver->challengeCarDrag);
        if (const GameObject* start = startPoint.get())
            driver->RespawnCar(start->transform().position(), start->transform().rotation());
        StartRoutine(HoldUntilGrounded());
    }
    UINavigationManager* navigation = navigationManager.get();
    if (!navigation) return;
    navigation->CloseLastPopUp();
    navigation->ForceUnstackScreen<UIPauseChallenge>();
    navigation->ShowPopUp<UIPreChallenge>();
}

// Checks once a frame until all four wheels touch the ground, then pauses the car. Pausing sooner
// could hold it in mid-air after the respawn. The car status is fetched anew in each pass, so a
// car that is not there yet just means more waiting, while a missing driver ends the routine.
Routine ChallengeInGameManager::HoldUntilGrounded()
{
    for (;;) {
        const ActionPhaseLogic* driver = actionPhaseLogic.get();
        if (!driver) co_return;
        const CarStatus_ActionPhase* status = driver->currentActionPhaseCarStatus.get();
        if (status && status->GetGroundedWheels() >= kAllWheels) break;
        co_await NextFrame{};
    }
    if (ZAV_CarInput* input = actionPhaseLogic ? actionPhaseLogic->currentCarInput.get() : nullptr)
        input->PauseVehicle(true);
}

void ChallengeInGameManager::InstantiateCar()
{
    ActionPhaseLogic::NewCarInput.Remove(this, &ChallengeInGameManager::OnNewCarInput);
    // Subscribed before the spawn request, so that an announcement made during SpawnSecureCar is
    // not missed.
    ActionPhaseLogic::NewCarInput.Add(this, &ChallengeInGameManager::OnNewCarInput);
    ActionPhaseLogic* driver = actionPhaseLogic.get();
    const GameObject* start = startPoint.get();
    if (!driver) return;
    // Without a start point the car is placed at the manager's own position and rotation.
    const Transform& pose = start ? start->transform() : transform();
    driver->SpawnSecureCar(kChallengeCar, pose.position(), pose.rotation());
}

void ChallengeInGameManager::OnNewCarInput(ZAV_CarInput* carInput)
{
    // Listens for one car only; cars announced later in the run do not come here.
    ActionPhaseLogic::NewCarInput.Remove(this, &ChallengeInGameManager::OnNewCarInput);
    // The car stays without input through the intro and the camera travelling, until
    // DoPreStartChallenge turns it on.
    if (carInput) carInput->isActive = false;
    ConfigureSpawnPoint_ActionPhase();
}

void ChallengeInGameManager::SetGameplayCameraEnabled(bool enabled)
{
    ZAV_FindCamera* cameras = ZAV_FindCamera::instance();
    if (Camera* camera = cameras ? cameras->zavCam.get() : nullptr) camera->SetEnabled(enabled);
}

void ChallengeInGameManager::CameraTravelling()
{
    PlayableDirector* director = playableDirector.get();
    // Without a director there is no travelling: the gameplay camera stays as it is, and the state
    // remains TravellingCam until InitClick.
    if (!director) return;
    director->gameObject().SetActive(true);
    director->Play();
    director->SetRootPlaybackSpeed(timeLineSpeed);
    director->stopped.Remove(EventKey::Explicit(this, 1));
    const Ref<ChallengeInGameManager> self(this);
    director->stopped.Add(EventKey::Explicit(this, 1), [self](PlayableDirector&) {
        if (self) self->OnPlayableDirectorStopped();
    });
    SetGameplayCameraEnabled(false);
}

void ChallengeInGameManager::OnPlayableDirectorStopped()
{
    if (PlayableDirector* director = playableDirector.get()) director->stopped.Remove(EventKey::Explicit(this, 1));
    // When the start button has already ended the travelling, the state has moved on and nothing
    // is left to do.
    if (challengeState == ChallengeState::TravellingCam) DoEndTravelling();
}

void ChallengeInGameManager::DoEndTravelling()
{
    if (challengeState == ChallengeState::PreChallenge) return;
    SetGameplayCameraEnabled(true);
    // Set before Stop below. If stopping raises the stopped event, the handler then finds
    // PreChallenge and does not enter here a second time.
    challengeState = ChallengeState::PreChallenge;
    PlayableDirector* director = playableDirector.get();
    if (!director) return;
    director->Stop();
    director->gameObject().SetActive(false);
}

void ChallengeInGameManager::InitClick()
{
    // The button may be pressed while the camera is still travelling, so that is ended first;
    // after a normal end this call does nothing.
    DoEndTravelling();
    DoPreStartChallenge();
}

void ChallengeInGameManager::DoPreStartChallenge()
{
    ManagerAnalytics::FireStartChallenge(challengeID);
    if (UINavigationManager* navigation = navigationManager.get()) {
        if (UIHUD* hud = navigation->ShowScreen<UIHUD>()) {
            if (UIActionPhaseChallenge* panel = hud->GetComponentInChildren<UIActionPhaseChallenge>(true)) {
                panel->ConfigureChallenge(challengeID);
                panel->Show();
            }
        }
    }
    if (ZAV_CarInput* input = SceneCarInput()) input->isActive = true;
    SetState(ChallengeState::WaitForGas, true);
    PreStartChallenge();
    // Releases the hold that HoldUntilGrounded placed on the car in a retry; on a first run it is
    // called just the same.
    if (ZAV_CarInput* input = actionPhaseLogic ? actionPhaseLogic->currentCarInput.get() : nullptr)
        input->PauseVehicle(false);
    StartRoutine(WaitForGas());
}

ZAV_CarInput* ChallengeInGameManager::SceneCarInput() const
{
    const ActionPhaseLogic* driver = actionPhaseLogic.get();
    return driver ? driver->currentCarInput.get() : nullptr;
}

// Polls the car's speed once a frame and starts the run when it is reached. A missing input or
// body is logged, and a body that disappears ends the loop; in both cases the run still starts, so
// the challenge does not stay in WaitForGas.
Routine ChallengeInGameManager::WaitForGas()
{
    co_await NextFrame{};
    const Ref<ZAV_CarInput> input(SceneCarInput());
    Ref<Rigidbody> body(BodyOf(input.get()));
    if (!input || !body) {
        engine().log().Error("ChallengeInGameManager.WaitForGas : rigidbody or carInput is null");
    } else {
        bool first = true;
        while (body) {
            const Vector3 v = body->velocity();
            // The first sample counts vertical speed, later ones only horizontal speed. Velocity
            // (0.2, 0, 0.3) gives 0.04 + 0.09 = 0.13, which reaches 0.1 and starts the run.
            // Velocity (0, -0.5, 0) gives 0.25 on the first sample but 0 on later ones, so a car
            // settling on its wheels then does not start it.
            const float squared = first ? v.x * v.x + v.y * v.y + v.z * v.z : v.x * v.x + v.z * v.z;
            if (squared >= kStartSquaredSpeed) break;
            first = false;
            co_await NextFrame{};
        }
    }
    // The state changes before StartChallenge, so overrides already see Playing, and listeners are
    // told last, when the chronometer is running.
    challengeState = ChallengeState::Playing;
    StartChallenge();
    ChallangeStateChanged.Raise(challengeID, ChallengeState::Playing);
}

void ChallengeInGameManager::SetState(ChallengeState state, bool raise)
{
    challengeState = state;
    if (raise) ChallangeStateChanged.Raise(challengeID, state);
}

void ChallengeInGameManager::PreStartChallenge()
{
    // From here CheckNotInitChallenge is false, which keeps the garage doors shut until the run
    // ends, is abandoned or the scene changes.
    initChallenge = true;
    if (ManagerScenes* scenes = managerScenes.get()) {
        scenes->onChangeScene.Remove(this, &ChallengeInGameManager::ChangeScene);
        scenes->onChangeScene.Add(this, &ChallengeInGameManager::ChangeScene);
    }
}

void ChallengeInGameManager::StartChallenge()
{
    chronometer.Start();
}

// The base has no rules of its own and reports a run that neither succeeded nor earned currency; a
// subclass overrides this to judge the run.
void ChallengeInGameManager::FinishChallenge(bool& success, bool& _rewardWithCurrency)
{
    success = false;
    _rewardWithCurrency = false;
}

void ChallengeInGameManager::ConfigureSpawnPoint_ActionPhase()
{
    ManagerScenes* scenes = managerScenes.get();
    if (!scenes) return;
    // Builds a fresh point and replaces the stored one whole, so nothing from an earlier spawn
    // point is carried over.
    CarSpawnPoint point;
    const GameObject* start = startPoint.get();
    const Transform& pose = start ? start->transform() : transform();
    point.globalPosition = pose.position();
    point.globalRotation = pose.rotation();
    point.loadMapSector = true;
    point.cameFrom = CarSpawnPointType::Challenge;
    point.mapSector = mapSector;
    scenes->spawnPoint = point;
    scenes->overrideSpawnPoint = true;
}

void ChallengeInGameManager::ConfigureSpawnPoint_ResetChallenge()
{
    ConfigureSpawnPoint_ActionPhase();
}

void ChallengeInGameManager::StoreCarPoseAsReturnPoint(const GameObject* car) const
{
    ManagerScenes* scenes = managerScenes.get();
    // Changes only the pose of a point that already exists; its sector and origin stay as they
    // were.
    if (!car || !scenes || !scenes->spawnPoint) return;
    scenes->spawnPoint->globalPosition = car->transform().position() + Vector3::up() * kReturnLift;
    scenes->spawnPoint->globalRotation = car->transform().rotation();
}

void ChallengeInGameManager::ResetChallenge()
{
    if (UINavigationManager* navigation = navigationManager.get()) navigation->ForceUnstackAllPopups();
    ConfigureSpawnPoint_ResetChallenge();
    // Must follow the configure call, which writes Challenge as the origin. Start recognises a
    // retry by this value.
    if (ManagerScenes* scenes = managerScenes.get(); scenes && scenes->spawnPoint)
        scenes->spawnPoint->cameFrom = CarSpawnPointType::ChallengeReset;
    if (ActionPhaseLogic* driver = actionPhaseLogic.get()) driver->ResetChallenge(mapSector, challengeID);
}

void ChallengeInGameManager::EndChallenge()
{
    if (challengeState == ChallengeState::PostChallenge) return;
    initChallenge = false;
    challengeState = ChallengeState::PostChallenge;
    CarStationary();
    // Runs over many frames beside the ad, so the results do not wait for the car to stop.
    StartRoutine(Braking());
    chronometer.Stop();
    TorvaneAds* ads = TorvaneAds::instance();
    if (!ads) {
        // With no ad service, no report would ever arrive, so the results are shown at once.
        EndChallengeCallback();
        return;
    }
    // The end of the ad can be reported by the closed listener, the failed listener or the
    // callback passed below. All lead to EndChallengeCallback.
    ListenToEndInterstitial(true);
    const Ref<ChallengeInGameManager> self(this);
    ads->ShowInterstitial(InterstitialController::InterstitialAdUnit::Common, Network_Analytic_Placement::i_challenge_end,
                          [self] {
                              if (self) self->EndChallengeCallback();
                          });
}

void ChallengeInGameManager::ListenToEndInterstitial(bool listen)
{
    TorvaneAds* ads = TorvaneAds::instance();
    if (!ads) return;
    using Unit = InterstitialController::InterstitialAdUnit;
    constexpr auto kType = AdOrchestrator::AdType::interstitial;
    // Both listeners are removed first even when listening is requested, so repeated calls do not
    // register them twice.
    ads->RemoveSpecificListener_OnAdClosed(kType, Unit::Common, this, &ChallengeInGameManager::EndChallengeCallback, false);
    ads->RemoveSpecificListener_OnAdFailedToShow(kType, Unit::Common, this,
                                                 &ChallengeInGameManager::EndInterstitialFailed, false);
    if (!listen) return;
    ads->SetSpecificListener_OnAdClosed(kType, Unit::Common, this, &ChallengeInGameManager::EndChallengeCallback, false);
    ads->SetSpecificListener_OnAdFailedToShow(kType, Unit::Common, this, &ChallengeInGameManager::EndInterstitialFailed,
                                              false);
}

void ChallengeInGameManager::EndInterstitialFailed(const AdError&)
{
    EndChallengeCallback();
}

// Runs once per run, whichever of the ad's outcomes reports first.
void ChallengeInGameManager::EndChallengeCallback()
{
    ListenToEndInterstitial(false);
    if (endCallbackDone) return;
    // Set before anything is raised or shown, so a second report arriving during the steps below
    // returns at the check above.
    endCallbackDone = true;
    // Sends whatever state is current: PostChallenge while the car is still braking, or
    // CarStationary if braking has already finished.
    ChallangeStateChanged.Raise(challengeID, challengeState);
    bool success = false;
    bool reward = false;
    FinishChallenge(success, reward);
    // A radar run shows the reward whatever FinishChallenge answered, and its result popup follows
    // from CheckRewardsHide when the reward closes. The other kinds show the result first and the
    // reward only when the run succeeded and pays currency.
    if (challengeType == ChallengeType::radar) {
        ShowRewardPopup();
    } else {
        ShowPostChallenge(success);
        if (success && reward) ShowRewardPopup();
    }
    if (!instanceCompleted) return;
    if (ManagerPopups* popups = ManagerPopups::instance())
        popups->ShowPopupIfNeeded(ABTest_popups::Placements::challenge_ends);
}

void ChallengeInGameManager::ShowPostChallenge(bool success)
{
    UINavigationManager* navigation = navigationManager.get();
    if (!navigation) return;
    if (UIPostChallenge* result = navigation->ShowPopUp<UIPostChallenge>()) result->ConfigurePostChallenge(success);
}

void ChallengeInGameManager::ShowRewardPopup()
{
    UINavigationManager* navigation = navigationManager.get();
    if (!navigation) return;
    // Kept so that CheckRewardsHide can recognise this popup when it closes. Without a definition
    // the popup is still shown, but no amount is set.
    _rewardBonificationPopup = navigation->ShowPopUp<UIBonification>();
    const ChallengeInfo* entry = Entry();
    const Challenge* definition = entry ? entry->challenge.get() : nullptr;
    if (!_rewardBonificationPopup || !definition) return;
    _rewardBonificationPopup->SetupCurrency(UIBonification::currencyType::softCurrency,
                                            definition->soft_currency_reward, 0,
                                            UIBonification::BonificationTrigger::Challenge_Reward, false, 0, nullptr);
}

void ChallengeInGameManager::CheckRewardsHide(NavPopUp* popUp)
{
    const ActionPhaseLogic* driver = actionPhaseLogic.get();
    if (!driver || !navigationManager || !popUp) return;
    if (driver->gameState != ActionPhaseLogic::GameState::ChallengeMode) return;
    // The event reports other popups too, so only the very reward popup opened here leads on to
    // the result.
    if (popUp != static_cast<NavPopUp*>(_rewardBonificationPopup.get())) return;
    ShowPostChallenge(true);
}

Routine ChallengeInGameManager::Braking()
{
    ActionPhaseLogic* driver = actionPhaseLogic.get();
    Ref<Rigidbody> body(BodyOf(SceneCarInput()));
    if (body) {
        // Read before the drag is overwritten. The copy on the driver is the one StartRetry puts
        // back.
        carDragSaved = body->drag();
        if (driver) driver->challengeCarDrag = carDragSaved;
        body->SetDrag(kBrakingStartDrag);
    }
    if (ZAV_CarInput* input = driver ? driver->currentCarInput.get() : nullptr) input->isActive = false;
    // Raises the drag from 2 to 50 at 3 per second, so braking takes about (50 - 2) / 3 = 16
    // seconds. The body is tested again after each frame because the car can be removed meanwhile;
    // with no body the state goes straight to CarStationary.
    while (body && body->drag() < kBrakingEndDrag) {
        co_await NextFrame{};
        if (body) body->SetDrag(body->drag() + engine().time().deltaTime() * kBrakingDragPerSecond);
    }
    challengeState = ChallengeState::CarStationary;
    ChallangeStateChanged.Raise(challengeID, ChallengeState::CarStationary);
}

void ChallengeInGameManager::ChangeScene(Scenes actual, Scenes to)
{
    // Handles one scene change and then stops listening; PreStartChallenge subscribes again for
    // the next run.
    if (ManagerScenes* scenes = managerScenes.get()) scenes->onChangeScene.Remove(this, &ChallengeInGameManager::ChangeScene);
    // Reloading the driving scene or going from it to the garage ends the run's hold on the doors.
    if (actual == Scenes::LV_02Game && (to == Scenes::LV_02Game || to == Scenes::LA_01_GarageMenu_01))
        initChallenge = false;
}

ChallengeInfo* ChallengeInGameManager::Entry() const
{
    ManagerChallengeData* catalogue = ManagerChallengeData::instance();
    return catalogue ? catalogue->GetChallengeByID(challengeID) : nullptr;
}

CarInfo* ChallengeInGameManager::UnlockedCar() const
{
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    return cars ? cars->GetCarUnlockedByChallenge(challengeID) : nullptr;
}

bool ChallengeInGameManager::CarStillToEarn() const
{
    // False as well when this challenge unlocks no car.
    const CarInfo* car = UnlockedCar();
    return car && !car->IsOwned() && !car->IsReadyToClaim();
}

bool ChallengeInGameManager::IsLastChallengeCompleted() const
{
    const CarInfo* car = UnlockedCar();
    ManagerChallengeData* catalogue = ManagerChallengeData::instance();
    if (!car || !car->carPrice || !catalogue) return false;
    std::size_t completed = 0;
    for (const ChallengeID id : car->carPrice->challenge_list) {
        const ChallengeInfo* entry = catalogue->GetChallengeByID(id);
        // A challenge without an entry or a saved record counts as not completed.
        if (entry && entry->challengePersistentData && entry->challengePersistentData->completed()) ++completed;
    }
    // With three challenges listed and two completed, 2 >= 3 is false. An empty list gives 0 >= 0,
    // which is true.
    return completed >= car->carPrice->challenge_list.size();
}

void ChallengeInGameManager::ReportCarUnlocked(CarUnlockedBy_Original unlockType) const
{
    const CarInfo* car = UnlockedCar();
    // The completion test reads the saved records, so this challenge must already be recorded as
    // completed for its own run to count.
    if (car && IsLastChallengeCompleted()) ManagerAnalytics::FireCarUnlocked(car->carID, unlockType);
}

void ChallengeInGameManager::PayRewards(int source) const
{
    const ChallengeInfo* entry = Entry();
    const Challenge* definition = entry ? entry->challenge.get() : nullptr;
    ManagerPlayerData* players = ManagerPlayerData::instance();
    if (!definition || !players) return;
    // The source arrives as a plain number and is cast unchecked, so callers must pass a valid
    // CurrencyInputSource value.
    const auto from = static_cast<PlayerInfo::CurrencyInputSource>(source);
    PlayerInfo& player = players->GetDefaultPlayerInfo();
    player.AddCurrency(definition->soft_currency_reward, from);
    // Soft currency is added even when the amount is 0, whereas hard currency is skipped at 0 or
    // below.
    if (definition->hard_currency_reward > 0) player.AddHardCurrency(definition->hard_currency_reward, from);
}
