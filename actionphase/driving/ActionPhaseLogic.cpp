/*
 * Runs the driving scene: it starts the scene by game mode, brings in the player's car and owns
 * the game state that pause, challenges and slow motion read. A spawn is a chain: a routine picks
 * the pose, waits for ground and places a support collider, then the old car goes, the template is
 * requested, and its callback builds the car and raises NewCarInput. Online, the connect event
 * supplies the car instead. Time changes pass through PauseTime and ResumeTime, whose guards
 * depend on gameState, so the order in which state and clock change matters.
 */
#include "actionphase/driving/ActionPhaseLogic.h"

#include <algorithm>
#include <cmath>

#include "actionphase/challenges/ChallengeInGameManager.h"
#include "actionphase/collectibles/ManagerCIG.h"
#include "actionphase/driving/TestCar.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "customization/model/PresetDatabase.h"
#include "customization/apply/Customizator.h"
#include "frame/LV_LoadingManager.h"
#include "frame/ManagerErrors.h"
#include "frame/ManagerScenes.h"
#include "frame/TimeManager.h"
#include "frame/audio/Music_AudioEvent.h"
#include "frame/audio/ZAVAudioProxy.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "monetization/ads/TorvaneAds.h"
#include "multiplayer/car/BasicControl.h"
#include "multiplayer/car/NetVehicleController.h"
#include "vehicle/camera/VehicleCameraValues.h"
#include "multiplayer/hud/MiniMap.h"
#include "multiplayer/ui/UI_PanelHUD.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "tutorial/guidance/ZAV_ExteriorPaintPGarage_Door.h"
#include "ui/animation/ZAV_Fade.h"
#include "ui/navigation/UINavigationManager.h"
#include "world/props/PropParkingPositionLogic.h"
#include "vehicle/camera/VehicleCamera.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "vehicle/physics/VehicleController.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"
#include "vehicle/physics/ZAV_TireSmoke.h"
#include "vehicle/visuals/CarParticles.h"
#include "world/quality/ActionPhaseModule.h"
#include "world/quality/FPSMeasurement.h"
#include "platform/rendering.h"
#include "world/quality/PerformanceManager.h"
#include "world/quality/SavePerfomanceProfiles.h"
#include "world/quality/SilentBenchManager.h"
#include "world/traffic/TSTrafficSpawner.h"

namespace {
constexpr const char* kTestCarSkin = "Car_001_TC";

GameMode CurrentGameMode()
{
    const ManagerScenes* scenes = ManagerScenes::instance();
    return scenes ? scenes->currentGameMode : GameMode::None;
}

void ZeroInputs(Tarmic::VehicleController& controller)
{
    controller.throttleInput = 0.0f;
    controller.brakeInput = 0.0f;
    controller.handbrakeInput = 0.0f;
    controller.steerInput = 0.0f;
}

// Clears the reference as well, so a repeated call, such as a second DestroyTrafficObjects, finds
// nothing to destroy.
void DestroyIfSet(Engine& engine, Ref<GameObject>& object)
{
    if (GameObject* present = object.get()) engine.Destroy(*present);
    object.reset();
}

void SetActiveIfSet(const Ref<GameObject>& object, bool state)
{
    if (GameObject* present = object.get()) present->SetActive(state);
}

TimeManager* Clock()
{
    return TimeManager::instance();
}

void ReportEmptyCarTemplate(Engine& engine, CarID carID)
{
    // An ID without an enum name is reported by its number, so the message still identifies the
    // car.
    const std::string car(EnumName(carID).value_or(std::to_string(static_cast<int>(carID))));
    const std::string message = "ActionPhaseLogic: the car template of " + car + " arrived empty; no car is spawned";
    const ManagerErrors::Metadata metadata{{"CarID", car}};
    ManagerErrors::BreadcrumbMessage(message, ManagerErrors::BreadcrumbType::Error, &metadata);
    engine.log().Error(message);
}

void DressTestCar(CarStatus& status)
{
    if (const Customization::SkinPresetSO* entry = Customization::PresetDatabase::presetDatabase().GetSkinByID(kTestCarSkin)) {
        Customization::Customizator::ApplySkinToMaterial(&entry->skin, &status, false);
    }
}

void SetAudioForPause(bool paused)
{
    if (!ZAVAudioProxy::instanced) return;
    ZAVAudioProxy* audio = ZAVAudioProxy::instance();
    if (!audio) return;
    if (paused) audio->SetAudioForPause();
    else audio->UnSetAudioForPause();
}
}  // namespace

// These members are static and outlive a scene, so a new run has to put them back. Zeroing
// averagueFPS matters in particular: SimpleFPSAverage takes no sample while it holds a value.
void ActionPhaseLogic::ResetForNewRun()
{
    isActionPhaseReady = false;
    detectPlayerLayer = 12;
    averagueFPS = 0;
    ActionPhaseReady.Clear();
    NewGameState.Clear();
    NewCarInput.Clear();
    OnChallengeStart.Clear();
    ShouldLoadDetailsChanged.Clear();
}

