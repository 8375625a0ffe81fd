/*
 * Registers the driving and city scenes with the templates they use, and builds the driving
 * scene's objects when its builder runs. The build centres on ActionPhaseLogic: the camera rig,
 * spawn point, tire smoke, particles and traffic are made as separate objects and then linked to
 * it by reference. The order counts where one step reads what another has set, as traffic does
 * with the driver's camera. The city scene gets its own builder, so its cinematic triggers are
 * built along with its streets.
 */
#include "content/drive/DrivingScene.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/driving/Debug_ActionPhaseModules.h"
#include "actionphase/driving/ZAV_FindCamera.h"
#include "content/devtools/DeveloperResources.h"
#include "content/cars/EffectQuality.h"
#include "content/drive/CoinPlacements.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "content/sectors/CitySector.h"
#include "content/cars/DrivableCarTemplates.h"
#include "content/drive/DrivingLens.h"
#include "content/drive/DrivingRespawn.h"
#include "content/hud/DrivingHud.h"
#include "content/hud/DrivingToasts.h"
#include "content/tutorial/MissionScreens.h"
#include "content/setup/GameLayers.h"
#include "content/testscenes/QuillonsCars.h"
#include "content/drive/DrivingDeveloperButtons.h"
#include "content/drive/TestDriveTools.h"
#include "content/testscenes/TestTrack.h"
#include "content/tutorial/TutorialMissionsContent.h"
#include "content/ui/UiBuild.h"
#include "content/drive/ZoneCinematicsContent.h"
#include "content/drive/ZoneGuidanceContent.h"
#include "content/multiplayer/OnlineCanvasContent.h"
#include "content/cars/TireEffectLooks.h"
#include "content/challenges/ChallengeEntryPoints.h"
#include "content/challenges/ChallengeScenes.h"
#include "content/sectors/SectorBorders.h"
#include "content/traffic/TrafficContent.h"
#include "frame/BuildFlavour.h"
#include "frame/Scenes.h"
#include "frame/audio/Music_AudioEvent.h"
#include "frame/templates/DetailsManager.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/physics_collider.h"
#include "ui/toasts/AdvancedToastsManager.h"
#include "ui/widgets/BeaconManager.h"
#include "ui/widgets/UIMiniTipBoxController.h"
#include "ui/widgets/UITipBoxController.h"
#include "vehicle/camera/SpeedFeedback.h"
#include "vehicle/camera/VehicleCamera.h"
#include "multiplayer/hud/MiniMap.h"
#include "vehicle/input/IngamePadController.h"
#include "vehicle/physics/ZAV_TireSmoke.h"
#include "vehicle/visuals/BodyworkParticles.h"
#include "vehicle/visuals/CarParticles.h"
#include "world/traffic/ZAVTrafficZoneTrigger.h"
#include "world/quality/CameraSettingsInstance.h"

