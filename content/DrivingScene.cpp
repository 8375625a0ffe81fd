/*
 * Registers two driving scenes with the engine and builds one of them in code. Registration stores
 * a builder for each scene, after the drivable cars and the driving interface have been
 * registered. BuildDrivingScene makes the tire smoke, the chase camera and the spawn point first,
 * then hands them to ActionPhaseLogic, which ties the scene together. The city is a scene of its
 * own with its own builder, and the two share the spawn position constant.
 */
#include "content/DrivingScene.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "content/CitySector.h"
#include "content/DrivableCarTemplates.h"
#include "content/DrivingHud.h"
#include "content/TestTrack.h"
#include "frame/Scenes.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "ui/animation/ZAV_Fade.h"
#include "vehicle/camera/SpeedFeedback.h"
#include "vehicle/camera/VehicleCamera.h"
#include "vehicle/physics/ZAV_TireSmoke.h"

namespace {
// Nests the rig, Effects, Shake and the lens, so the speed effects and the shake each have a
// transform of their own. One can be moved or reset without wiping out the other, and the lens
// inherits both.
VehicleCamera& BuildChaseCamera(Engine& engine)
{
    GameObject& rig = engine.CreateGameObject("VehicleCamera");
    VehicleCamera& chase = rig.AddComponent<VehicleCamera>();
    SpeedFeedback& feel = rig.AddComponent<SpeedFeedback>();
    GameObject& effects = engine.CreateGameObject("Effects", rig.transform());
    GameObject& shake = engine.CreateGameObject("Shake", effects.transform());
    GameObject& lens = engine.CreateGameObject("Main Camera", shake.transform());
    lens.SetTag("MainCamera");
    Camera& camera = lens.AddComponent<Camera>();
    camera.SetFieldOfView(60.0f);
    camera.SetNearClipPlane(0.1f);
    camera.SetFarClipPlane(1500.0f);
    camera.SetClearFlags(CameraClearFlags::Skybox);
    lens.AddComponent<AudioListener>();
    lens.AddComponent<ZAV_Fade>();
    chase.targetCamera = camera;
    chase.shakeTransform = shake;
    // The mask takes a layer bit, not a layer number, and holds the obstacle layer alone.
    chase.collisionMask = LayerBit(TestTrack::kObstacleLayer);
    feel._vehicleCamera = chase;
    feel.effects = effects;
    return chase;
}

void BuildDrivingScene(Engine& engine)
{
    engine.CreateGameObject("UIActionPhaseLogic").AddComponent<UIActionPhaseLogic>();
    ZAV_TireSmoke& smoke = TestTrack::BuildGroundMaterials(engine);
    VehicleCamera& chase = BuildChaseCamera(engine);
    GameObject& spawn = engine.CreateGameObject("CityPositionSpawnPoint");
    spawn.transform().SetPosition(CitySector::kSpawnPosition);
    ActionPhaseLogic& driver = engine.CreateGameObject("ActionPhaseLogic").AddComponent<ActionPhaseLogic>();
    driver.CityPositionSpawnPoint = spawn;
    driver.vehicleCamera = chase;
    driver.zav_TireSmoke = smoke;
    // Linked last because the camera is built before the driver. The lookup relies on
    // SpeedFeedback sitting on the same object as VehicleCamera.
    chase.GetComponent<SpeedFeedback>()->actionPhaseLogic = driver;
}

// The enum value doubles as the build index, so renumbering Scenes also renumbers the registered
// scenes.
void Register(Engine& engine, Scenes scene, SceneBuilder builder)
{
    engine.scenes().RegisterScene(SceneName(scene), static_cast<int>(scene), std::move(builder));
}
}  // namespace

void RegisterDrivingScenes(Engine& engine)
{
    RegisterDrivableCars(engine);
    RegisterDrivingHud(engine);
    Register(engine, Scenes::LV_02Game, BuildDrivingScene);
    Register(engine, Scenes::LA_02_SceneCITY, CitySector::BuildCity);
}