void ActionPhaseLogic::Awake()
{
    ZUNO::SceneSingleton<ActionPhaseLogic>::Awake();
    if (CurrentGameMode() == GameMode::Multiplayer) {
        ZAV_ExteriorPaintPGarage_Door::canOpen = [] { return false; };   // no garage door opens online
    } else if (UIActionPhaseLogic* ui = UIActionPhaseLogic::instance()) {
        ui->Initialize();
    }
    const int layer = engine().layers().NameToLayer("DetectPlayer");
    // A negative index means that the layer name is unknown; the preset 12 then stays in use.
    if (layer >= 0) detectPlayerLayer = layer;
}

void ActionPhaseLogic::OnEnable()
{
    ManagerScenes::OnZoneLoaded.Add(this, &ActionPhaseLogic::NewZoneLoaded);
    SetAudioForPause(false);
    // The events report only later changes, so the profile already in force is applied by a direct
    // call.
    OnPerformanceProfileChanged();
    PerformanceManager::OnStateProfileChanged.Add(this, &ActionPhaseLogic::OnPerformanceProfileChanged);
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &ActionPhaseLogic::OnPerformanceProfileChanged);
}

// The scene start by game mode; the car arrives later, after the safe spawn has found ground.
void ActionPhaseLogic::Start()
{
    switch (CurrentGameMode()) {
    case GameMode::Free: StartFree(); break;
    case GameMode::Checkpoint: StartCheckpoint(); break;
    case GameMode::Traffic: StartTraffic(); break;
    case GameMode::Custom: gameState = GameState::PlayMode; break;
    case GameMode::Multiplayer: StartMultiplayer(); break;
    default: break;
    }
    // Raised after the mode's own start, so listeners see the state it has chosen.
    // isActionPhaseReady turns true only after ActionPhaseReady has been raised, so a listener
    // that reads the flag inside the event does not find it set yet. The player's car is still
    // missing at this point, since its spawn takes at least one frame more.
    NewGameState.Raise(gameState);
    ActionPhaseReady.Raise();
    isActionPhaseReady = true;
    if (!carParticles) carParticles = engine().FindObjectOfType<CarParticles>();
    if (Music_AudioEvent* music = gameMusic.get()) music->PlayMusic(MUSIC_ZONE::Gameplay);
}

// Undoes the subscriptions made in OnEnable and also those that other methods may have left
// pending: a challenge reset waiting for its scenes to unload, an online start waiting for a
// player, and a frame rate sample waiting for its result.
void ActionPhaseLogic::OnDisable()
{
    ManagerScenes::AdditiveSyncScenesUnloaded.Remove(this, &ActionPhaseLogic::AdditiveScenesUnloaded);
    // The hook is static, so the online refusal would carry over into the next scene if it were
    // not cleared.
    ZAV_ExteriorPaintPGarage_Door::canOpen = nullptr;
    NetVehicleController::OnPlayerConnected.Remove(this, &ActionPhaseLogic::OnPlayerConnected);
    isActionPhaseReady = false;
    PerformanceManager* performance = PerformanceManager::instance();
    // Only an automatic measurement is broken off; the other modes are left as they are.
    if (performance && performance->GetState() == PerformanceManager::PerfomanceMode::Automatic) performance->StopMeasurement();
    ManagerScenes::OnZoneLoaded.Remove(this, &ActionPhaseLogic::NewZoneLoaded);
    PerformanceManager::OnStateProfileChanged.Remove(this, &ActionPhaseLogic::OnPerformanceProfileChanged);
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &ActionPhaseLogic::OnPerformanceProfileChanged);
    FPSMeasurement::OnFPSMeasuredSample.Remove(this, &ActionPhaseLogic::OnFPSMeasuredSample);
    if (SimpleFPSAverage_Routine) StopRoutine(SimpleFPSAverage_Routine);
    const ManagerPlayerData* playerData = ManagerPlayerData::instance();
    if (PlayerInfo_DAO* record = playerData ? playerData->profilePlayerInfo->playerPersistentData : nullptr) {
        // Recorded on the way out of the scene, whichever mode was played, provided the player's
        // record exists.
        record->SetHasDrivenACar(true);
    }
}

void ActionPhaseLogic::StartFree()
{
    SpawnPlayerSecureSelectedCar();
    DestroyTrafficObjects();
    gameState = GameState::PlayMode;
    AddInGamePlacements();
}

// Checkpoint play has its own content, so the traffic objects and the challenge entry points go
// before its group is created.
void ActionPhaseLogic::StartCheckpoint()
{
    SpawnPlayerSecureSelectedCar();
    DestroyTrafficObjects();
    ToggleChallengeEntryPoints(false);
    if (!checkpointModeGroup.empty()) engine().Instantiate(checkpointModeGroup);
    AddInGamePlacements();
    gameState = GameState::PlayMode;
}

void ActionPhaseLogic::StartTraffic()
{
    SpawnPlayerSecureSelectedCar();
    ToggleChallengeEntryPoints(true);
    SetActiveIfSet(trafficMain, true);
    SetActiveIfSet(trafficSpawner, true);
    AddInGamePlacements();
    gameState = GameState::PlayMode;
}