namespace {
// Used twice, to register the template and to name it to the driver, so both sides stay in step.
constexpr const char* kCheckpointModeGroup = "CheckpointModeGroup";

// Nests rig, Effects, Shake and Main Camera in that order, so that speed effects and shakes each
// move a transform of their own and add up at the lens without overwriting the chase pose on the
// rig.
VehicleCamera& BuildChaseCamera(Engine& engine)
{
    GameObject& rig = engine.CreateGameObject("VehicleCamera");
    VehicleCamera& chase = rig.AddComponent<VehicleCamera>();
    SpeedFeedback& feel = rig.AddComponent<SpeedFeedback>();
    GameObject& effects = engine.CreateGameObject("Effects", rig.transform());
    GameObject& shake = engine.CreateGameObject("Shake", effects.transform());
    GameObject& lens = engine.CreateGameObject("Main Camera", shake.transform());
    lens.SetTag("MainCamera");
    Camera& camera = DressDrivingLens(lens);
    lens.AddComponent<CameraSettingsInstance>();
    rig.AddComponent<ZAV_FindCamera>();
    chase.targetCamera = camera;
    chase.shakeTransform = shake;
    // Obstacles alone are in the mask; an object on another layer does not count as a collision
    // for the chase camera.
    chase.collisionMask = LayerBit(TestTrack::kObstacleLayer);
    chase.cullingMask &= ~LayerBit(MiniMap::kMarkerLayer);   // the cars' minimap markers are the minimap's alone
    // The lens copies the mask after the marker layer is taken out. Changing the chase mask later
    // in this function would leave the two different.
    camera.SetCullingMask(chase.cullingMask);
    // The link to the driver is still open here, because ActionPhaseLogic is made after the rig;
    // BuildDrivingScene sets it.
    feel._vehicleCamera = chase;
    feel.effects = effects;
    return chase;
}

// Dust where the car hits something fast, sparks and body-colour debris while the contact lasts.
CarParticles& BuildCarParticles(Engine& engine)
{
    GameObject& holder = engine.CreateGameObject("CarParticles");
    CarParticles& particles = holder.AddComponent<CarParticles>();
    // Puffs takes no parent, unlike Debris below, so the dust is hung under the holder in a step
    // of its own.
    ParticleSystem& dust = TireEffectLooks::Puffs(engine, "Dust");
    dust.transform().SetParent(&holder.transform(), false);
    dust.main.loop = false;
    dust.main.duration = 0.6f;
    dust.main.startLifetime = MinMaxCurve(0.8f, 1.6f);
    dust.main.startSize = MinMaxCurve(0.8f, 1.8f);
    dust.main.startSpeed = MinMaxCurve(1.0f, 3.0f);
    dust.main.startColor = Color(0.62f, 0.58f, 0.5f, 0.8f);
    // One burst of 25 at time 0, as a hit is a single moment, whereas the sparks below are given a
    // rate.
    dust.emission.bursts = {ParticleBurst{0.0f, 25}};
    ParticleSystem& sparks = TireEffectLooks::Debris(engine, "Sparks", holder.transform(), Color(1.0f, 0.75f, 0.3f, 1.0f));
    sparks.main.loop = false;
    // A run is 0.3 s and does not loop. At 150 a second that makes about 45 sparks, so a longer
    // contact needs the emitter to be played again.
    sparks.main.duration = 0.3f;
    sparks.main.startSpeed = MinMaxCurve(3.0f, 7.0f);
    sparks.main.startSize = MinMaxCurve(0.02f, 0.05f);
    sparks.emission.rateOverTime = 150.0f;
    // White is a neutral base here, since the debris is to show the body colour of the car.
    ParticleSystem& debris = TireEffectLooks::Debris(engine, "BodyworkParticles", holder.transform(), Color::white());
    debris.main.loop = false;
    debris.main.duration = 0.4f;
    // Comes after all the sizes, rates and bursts are set, so the trimming works on the final
    // values; a setting written below this line would escape it.
    for (ParticleSystem* emitter : {&dust, &sparks, &debris}) EffectQuality::TrimParticles(*emitter);
    particles.dustParticleSystem = dust;
    particles.sparksParticleSystem = sparks;
    // BodyworkParticles sits on the debris emitter's own object, so the driver's particles reach
    // that emitter through this component.
    particles.bodyworkParticles = debris.gameObject().AddComponent<BodyworkParticles>();
    return particles;
}

// The traffic objects, off until a Traffic drive switches them on (the other modes destroy them). The spawner
// keeps its amount, lowered on the weakest graphics profile; the road network and the cars come with traffic.
void BuildTraffic(Engine& engine, ActionPhaseLogic& driver)
{
    GameObject& main = engine.CreateGameObject("TrafficMain");
    GameObject& traffic = engine.CreateGameObject("TrafficSpawner");
    // The city zone's spawner rides on the chase camera, which follows whichever car is driven.
    TrafficContent::Build(engine, traffic).SetCar(driver.vehicleCamera->gameObject());
    // Both objects are switched off after TrafficContent has built on the spawner, and the driver
    // keeps references to them, as an inactive object can't be counted on to turn up in a search
    // by name.
    main.SetActive(false);
    traffic.SetActive(false);
    driver.trafficMain = main;
    driver.trafficSpawner = traffic;
}

// The interface's helpers of the driving scene: the in-game toasts, the two tip-box controllers (the mini tip
// box is made on its first request) and the beacon registry.
void BuildInterfaceHelpers(Engine& engine)
{
    engine.CreateGameObject("AdvancedToastsManager").AddComponent<AdvancedToastsManager>();
    engine.CreateGameObject("UITipBoxController").AddComponent<UITipBoxController>();
    engine.CreateGameObject("UIMiniTipBoxController").AddComponent<UIMiniTipBoxController>().referenceInstance =
        DrivingToasts::kMiniTipBoxTemplate;
    BeaconManager& beacons = engine.CreateGameObject("BeaconManager").AddComponent<BeaconManager>();
    beacons.beaconTemplate = DrivingToasts::kBeaconTemplate;
}

// Builds the parts the driver refers to first, then the driver, then what needs the driver. When
// adding a step, check which fields it reads: a reference that is not yet set at that point stays
// empty for it.
void BuildDrivingScene(Engine& engine)
{
    engine.CreateGameObject("UIActionPhaseLogic").AddComponent<UIActionPhaseLogic>();
    BuildInterfaceHelpers(engine);
    ZAV_TireSmoke& smoke = TestTrack::BuildGroundMaterials(engine);
    VehicleCamera& chase = BuildChaseCamera(engine);
    GameObject& spawn = engine.CreateGameObject("CityPositionSpawnPoint");
    // The same spawn object also goes to ChallengeEntryPoints below, so moving it changes the
    // start for both.
    spawn.transform().SetPositionAndRotation(CitySector::kSpawnPosition, CitySector::SpawnRotation());
    ActionPhaseLogic& driver = engine.CreateGameObject("ActionPhaseLogic").AddComponent<ActionPhaseLogic>();
    driver.CityPositionSpawnPoint = spawn;
    driver.vehicleCamera = chase;
    driver.zav_TireSmoke = smoke;
    driver.carParticles = BuildCarParticles(engine);
    // These three are given by name and not as objects, so this builder makes none of them itself.
    driver.playerInputRef = {"multiplayer", "BasicControl"};
    driver.multiCanvasRef = {"multiplayer", OnlineCanvasContent::kCanvas};
    driver.minimapRef = {"multiplayer", "MiniMapRig"};
    driver.checkpointModeGroup = kCheckpointModeGroup;
    driver.gameMusic = engine.CreateGameObject("GameMusic").AddComponent<Music_AudioEvent>();
    engine.CreateGameObject("DetailsManager").AddComponent<DetailsManager>();
    // Must follow the vehicleCamera assignment above: BuildTraffic goes through that reference to
    // give the spawner the camera rig as its car.
    BuildTraffic(engine, driver);
    // Closes the link left open by BuildChaseCamera. The rig is asked for its SpeedFeedback
    // because BuildChaseCamera returns just the chase component.
    chase.GetComponent<SpeedFeedback>()->actionPhaseLogic = driver;
    ChallengeEntryPoints::Build(engine, spawn, driver);
    CoinPlacements::Build(engine);
    DrivingRespawn::Build(engine);
    if (IsDeveloperBuild()) engine.CreateGameObject("Debug_ActionPhaseModules").AddComponent<Debug_ActionPhaseModules>();
    AddDeveloperCheckers(engine.CreateGameObject("DrivingDeveloperTools"), nullptr);
    engine.CreateGameObject("IngamePadController").AddComponent<IngamePadController>();
    TestDriveTools::BuildCoordinatesLabel(BuildSceneUiRoot(engine, "DeveloperLabels", UiScaling::WithScreenSize).object);
    SectorBorders::Build(engine);
    ZoneCinematicsContent::BuildDrivingScene(engine);
    ZoneGuidanceContent::BuildGuidance(engine);
}

// The enum value serves as the scene's number and SceneName as its name, so both come from the one
// Scenes entry and cannot drift apart.
void Register(Engine& engine, Scenes scene, SceneBuilder builder)
{
    engine.scenes().RegisterScene(SceneName(scene), static_cast<int>(scene), std::move(builder));
}
}  // namespace

