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

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "actionphase/driving/ActionPhaseGameState.h"
#include "actionphase/driving/CarSpawnPoint.h"
#include "frame/templates/IndirectReference_GameObject.h"
#include "frame/Singleton.h"
#include "platform/event.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/run_wide_state.h"
#include "playerdata/CarID.h"
#include "playerdata/ChallengeID.h"
#include "vehicle/car/GameplayCameraView.h"
#include "world/Zone.h"

class CarParticles;
class NetVehicleController;
class PropParkingPositionLogic;
class Music_AudioEvent;
class CarStatus_ActionPhase;
class VehicleCamera;
class ZAV_CarInput;
class ZAV_TireSmoke;
namespace Tarmic {
class VehicleController;
}

class ActionPhaseLogic : public ZUNO::SceneSingleton<ActionPhaseLogic> {
public:
    using GameState = ActionPhaseGameState;
    // Where a slow motion stands: ramping down or held slow, ramping back up, or none running.
    enum class BulletTimeState { DownHill = 0, UpHill = 1, End = 2 };

    static constexpr const char* kSecureColliderResource = "SecureCollider";
    static constexpr float kSpawnRayLift = 0.5f;       // the ray starts this far above the spawn pose
    static constexpr float kSpawnRayLength = 200.0f;
    static constexpr float kSpawnHeightOverGround = 0.01f;
    // The game factor of a pause: near 0 rather than 0, so routines on game time still see time pass.
    static constexpr float kPausedTimeFactor = 0.00001f;
    static constexpr float kFlashSeconds = 0.1f;   // real time, also under slow motion
    static constexpr float kFlashAlpha = 0.7f;

    static bool IsActionPhaseReady() { return isActionPhaseReady; }
    static inline Event<> ActionPhaseReady;
    static inline Event<GameState> NewGameState;
    static inline Event<ZAV_CarInput*> NewCarInput;
    static inline Event<> OnChallengeStart;
    static inline Event<> ShouldLoadDetailsChanged;
    // The layer of world trigger volumes that detect the player's car: "DetectPlayer", 12 until a driver wakes.
    static inline int detectPlayerLayer = 12;
    // The scene's one frame-rate sample (frames per second over 5 s of unpaused game time); 0 until taken.
    static inline int averagueFPS = 0;
    static constexpr float kSampleDelaySeconds = 1.0f;
    static constexpr float kSampleSeconds = 5.0f;
    static constexpr int kWarmUpShaderLOD = 1000;   // every shader variant, held while the HD device warms up
    static constexpr int kWarmUpFrames = 4;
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
    // Around a cinematic: switch the driven car to a camera view, remembering the one it had, and back.
    void SetCameraCarCinematic(GameplayCameraView camera);
    void RestoreCameraCarCinematic();

    // The scene groups the game mode switches on and off; each toggle remembers the state it applied.
    void ToggleChallengeEntryPoints(bool state);
    void ToggleBlueprints(bool state);
    void AddBluePrintGroup(GameObject& group);
    void RemoveBluePrintGroup(GameObject& group);
    // Parking spots register while active; turning parked props on makes each spot place its spawner. The
    // spots a toggle switches off stay registered, so turning them on again finds them.
    void ToggleParkingProp(bool state);
    void AddParkingProp(PropParkingPositionLogic& spot);
    void RemoveParkingProp(PropParkingPositionLogic& spot);
    // Hide or show every coin of the scene (a tutorial mission hides them while it runs).
    void DespawnAllItemsPickeables();
    void SpawnAllItemsPickeables();

    // A challenge took over the scene: collectibles and entry points off, the traffic gone in Traffic mode.
    void SetChallengeMode(ChallengeType challengeType);
    // The running challenge's kind while the scene is in challenge mode and a challenge scene runs; else none.
    ChallengeType GetChallengeType() const;
    // Destroys the traffic objects and the cars they spawned; only in Traffic mode unless forced.
    void DisableTrafficMode(bool force);
    // Unloads the additive scenes under the loading overlay, then loads the sector and the challenge's scene
    // again; the driving scene and its car stay.
    void ResetChallenge(Scenes mapSector, ChallengeID challengeID);
    void NewZoneLoaded(Zone zone);
    // Whether building details load under the current graphics profile (its driving-scene module says so).
    bool ShouldLoadDetails() const { return _shouldLoadDetails; }
    void SetShouldLoadDetails(bool value);