// Online the world is shared: no traffic, no entry points, no collectibles; the players' cars come from the
// match, the owner's wired when it connects.
void ActionPhaseLogic::StartMultiplayer()
{
    // Removing first keeps the handler subscribed once, or the owner's car would be set up twice.
    NetVehicleController::OnPlayerConnected.Remove(this, &ActionPhaseLogic::OnPlayerConnected);
    NetVehicleController::OnPlayerConnected.Add(this, &ActionPhaseLogic::OnPlayerConnected);
    DestroyTrafficObjects();
    ToggleChallengeEntryPoints(false);
    ToggleParkingProp(false);
    ToggleBlueprints(false);
    Start_Multiplayer();
    if (Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance()) ads->AddPlacement(Network_Analytic_Placement::banner_default);
    AddInGamePlacements();
    gameState = GameState::PlayMode;
}

void ActionPhaseLogic::OnPlayerConnected(NetVehicleController* controller)
{
    // The event also arrives for other players' cars, and only the local owner's may take over
    // camera, minimap and input. The routine gets a Ref because it can outlive this call and the
    // controller may be gone when it runs.
    if (!controller || !controller->IsOwner) return;
    StartRoutine(SetUpOwnerCar(Ref<NetVehicleController>(*controller)));
}

// A reference's template made under the parent (the scene root without one); null when the pack holds none.
GameObject* ActionPhaseLogic::Build(const IndirectReference_GameObject& reference, Transform* parent)
{
    // The asset is a builder function, not a finished object: an empty object named after the
    // asset is created first and the builder then fills it.
    const TemplateBuilder* builder = reference.LoadAsset();
    if (!builder) return nullptr;
    GameObject& root = parent ? engine().CreateGameObject(reference.assetName, *parent)
                              : engine().CreateGameObject(reference.assetName);
    (*builder)(root);
    return &root;
}

// The owner's car: the minimap follows it, the chase camera takes its camera values, the online control drives
// its controller and the online HUD shows once the loading overlay has gone. The car's listeners hear of it
// only when it has an input adapter to hand them.
Routine ActionPhaseLogic::SetUpOwnerCar(Ref<NetVehicleController> controller)
{
    if (!controller) co_return;
    Tarmic::VehicleController* vehicleController = controller->vehicleController.get();
    // The car's parts are looked for on the vehicle controller's object, or on the network object
    // itself when it has no such controller.
    GameObject& vehicle = vehicleController ? vehicleController->gameObject() : controller->gameObject();
    if (GameObject* map = Build(minimapRef, nullptr)) {
        if (MiniMap* minimap = map->GetComponentInChildren<MiniMap>(true)) minimap->target = vehicle;
    }
    currentCarInput = vehicle.GetComponent<ZAV_CarInput>();
    currentActionPhaseCarStatus = vehicle.GetComponent<CarStatus_ActionPhase>();
    currentVehicleController = vehicle.GetComponent<Tarmic::VehicleController>();
    VehicleCameraValues* cameraValues = vehicle.GetComponentInChildren<VehicleCameraValues>(true);
    if (VehicleCamera* camera = vehicleCamera.get(); camera && cameraValues) camera->ChangeTarget(&cameraValues->gameObject());
    if (GameObject* control = Build(playerInputRef, vehicleController ? &vehicleController->transform() : nullptr)) {
        if (BasicControl* basic = control->GetComponentInChildren<BasicControl>(true)) {
            // The cast gives null when the vehicle's controller is missing or of another kind.
            basic->vehicleController = dynamic_cast<Tarmic::ZAV_VehicleControllerCustom*>(vehicleController);
        }
    }
    Build(multiCanvasRef, nullptr);
    if (ZAV_CarInput* input = currentCarInput.get()) NewCarInput.Raise(input);
    while (LV_LoadingManager::loadingState != LV_LoadingManager::LoadingState::disabled) co_await NextFrame{};
    // Looked up after the wait, which can last many frames, so the navigation manager present at
    // that time is used.
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ShowScreen<UI_PanelHUD>();
}

void ActionPhaseLogic::AddInGamePlacements()
{
    Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance();
    if (!ads) return;
    ads->AddPlacement(Network_Analytic_Placement::i_in_game_countdown);
    ads->AddPlacement(Network_Analytic_Placement::i_v2_zone_changed);
}

void ActionPhaseLogic::DestroyTrafficObjects()
{
    DestroyIfSet(engine(), trafficSpawner);
    DestroyIfSet(engine(), trafficMain);
}

// ---- scene groups, challenge mode, sectors and profiles ----

void ActionPhaseLogic::ToggleChallengeEntryPoints(bool state)
{
    // Stored before the check for a group, so the last request is on record even when the scene
    // has no entry points.
    LastToggleEntryPoints = state;
    GameObject* group = challengeEntryPointGroup.get();
    if (!group) return;
    group->SetActive(state);
    Transform& parent = group->transform();
    // Activating the parent alone would leave a child hidden that was switched off by itself, so
    // each child is set too.
    for (int i = 0; i < parent.childCount(); ++i) parent.GetChild(i)->gameObject().SetActive(state);
}

void ActionPhaseLogic::ToggleBlueprints(bool state)
{
    LastToggleBlueprints = state;
    for (const Ref<GameObject>& group : blueprintsGroup) SetActiveIfSet(group, state);
}