// Templates and layers are registered before the scenes whose builders name them. A new template
// used by BuildDrivingScene belongs here as well, or its name has nothing behind it.
void RegisterDrivingScenes(Engine& engine)
{
    GameLayers::Register(engine);
    RegisterDrivableCars(engine);
    // The template adds nothing to its object: the driver needs a group it can create by name, and
    // an empty one is enough.
    engine.RegisterTemplate(kCheckpointModeGroup, [](GameObject&) {});
    RegisterDrivingHud(engine);
    RegisterDrivingToasts(engine);
    ZoneCinematicsContent::RegisterTemplates(engine);
    RegisterMissionScreens(engine);
    CoinPlacements::RegisterTemplates(engine);
    if (IsDeveloperBuild()) {   // the developer buttons stay out of release content
        RegisterTestDriveTools(engine);
        RegisterDrivingDeveloperButtons(engine);
    }
    RegisterQuillonsCars(engine);
    Register(engine, Scenes::LV_02Game, BuildDrivingScene);
    // The triggers are built inside the city's scene, so they belong to the sector they lead out
    // of. For the city these are the borders to the airport and the forest and the garages placed
    // in the city.
    Register(engine, Scenes::LA_02_SceneCITY, [](Engine& e) {
        CitySector::BuildCity(e);
        ZoneCinematicsContent::BuildSectorTriggers(e, Zone::City);
    });
    RegisterChallengeScenes(engine);
    ChallengeEntryPoints::Register(engine);
    TutorialMissionsContent::Register(engine);
    ZoneGuidanceContent::Register(engine);
}