    // Pause: refused while paused already or while a slow motion runs; resume goes back to lastGameState.
    void PauseGame();
    void ResumePause();
    // The game clock's pause and resume, held back while the driving is paused (unless forced).
    void PauseTime(float pauseValue, bool interpolate, float interpolationTime, bool stopAtEnd, float endValue,
                   bool forced);
    void ResumeTime(bool interpolation, float interpolationTime);
    // Slow motion: a ramp down to timeScale over timeDown, then (after the predicate holds, for ByInput) a ramp
    // back over timeUp, both counted on real time. A pause cuts it short without onComplete.
    void PlayBulletTimeByTime(std::function<void()> onComplete, float timeDown, float timeUp, float timeScale,
                              bool withFlash);
    void PlayBulletTimeByInput(std::function<bool()> waitUntilPredicate, std::function<void()> onComplete,
                               float timeDown, float timeUp, float timeScale, bool withFlash);
    void ForceStopBulletTime();

    GameState gameState = GameState::PlayMode;
    GameState lastGameState = GameState::PlayMode;
    Zone currentZone = Zone::None;   // the map zone last reported loaded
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
    Ref<GameObject> challengeEntryPointGroup;
    std::vector<Ref<GameObject>> blueprintsGroup;
    std::string checkpointModeGroup;   // template of the checkpoint run's content; empty: none
    std::vector<Ref<PropParkingPositionLogic>> parkingProps;
    bool LastToggleBlueprints = true;
    bool LastToggleParkingProps = true;
    bool LastToggleEntryPoints = true;
    Ref<Music_AudioEvent> gameMusic;
    // Online only: the asset-pack templates of the online HUD canvas, the minimap and the online car control.
    IndirectReference_GameObject multiCanvasRef;
    IndirectReference_GameObject minimapRef;
    IndirectReference_GameObject playerInputRef;

    Scenes resetChallengeMapSector = Scenes::None;
    ChallengeID resetChallengeID = ChallengeID::none;
    std::optional<float> challengeCarDrag;   // the challenge car's own drag from the end of a run, for a retry
    std::optional<GameplayCameraView> cachedLastCamera;

    RoutineHandle SimpleFPSAverage_Routine;
    RoutineHandle slowmotion;
    BulletTimeState bulletTimeState = BulletTimeState::End;
    float systemTime = 0.0f;   // seconds of real time left in the current ramp
    bool systemBulletTimeWorking = false;

protected:
    // The online start's own step, for an online driving scene to fill; nothing here.
    virtual void Start_Multiplayer() {}
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void StartFree();
    void StartCheckpoint();
    void StartTraffic();
    void StartMultiplayer();
    void OnPlayerConnected(NetVehicleController* controller);
    Routine SetUpOwnerCar(Ref<NetVehicleController> controller);
    GameObject* Build(const IndirectReference_GameObject& reference, Transform* parent);
    void AddInGamePlacements();
    void DestroyTrafficObjects();
    bool togglingParkingProps = false;
    void OnPerformanceProfileChanged();
    void ChooseGraphicsProfile();
    Routine WarmUpShaders();
    void AdditiveScenesUnloaded();
    Routine SimpleFPSAverage();
    void OnFPSMeasuredSample(float averageFrameSeconds);
    CarStatus_ActionPhase* CarStatusForCinematic();
    Routine SecureSpawnCar(CarID carID, bool autoPos, Vector3 position, Quaternion rotation);
    bool FindGroundUnderSpawnPoint();
    Routine ResetRigidBody(Vector3 position, Quaternion rotation);
    Routine SlowMotion(std::function<bool()> waitUntilPredicate, bool waitForPredicate,
                       std::function<void()> onComplete, float timeDown, float timeUp, float timeScale);
    Routine RampDown(float timeBullet, float timeScale);
    Routine RampUp(float timeBullet);
    Routine CountDownRamp();
    Routine Flash();
    void StartSlowMotion(Routine routine, bool withFlash);

    bool _shouldLoadDetails = false;

    static inline bool isActionPhaseReady = false;
};