// A group that registers late, for example with a sector that arrives after the toggle, takes on
// the last requested state. Without this, blueprints of a new sector would show up online or
// during a challenge. A group already listed is left untouched.
void ActionPhaseLogic::AddBluePrintGroup(GameObject& group)
{
    for (const Ref<GameObject>& known : blueprintsGroup) {
        if (known.get() == &group) return;
    }
    blueprintsGroup.emplace_back(&group);
    group.SetActive(LastToggleBlueprints);
}

void ActionPhaseLogic::RemoveBluePrintGroup(GameObject& group)
{
    std::erase_if(blueprintsGroup, [&](const Ref<GameObject>& known) { return known.get() == &group; });
}

// The spots switched off here would unregister themselves as they go inactive; the flag keeps them listed
// (and the list unchanged while it is walked).
void ActionPhaseLogic::ToggleParkingProp(bool state)
{
    LastToggleParkingProps = state;
    togglingParkingProps = true;
    for (const Ref<PropParkingPositionLogic>& spot : parkingProps) {
        if (!spot) continue;
        spot->gameObject().SetActive(state);
        // Follows the activation, so the spawners are created on a spot that is already switched
        // on.
        if (state) spot->InstantiateSpawners();
    }
    togglingParkingProps = false;
}

void ActionPhaseLogic::AddParkingProp(PropParkingPositionLogic& spot)
{
    if (togglingParkingProps) return;
    const bool known = std::any_of(parkingProps.begin(), parkingProps.end(),
                                   [&](const Ref<PropParkingPositionLogic>& entry) { return entry.get() == &spot; });
    if (!known) parkingProps.emplace_back(&spot);
    // A spot that arrives while parking props are off is only listed; its spawners are made when
    // ToggleParkingProp switches the props on.
    if (LastToggleParkingProps) spot.InstantiateSpawners();
}

void ActionPhaseLogic::RemoveParkingProp(PropParkingPositionLogic& spot)
{
    if (togglingParkingProps) return;
    std::erase_if(parkingProps, [&](const Ref<PropParkingPositionLogic>& entry) { return entry.get() == &spot; });
}

void ActionPhaseLogic::DespawnAllItemsPickeables()
{
    if (ManagerCIG* coins = ManagerCIG::instance()) coins->DespawnPlacements();
}

void ActionPhaseLogic::SpawnAllItemsPickeables()
{
    if (ManagerCIG* coins = ManagerCIG::instance()) coins->SpawnPlacements();
}

// The type passed in is not kept; GetChallengeType asks ChallengeInGameManager for it. Blueprints,
// entry points and traffic are switched off before the events are raised, so listeners find the
// scene already cleared for the challenge.
void ActionPhaseLogic::SetChallengeMode(ChallengeType)
{
    gameState = GameState::ChallengeMode;
    lastGameState = GameState::ChallengeMode;
    ToggleBlueprints(false);
    ToggleChallengeEntryPoints(false);
    DisableTrafficMode(false);
    OnChallengeStart.Raise();
    NewGameState.Raise(gameState);
}

ChallengeType ActionPhaseLogic::GetChallengeType() const
{
    if (gameState != GameState::ChallengeMode) return ChallengeType::none;
    const ChallengeInGameManager* challenge = ChallengeInGameManager::instance();
    return challenge ? challenge->GetChallengeType() : ChallengeType::none;
}

// Without force this acts only in traffic mode, which lets SetChallengeMode call it in any mode;
// force skips that check.
void ActionPhaseLogic::DisableTrafficMode(bool force)
{
    if (!force && CurrentGameMode() != GameMode::Traffic) return;
    // A zone's spawner may ride on an object outside the traffic objects: every spawner goes, with its fleet.
    for (TSTrafficSpawner* spawner : engine().FindObjectsOfType<TSTrafficSpawner>(true)) {
        // The fleet is reached through its spawner, so its container is dealt with first.
        if (GameObject* cars = spawner->TrafficCarsContainer()) engine().Destroy(*cars);
        engine().Destroy(spawner->gameObject());
    }
    DestroyTrafficObjects();
}

// A reset takes two steps, because the scenes must be gone before they are loaded again. The
// sector and the challenge are kept in fields, since the unload event carries no arguments, and
// AdditiveScenesUnloaded reads them back. The handler is subscribed before the unload starts, so
// that the event cannot be missed.
void ActionPhaseLogic::ResetChallenge(Scenes mapSector, ChallengeID challengeID)
{
    resetChallengeMapSector = mapSector;
    resetChallengeID = challengeID;
    if (LV_LoadingManager* loading = LV_LoadingManager::instance()) loading->ToggleLoading(true);
    ManagerScenes* scenes = ManagerScenes::instance();
    if (!scenes) return;
    ManagerScenes::AdditiveSyncScenesUnloaded.Remove(this, &ActionPhaseLogic::AdditiveScenesUnloaded);
    ManagerScenes::AdditiveSyncScenesUnloaded.Add(this, &ActionPhaseLogic::AdditiveScenesUnloaded);
    scenes->UnloadAdditiveScenes();
}

void ActionPhaseLogic::AdditiveScenesUnloaded()
{
    // One event per reset: if the handler stayed subscribed, the next ordinary sector unload would
    // load the challenge again.
    ManagerScenes::AdditiveSyncScenesUnloaded.Remove(this, &ActionPhaseLogic::AdditiveScenesUnloaded);
    if (ManagerScenes* scenes = ManagerScenes::instance()) {
        scenes->LoadAdditiveSceneSync(resetChallengeMapSector);
        scenes->LoadAdditiveSceneSync(ManagerScenes::GetChallengeSceneToLoad(resetChallengeID));
    }
    if (LV_LoadingManager* loading = LV_LoadingManager::instance()) loading->ToggleLoading(false);
}

