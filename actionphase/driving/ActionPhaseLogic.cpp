#include "actionphase/driving/ActionPhaseLogic.h"

#include "actionphase/hud/UIActionPhaseLogic.h"
#include "frame/ManagerScenes.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "playerdata/ManagerPlayerData.h"
#include "vehicle/camera/VehicleCamera.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "vehicle/physics/VehicleController.h"
#include "vehicle/physics/ZAV_TireSmoke.h"
#include "vehicle/visuals/CarParticles.h"

namespace {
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

void DestroyIfSet(Engine& engine, Ref<GameObject>& object)
{
    if (GameObject* present = object.get()) engine.Destroy(*present);
    object.reset();
}
}  // namespace

void ActionPhaseLogic::ResetForNewRun()
{
    isActionPhaseReady = false;
    detectPlayerLayer = 12;
    ActionPhaseReady.Clear();
    NewGameState.Clear();
    NewCarInput.Clear();
}

void ActionPhaseLogic::Awake()
{
    ZUNO::SceneSingleton<ActionPhaseLogic>::Awake();
    if (CurrentGameMode() != GameMode::Multiplayer) {
        if (UIActionPhaseLogic* ui = UIActionPhaseLogic::instance()) ui->Initialize();
    }
    const int layer = engine().layers().NameToLayer("DetectPlayer");
    if (layer >= 0) detectPlayerLayer = layer;
}

// The scene start by game mode; the car arrives later, after the safe spawn has found ground.
void ActionPhaseLogic::Start()
{
    switch (CurrentGameMode()) {
    case GameMode::Free: StartFree(); break;
    case GameMode::Custom: gameState = GameState::PlayMode; break;
    default: break;
    }
    NewGameState.Raise(gameState);
    ActionPhaseReady.Raise();
    isActionPhaseReady = true;
}

void ActionPhaseLogic::OnDisable()
{
    isActionPhaseReady = false;
}

void ActionPhaseLogic::StartFree()
{
    SpawnPlayerSecureSelectedCar();
    DestroyTrafficObjects();
    gameState = GameState::PlayMode;
}

void ActionPhaseLogic::DestroyTrafficObjects()
{
    DestroyIfSet(engine(), trafficSpawner);
    DestroyIfSet(engine(), trafficMain);
}

// ---- spawning ----

void ActionPhaseLogic::SpawnPlayerSecureSelectedCar()
{
    const ManagerPlayerData* playerData = ManagerPlayerData::instance();
    const CarID selected = playerData ? playerData->profilePlayerInfo->GetPlayerSelectedCar() : CarID::none;
    SpawnPlayerSecureOtherCar(selected);
}

void ActionPhaseLogic::SpawnPlayerSecureOtherCar(CarID carID)
{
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
    LoadSecureCollider(spawnPoint, spawnRot);
    co_await NextFrame{};
    SpawnCar(carID);
}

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

void ActionPhaseLogic::SpawnCar(CarID carID)
{
    DeleteLastCar();
    const Ref<ActionPhaseLogic> self(this);
    PrefabLibraryManager::CarLibrary().GetCarPrefab(carID, [self](const GameObject* carTemplate, CarID id) {
        if (ActionPhaseLogic* driver = self.get()) driver->OnSpawnCarLoaded(carTemplate, id);
    });
}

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

void ActionPhaseLogic::OnSpawnCarLoaded(const GameObject* carTemplate, CarID carID)
{
    if (!carTemplate) {
        engine().log().Error("ActionPhaseLogic: no drivable template for " +
                             std::string(EnumName(carID).value_or("an unknown car")) + "; no car is spawned");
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
    if (VehicleCamera* camera = vehicleCamera.get(); camera && status) camera->ChangeTarget(status->cameraTarget.get());
    if (ManagerScenes* scenes = ManagerScenes::instance()) scenes->overrideSpawnPoint = false;
    NewCarInput.Raise(currentCarInput.get());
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
