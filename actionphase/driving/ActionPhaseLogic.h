// The driver of the driving scene (LV_02Game), one per scene. It has no per-frame work: it sets the scene up
// for the game mode the menu chose on its first frame, spawns and replaces the player's car, keeps the driving
// state, and raises the static events through which the HUD, the challenges and the car's own components
// learn that the scene is ready, that the state changed or that a new car is being driven.
//
// A car arrives in steps: the safe spawn waits until a downward ray under the spawn pose finds ground, lays the
// ground piece there and, one frame later, asks the car library for the car's drivable template; the library
// answers on a later frame. Only then is the car made and wired (OnSpawnCarLoaded) and NewCarInput raised, so
// NewCarInput always follows ActionPhaseReady.
#pragma once

#include <string>

#include "actionphase/CarSpawnPoint.h"
#include "frame/Singleton.h"
#include "platform/event.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/run_wide_state.h"
#include "playerdata/CarID.h"

class CarParticles;
class CarStatus_ActionPhase;
class VehicleCamera;
class ZAV_CarInput;
class ZAV_TireSmoke;
namespace Tarmic {
class VehicleController;
}

class ActionPhaseLogic : public ZUNO::SceneSingleton<ActionPhaseLogic> {
public:
    enum class GameState { PlayMode = 0, ChallengeMode = 1, Paused = 2 };

    static constexpr const char* kSecureColliderResource = "SecureCollider";
    static constexpr float kSpawnRayLift = 0.5f;       // the ray starts this far above the spawn pose
    static constexpr float kSpawnRayLength = 200.0f;
    static constexpr float kSpawnHeightOverGround = 0.01f;

    static bool IsActionPhaseReady() { return isActionPhaseReady; }
    static inline Event<> ActionPhaseReady;
    static inline Event<GameState> NewGameState;
    static inline Event<ZAV_CarInput*> NewCarInput;
    // The layer of world trigger volumes that detect the player's car: "DetectPlayer", 12 until a driver wakes.
    static inline int detectPlayerLayer = 12;
    // Back to the state of a fresh process, for tests.
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(ActionPhaseLogic);

    void SpawnPlayerSecureSelectedCar();
    void SpawnPlayerSecureOtherCar(CarID carID);
    void SpawnSecureCar(CarID carID, Vector3 position, Quaternion rotation);
    void SpawnCar(CarID carID);
    // Releases the scene's tire smoke and impact particles from the car and destroys PlayerCar; afterwards
    // neither PlayerCar nor the three current-car fields name the removed car.
    void DeleteLastCar();
    void OnSpawnCarLoaded(const GameObject* carTemplate, CarID carID);
    void LoadSecureCollider(Vector3 position, Quaternion rotation);
    // Teleports the driven car: the controller is paused and its inputs zeroed, gravity is off while the body
    // is placed, and both come back after the next physics step has ended its frame.
    void RespawnCar(Vector3 position, Quaternion rotation);
    void ResetInputsCar();

    GameState gameState = GameState::PlayMode;
    GameState lastGameState = GameState::PlayMode;
    Ref<GameObject> CityPositionSpawnPoint;   // default spawn pose in the city
    Ref<VehicleCamera> vehicleCamera;
    Vector3 spawnPoint{};
    Quaternion spawnRot = Quaternion::identity();
    Ref<GameObject> trafficSpawner;
    Ref<GameObject> trafficMain;
    Ref<ZAV_CarInput> currentCarInput;
    Ref<GameObject> PlayerCar;
    Ref<CarStatus_ActionPhase> currentActionPhaseCarStatus;
    Ref<Tarmic::VehicleController> currentVehicleController;
    Ref<ZAV_TireSmoke> zav_TireSmoke;
    Ref<CarParticles> carParticles;   // the scene's; looked up when content leaves it unset
    Ref<GameObject> secureCollider;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void StartFree();
    void DestroyTrafficObjects();
    Routine SecureSpawnCar(CarID carID, bool autoPos, Vector3 position, Quaternion rotation);
    bool FindGroundUnderSpawnPoint();
    Routine ResetRigidBody(Vector3 position, Quaternion rotation);

    static inline bool isActionPhaseReady = false;
};