// Every sector arrival, the first one included: the zone the respawn volumes and the world props follow.
// Each sector load chooses the graphics profile again: the saved one, or a fresh measurement. A device the
// benchmark rated HD warms its shaders up first, while the measurement has not started.
void ActionPhaseLogic::NewZoneLoaded(Zone zone)
{
    currentZone = zone;
    PerformanceManager* performance = PerformanceManager::instance();
    if (!performance) return;
    if (performance->GetState() == PerformanceManager::PerfomanceMode::Benchmark && SilentBenchManager::benchmarkState == 2) {
        StartRoutine(WarmUpShaders());
    }
    if (CurrentGameMode() == GameMode::Multiplayer) performance->ForceEndMeasurement();
    ChooseGraphicsProfile();
}

void ActionPhaseLogic::ChooseGraphicsProfile()
{
    if (SavePerfomanceProfiles::HasFinalProfile()) {
        SavePerfomanceProfiles::LoadFinalProfile();
        return;
    }
    if (PerformanceManager* performance = PerformanceManager::instance()) performance->StartMeasurement();
}

Routine ActionPhaseLogic::WarmUpShaders()
{
    RenderWorld* world = RenderWorld::Of(engine());
    if (!world) co_return;
    // The old limit is remembered and put back after kWarmUpFrames frames, so the warm-up does not
    // change the shader detail for good.
    const int previous = world->shaderGlobals().globalMaximumLOD();
    world->shaderGlobals().SetGlobalMaximumLOD(kWarmUpShaderLOD);
    for (int frame = 0; frame < kWarmUpFrames; ++frame) co_await NextFrame{};
    world->shaderGlobals().SetGlobalMaximumLOD(previous);
}

void ActionPhaseLogic::SetShouldLoadDetails(bool value)
{
    // Listeners hear only real changes, so repeated profile events with the same setting do not
    // make them reload details.
    if (_shouldLoadDetails == value) return;
    _shouldLoadDetails = value;
    ShouldLoadDetailsChanged.Raise();
}

void ActionPhaseLogic::OnPerformanceProfileChanged()
{
    const PerformanceManager* performance = PerformanceManager::instance();
    if (!performance) return;
    using Mode = PerformanceManager::PerfomanceMode;
    // The average is sampled only when the profile is settled, by hand or by a finished
    // measurement. A new change restarts the routine, so the waiting time begins again under the
    // new profile.
    if (performance->state == Mode::Manual || performance->state == Mode::Automatic_Final) {
        if (SimpleFPSAverage_Routine) StopRoutine(SimpleFPSAverage_Routine);
        SimpleFPSAverage_Routine = StartRoutine(SimpleFPSAverage());
    }
    // Without a current profile the details setting keeps its value; with one that lacks the
    // module, details are switched off.
    if (!performance->actualProfile) return;
    const ActionPhaseModule* module = performance->GetModule<ActionPhaseModule>();
    SetShouldLoadDetails(module && module->buildingDetailsEnabled);
}

// Only debug overlays listen to the sample; the count skips the frames the game clock spends paused.
Routine ActionPhaseLogic::SimpleFPSAverage()
{
    co_await NextFrame{};
    FPSMeasurement* measurement = FPSMeasurement::instance();
    // A nonzero average means that this run already has its sample, so later profile changes do
    // not take another.
    if (!measurement || averagueFPS != 0) co_return;
    co_await WaitForSeconds{kSampleDelaySeconds};
    measurement->StopAverague();
    measurement->AverageClick();
    float left = kSampleSeconds;
    while (left > 0.0f) {
        co_await NextFrame{};
        const TimeManager* clock = Clock();
        if (!clock || !clock->IsPaused()) left -= engine().time().deltaTime();
    }
    // Subscribing only now keeps results raised during the wait from being taken for this one. The
    // measurement object is fetched again because it may have gone in the meantime.
    FPSMeasurement::OnFPSMeasuredSample.Add(this, &ActionPhaseLogic::OnFPSMeasuredSample);
    if (FPSMeasurement* still = FPSMeasurement::instance()) still->AverageClick();
}

// Unsubscribes at once, so a single result is kept, and turns the average frame time into a frame
// rate.
void ActionPhaseLogic::OnFPSMeasuredSample(float averageFrameSeconds)
{
    FPSMeasurement::OnFPSMeasuredSample.Remove(this, &ActionPhaseLogic::OnFPSMeasuredSample);
    averagueFPS = PerformanceManager::FramesPerSecond(averageFrameSeconds);
}

// ---- spawning ----

void ActionPhaseLogic::SpawnPlayerSecureSelectedCar()
{
    SpawnPlayerSecureOtherCar(ManagerPlayerData::PlayerSelectedCar());
}

void ActionPhaseLogic::SpawnPlayerSecureOtherCar(CarID carID)
{
    // With autoPos true the position and rotation passed here are ignored.
    StartRoutine(SecureSpawnCar(carID, true, Vector3::zero(), Quaternion::identity()));
}

void ActionPhaseLogic::SpawnSecureCar(CarID carID, Vector3 position, Quaternion rotation)
{
    StartRoutine(SecureSpawnCar(carID, false, position, rotation));
}

// Without ground under the pose (the sector scene may still be arriving) the spawn waits, one try a frame.
Routine ActionPhaseLogic::SecureSpawnCar(CarID carID, bool autoPos, Vector3 position, Quaternion rotation)
{
    const ManagerScenes* scenes = ManagerScenes::instance();
    // The pose is chosen in order: the caller's, then the override set on ManagerScenes, then the
    // city spawn point. If none applies, the pose of the last spawn stays in use.
    if (!autoPos) {
        spawnPoint = position;
        spawnRot = rotation;
    } else if (scenes && scenes->overrideSpawnPoint && scenes->spawnPoint) {
        spawnPoint = scenes->spawnPoint->globalPosition;
        spawnRot = scenes->spawnPoint->globalRotation;
    } else if (const GameObject* city = CityPositionSpawnPoint.get()) {
        spawnPoint = city->transform().position();
        spawnRot = city->transform().rotation();
    }
    while (!FindGroundUnderSpawnPoint()) co_await NextFrame{};
    // The support piece goes in one frame ahead of the car, so that it is in place under the spawn
    // pose when the car is requested.
    LoadSecureCollider(spawnPoint, spawnRot);
    co_await NextFrame{};
    SpawnCar(carID);
}

// Casts a ray straight down from kSpawnRayLift above the point, on all layers but ignoring
// triggers, so that a zone volume is not taken for ground. On a hit only the height changes:
// ground at y = 12 puts the car at 12 plus kSpawnHeightOverGround. A miss leaves the point as it
// was, so the next try casts the same ray.
bool ActionPhaseLogic::FindGroundUnderSpawnPoint()
{
    PhysicsWorld* world = PhysicsWorld::Of(engine());
    if (!world) return false;
    RaycastHit hit;
    const Vector3 origin = spawnPoint + Vector3::up() * kSpawnRayLift;
    if (!world->Raycast(origin, Vector3::down(), hit, kSpawnRayLength, ~0u, QueryTriggerInteraction::Ignore)) return false;
    spawnPoint.y = hit.point.y + kSpawnHeightOverGround;
    return true;
}

void ActionPhaseLogic::LoadSecureCollider(Vector3 position, Quaternion rotation)
{
    // One piece serves all spawns: it is moved and switched on again, and created only when there
    // is none.
    if (GameObject* piece = secureCollider.get()) {
        piece->transform().SetPositionAndRotation(position, rotation);
        piece->SetActive(true);
        return;
    }
    InstantiateParams params;
    params.position = position;
    params.rotation = rotation;
    secureCollider = engine().Instantiate(kSecureColliderResource, params);
}

// The old car goes before the new template is requested, so until the callback has run there is no
// car and the current references are empty; code that uses them has to check. The callback holds a
// Ref to this object because the template may arrive after the scene has been left.
void ActionPhaseLogic::SpawnCar(CarID carID)
{
    DeleteLastCar();
    const Ref<ActionPhaseLogic> self(this);
    PrefabLibraryManager::CarLibrary().GetCarPrefab(carID, [self](const GameObject* carTemplate, CarID id) {
        if (ActionPhaseLogic* driver = self.get()) driver->OnSpawnCarLoaded(carTemplate, id);
    });
}

// Smoke and particles are shut down, and in a challenge the gameplay camera is left, while the car
// still exists. The references are cleared right away, so nothing reaches the old car through them
// while the next one loads.
void ActionPhaseLogic::DeleteLastCar()
{
    CarStatus_ActionPhase* status = currentActionPhaseCarStatus.get();
    if (gameState == GameState::ChallengeMode && status) status->ExitGameplayCamera();
    if (ZAV_TireSmoke* smoke = zav_TireSmoke.get()) smoke->Deinitialize_TireSmoke();
    if (!carParticles) carParticles = engine().FindObjectOfType<CarParticles>();
    if (CarParticles* particles = carParticles.get()) particles->Deinitialize();
    if (GameObject* car = PlayerCar.get()) engine().Destroy(*car);
    PlayerCar.reset();
    currentCarInput.reset();
    currentActionPhaseCarStatus.reset();
    currentVehicleController.reset();
}

// A template that arrives empty (none, or no input adapter on it) leaves the drive without a car; the HUD and
// the pause go on working and the breadcrumb names the car.
void ActionPhaseLogic::OnSpawnCarLoaded(const GameObject* carTemplate, CarID carID)
{
    // Checked on the template, before anything is instantiated, so a failed load leaves no
    // half-built car in the scene.
    if (!carTemplate || !carTemplate->GetComponent<ZAV_CarInput>()) {
        ReportEmptyCarTemplate(engine(), carID);
        return;
    }
    InstantiateParams params;
    params.position = spawnPoint;
    params.rotation = spawnRot;
    GameObject* car = engine().Instantiate(*carTemplate, params);
    if (!car) return;
    PlayerCar = car;
    car->transform().SetParent(nullptr);
    currentCarInput = car->GetComponent<ZAV_CarInput>();
    currentActionPhaseCarStatus = car->GetComponent<CarStatus_ActionPhase>();
    currentVehicleController = currentCarInput ? currentCarInput->GetComponent<Tarmic::VehicleController>() : nullptr;
    CarStatus_ActionPhase* status = currentActionPhaseCarStatus.get();
    // The camera moves only when the new car has a status to supply the target; otherwise it keeps
    // the one it had.
    if (VehicleCamera* camera = vehicleCamera.get(); camera && status) camera->ChangeTarget(status->cameraTarget.get());
    if (status && car->GetComponent<ActionPhase::TestCar>()) DressTestCar(*status);
    if (!carParticles) carParticles = engine().FindObjectOfType<CarParticles>();
    // The override serves one successful spawn, after which automatic spawns go back to the city
    // point. If the template arrives empty this line is not reached and the override stays for the
    // next try.
    if (ManagerScenes* scenes = ManagerScenes::instance()) scenes->overrideSpawnPoint = false;
    // Raised last, so listeners can already read the new car, its status and its controller from
    // this object.
    NewCarInput.Raise(currentCarInput.get());
}

// ---- cinematic camera ----

CarStatus_ActionPhase* ActionPhaseLogic::CarStatusForCinematic()
{
    const ZAV_CarInput* input = currentCarInput.get();
    CarStatus_ActionPhase* status = input ? input->GetComponent<CarStatus_ActionPhase>() : nullptr;
    if (!status) engine().log().Error("No se encontro la referencia");
    return status;
}

// The cache is kept after a restore: a second restore finds the car on that view already and does nothing.
void ActionPhaseLogic::SetCameraCarCinematic(GameplayCameraView camera)
{
    CarStatus_ActionPhase* status = CarStatusForCinematic();
    if (!status || CarStatus_ActionPhase::currentView == camera) return;
    // Stored only when the view really changes. From view A, a call for B caches A; a second call
    // for B returns above and so does not overwrite A with B, and a restore leads back to A.
    cachedLastCamera = CarStatus_ActionPhase::currentView;
    status->ChangeToCameraView(camera);
}

void ActionPhaseLogic::RestoreCameraCarCinematic()
{
    CarStatus_ActionPhase* status = CarStatusForCinematic();
    if (!status || !cachedLastCamera || *cachedLastCamera == CarStatus_ActionPhase::currentView) return;
    status->ChangeToCameraView(*cachedLastCamera);
}

// ---- teleport ----

void ActionPhaseLogic::RespawnCar(Vector3 position, Quaternion rotation)
{
    StartRoutine(ResetRigidBody(position, rotation));
}

void ActionPhaseLogic::ResetInputsCar()
{
    if (Tarmic::VehicleController* controller = currentVehicleController.get()) ZeroInputs(*controller);
}

// Teleports the car without letting physics carry it on: controller paused, inputs zeroed, gravity
// off and speeds cleared. After one physics step and the end of the frame the pose is set again,
// which undoes any movement made in between, and only then are gravity and controller switched
// back on. The references are tested again after the waits, as the car may have been destroyed
// meanwhile.
Routine ActionPhaseLogic::ResetRigidBody(Vector3 position, Quaternion rotation)
{
    const ZAV_CarInput* input = currentCarInput.get();
    const Ref<Rigidbody> body = input ? input->GetComponent<Rigidbody>() : nullptr;
    const Ref<Tarmic::VehicleController> controller = input ? input->GetComponent<Tarmic::VehicleController>() : nullptr;
    const auto place = [&] {
        body->SetPosition(position);
        body->SetRotation(rotation);
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
    };
    if (controller) {
        controller->SetPaused(true);
        ZeroInputs(*controller);
    }
    if (body) {
        body->SetUseGravity(false);
        place();
    }
    co_await WaitForFixedUpdate{};
    co_await WaitForEndOfFrame{};
    if (body) {
        place();
        body->SetUseGravity(true);
    }
    if (controller) controller->SetPaused(false);
}

// ---- pause and slow motion ----

void ActionPhaseLogic::PauseGame()
{
    // A pause is refused while a slow motion is running, because both drive the same clock; the
    // call then changes nothing and raises no event.
    if (gameState == GameState::Paused || bulletTimeState != BulletTimeState::End) return;
    lastGameState = gameState;
    gameState = GameState::Paused;
    // gameState is already Paused here, so the call has to be forced, or the guard in PauseTime
    // would turn it away.
    PauseTime(kPausedTimeFactor, false, 0.0f, false, kPausedTimeFactor, true);
    NewGameState.Raise(GameState::Paused);
    SetAudioForPause(true);
}

void ActionPhaseLogic::ResumePause()
{
    if (gameState != GameState::Paused) return;
    // The state is put back before the clock resumes, since ResumeTime does nothing while the game
    // is Paused.
    gameState = lastGameState;
    ResumeTime(false, 0.0f);
    NewGameState.Raise(gameState);
    SetAudioForPause(false);
}

void ActionPhaseLogic::PauseTime(float pauseValue, bool interpolate, float interpolationTime, bool stopAtEnd,
                                 float endValue, bool forced)
{
    // While the game is paused only forced calls reach the clock, so an ordinary time effect
    // cannot undo the pause.
    if (gameState == GameState::Paused && !forced) return;
    if (TimeManager* clock = Clock()) clock->PauseTime(pauseValue, interpolate, interpolationTime, stopAtEnd, endValue, forced);
}

void ActionPhaseLogic::ResumeTime(bool interpolation, float interpolationTime)
{
    if (gameState == GameState::Paused) return;
    if (TimeManager* clock = Clock()) clock->ResumeTime(interpolation, interpolationTime, false);
}

// Has no predicate, so the ramp up follows the ramp down directly: with timeDown 0.5 and timeUp
// 1.0 the whole effect lasts about 1.5 real seconds.
void ActionPhaseLogic::PlayBulletTimeByTime(std::function<void()> onComplete, float timeDown, float timeUp,
                                            float timeScale, bool withFlash)
{
    StartSlowMotion(SlowMotion(nullptr, false, std::move(onComplete), timeDown, timeUp, timeScale), withFlash);
}

// Holds the slow phase between the two ramps until the predicate returns true; an empty predicate
// means no hold.
void ActionPhaseLogic::PlayBulletTimeByInput(std::function<bool()> waitUntilPredicate,
                                             std::function<void()> onComplete, float timeDown, float timeUp,
                                             float timeScale, bool withFlash)
{
    StartSlowMotion(SlowMotion(std::move(waitUntilPredicate), true, std::move(onComplete), timeDown, timeUp, timeScale),
                    withFlash);
}

// A new slow motion replaces the running one and continues from its ramp state.
void ActionPhaseLogic::StartSlowMotion(Routine routine, bool withFlash)
{
    if (withFlash) StartRoutine(Flash());
    // The routine being replaced stops where it is, so its onComplete is not called. The flash
    // runs as a separate routine and is not affected.
    if (slowmotion) StopRoutine(slowmotion);
    slowmotion = StartRoutine(std::move(routine));
}

// Ends the effect at once, without a ramp up and without calling onComplete. During a pause the
// clock is left alone, because ResumeTime refuses then.
void ActionPhaseLogic::ForceStopBulletTime()
{
    if (slowmotion) StopRoutine(slowmotion);
    slowmotion = RoutineHandle();
    bulletTimeState = BulletTimeState::End;
    systemTime = 0.0f;
    systemBulletTimeWorking = false;
    ResumeTime(false, 0.0f);
}

Routine ActionPhaseLogic::SlowMotion(std::function<bool()> waitUntilPredicate, bool waitForPredicate,
                                     std::function<void()> onComplete, float timeDown, float timeUp, float timeScale)
{
    systemBulletTimeWorking = true;
    systemTime = timeDown;
    // If the slow motion being replaced was already ramping up, this one skips its ramp down and
    // goes on to the wait and to its own ramp up.
    if (bulletTimeState != BulletTimeState::UpHill) {
        co_await RampDown(timeDown, timeScale);
        // The flag is cleared when a pause interrupts the ramp; the routine then ends without
        // onComplete.
        if (!systemBulletTimeWorking) co_return;
    }
    if (waitForPredicate && waitUntilPredicate) co_await WaitUntil{waitUntilPredicate};
    systemTime = timeUp;
    co_await RampUp(timeUp);
    if (!systemBulletTimeWorking) co_return;
    // Set before the callback, so the callback can already pause the game or start another slow
    // motion.
    bulletTimeState = BulletTimeState::End;
    if (onComplete) onComplete();
}

Routine ActionPhaseLogic::RampDown(float timeBullet, float timeScale)
{
    // The clock's tween gets the same length that CountDownRamp counts, so the two finish
    // together. The clamp keeps that length between zero and the requested time.
    PauseTime(timeScale, true, std::clamp(systemTime, 0.0f, timeBullet), false, kPausedTimeFactor, true);
    bulletTimeState = BulletTimeState::DownHill;
    co_await CountDownRamp();
}

Routine ActionPhaseLogic::RampUp(float timeBullet)
{
    ResumeTime(true, std::clamp(systemTime, 0.0f, timeBullet));
    bulletTimeState = BulletTimeState::UpHill;
    co_await CountDownRamp();
}

// The ramp's own count runs on real time, beside the clock's tween of the same length; a pause cuts it short.
Routine ActionPhaseLogic::CountDownRamp()
{
    while (systemTime > 0.0f) {
        if (gameState == GameState::Paused) {
            systemBulletTimeWorking = false;
            co_return;
        }
        co_await NextFrame{};
        // Unscaled time is needed because the ramp itself slows the game clock: at a scale of 0.2,
        // half a second of game time would take 2.5 real seconds.
        systemTime -= engine().time().unscaledDeltaTime();
    }
}

// Fades to translucent white and back, each over kFlashSeconds. A pause only shortens the wait
// between them; the second fade still runs, so the screen is not left white.
Routine ActionPhaseLogic::Flash()
{
    ZAV_Fade::Start(Color(1.0f, 1.0f, 1.0f, kFlashAlpha), kFlashSeconds);
    float left = kFlashSeconds;
    while (left > 0.0f && gameState != GameState::Paused) {
        co_await NextFrame{};
        left -= engine().time().unscaledDeltaTime();
    }
    ZAV_Fade::Start(Color(1.0f, 1.0f, 1.0f, 0.0f), kFlashSeconds);
}
