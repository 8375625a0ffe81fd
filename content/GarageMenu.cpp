/*
 * Builds the garage menu scene from code and registers the template of the car shown in it. The
 * builder goes from the physical surroundings to the logic: floor, look and lights, display spot,
 * camera, interface, celebration and skin swap, then the menu logic. The parts are joined by
 * direct references, and the display spot finds the floor by searching the scene, so the floor has
 * to come first. The car itself is not made here: the display spot only carries the template's
 * name.
 */
#include "content/GarageMenu.h"

#include "content/GarageScreens.h"
#include "content/GarageTopbar.h"
#include "content/lighting/MenuLighting.h"
#include "content/TestCar.h"
#include "content/UiBuild.h"
#include "frame/PostInitializationController.h"
#include "frontend/garagescene/GarageCamera.h"
#include "frontend/garagescene/GarageDummiesReferences.h"
#include "frontend/menu/MainMenuLogic.h"
#include "frontend/menu/ShowInitialPanels.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/light.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/rendering.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "ui/navigation/UINavigationManager.h"
#include "vehicle/car/CarStatus.h"
#include "world/quality/CameraSettingsInstance.h"

namespace {
// Layer of the collision floor; the visible floor is a separate object and is not put on it.
constexpr int kGarageFloorLayer = 10;

// Collision only, with no renderer, so the look of the floor can change without moving the surface
// the car stands on.
void BuildGarageFloor(Engine& engine)
{
    GameObject& floor = engine.CreateGameObject("GarageFloor");
    floor.SetLayer(kGarageFloorLayer);
    BoxCollider& box = floor.AddComponent<BoxCollider>();
    box.SetCenter({0.0f, -0.5f, 0.0f});   // the top face is the floor at height 0
    box.SetSize({30.0f, 1.0f, 30.0f});
}

// The showroom around the display car: a dark, slightly glossy floor, a key light from the front left and a
// cool fill from the sky.
void BuildShowroomLook(Engine& engine)
{
    // Scaled by 20, the plane covers 200 m, while the collision floor covers 30 m: more than 15 m
    // from the centre along either axis there is a floor to see but none to stand on.
    GameObject& floor = engine.CreateGameObject("GarageFloorLook");
    floor.transform().SetLocalScale({20.0f, 1.0f, 20.0f});   // the plane is 10 m square
    // Drawn a little below the collision floor, so a shadow plane 1 mm above the floor never fights it in depth.
    floor.transform().SetPosition({0.0f, -0.005f, 0.0f});
    floor.AddComponent<MeshFilter>().SetSharedMesh(Mesh::CreatePrimitive(PrimitiveType::Plane));
    auto concrete = std::make_shared<Material>(ShaderLibrary().Find("Standard"));
    concrete->SetName("Garage Floor");
    concrete->SetColor(Color(0.2f, 0.21f, 0.23f, 1.0f));
    concrete->SetFloat("_Glossiness", 0.7f);
    floor.AddComponent<MeshRenderer>().SetSharedMaterial(concrete);

    GameObject& keyLight = engine.CreateGameObject("GarageKeyLight");
    // A directional light shines along its rotation wherever it stands, so no position is set: 40
    // degrees of downward tilt, then a turn of 35 degrees about the vertical.
    keyLight.transform().SetRotation(Quaternion::Euler(40.0f, 35.0f, 0.0f));
    Light& light = keyLight.AddComponent<Light>();
    light.SetType(LightType::Directional);
    light.SetColor(Color(1.0f, 0.97f, 0.92f, 1.0f));
    light.SetIntensity(1.05f);
    RenderWorld* world = RenderWorld::Of(engine);
    // With no render world there is nothing to hold the sky and ambient settings, so they are
    // skipped; the floor and the key light are already in place by then.
    if (!world) return;
    RenderSettings& look = world->settings();
    auto sky = std::make_shared<Material>(std::make_shared<Shader>("Skybox/Gradient"));
    sky->SetColor("_TopColor", Color(0.1f, 0.12f, 0.16f, 1.0f));
    sky->SetColor("_BottomColor", Color(0.28f, 0.3f, 0.34f, 1.0f));
    look.skybox = sky;
    look.ambientLight = Color(0.36f, 0.38f, 0.43f, 1.0f);
}

// The car position is a child of the pool object, so moving the pool moves the spot with it.
void BuildDisplaySpot(Engine& engine)
{
    GameObject& pool = engine.CreateGameObject("GarageDummiesReferences");
    auto& dummies = pool.AddComponent<GarageDummiesReferences>();
    dummies.displayCarTemplate = kGarageDisplayCarTemplate;
    dummies.carPosition = engine.CreateGameObject("GarageCarPosition", pool.transform());
    // The search goes by type alone, not by name or layer, so it relies on BuildGarageFloor having
    // made its box already.
    dummies.ground = engine.FindObjectOfType<BoxCollider>();
}

// One camera view written as a position and a point to look at; BuildCamera turns the pair into a
// rotation, so a view can be moved without working out its angles again.
struct PlacementPose {
    GarageCamera::Placement placement;
    const char* name;
    Vector3 position;
    Vector3 lookAt;
    float fieldOfView;
    float timeTransition;
};

// The placements sit under the camera rig, so the idle drift of the rig sways every view a little.
const PlacementPose kPlacements[] = {
    {GarageCamera::Placement::Coppa, "CM_Coppa", {0.0f, 6.0f, -12.0f}, {0.0f, 0.5f, 0.0f}, 40.0f, 1.5f},
    {GarageCamera::Placement::Main, "CM_Main", {4.5f, 1.6f, -6.0f}, {0.0f, 0.7f, 0.0f}, 45.0f, 1.0f},
    {GarageCamera::Placement::Garage, "CM_Garage", {-4.0f, 1.4f, -5.0f}, {0.0f, 0.6f, 0.0f}, 42.0f, 0.8f},
};

// One live camera and a rig of placement cameras. The placements only hold a pose and a field of
// view for GarageCamera to use, and the live camera starts at the position of CM_Main.
void BuildCamera(Engine& engine)
{
    GameObject& object = engine.CreateGameObject("Main Camera");
    object.SetTag("MainCamera");
    object.transform().SetPosition({4.5f, 1.6f, -6.0f});
    auto& garageCamera = object.AddComponent<GarageCamera>();
    garageCamera.camera = object.AddComponent<Camera>();
    object.AddComponent<AudioListener>();
    object.AddComponent<CameraSettingsInstance>();
    GameObject& rig = engine.CreateGameObject("CameraRig");
    garageCamera.cameraParent = rig;
    garageCamera.randomSphereMultiplier = 0.05f;
    for (const PlacementPose& pose : kPlacements) {
        GameObject& placement = engine.CreateGameObject(pose.name, rig.transform());
        // The view direction is target minus position: for CM_Main, (0, 0.7, 0) minus (4.5, 1.6,
        // -6) gives (-4.5, -0.9, 6), which looks forward, to the left and slightly down.
        placement.transform().SetPositionAndRotation(pose.position,
                                                     Quaternion::LookRotation(pose.lookAt - pose.position));
        Camera& lens = placement.AddComponent<Camera>();
        lens.SetFieldOfView(pose.fieldOfView);
        // Disabled so that the placement does not draw a view of its own over the live camera.
        lens.SetEnabled(false);
        GarageCamera::CameraSetup setup;
        setup.camera = lens;
        setup.placement = pose.placement;
        setup.timeTransition = pose.timeTransition;
        setup.sphereMovementIntensity = 0.05f;
        setup.speed = 0.02f;
        // The list receives a copy, so the fields have to be filled in before this line.
        garageCamera.camerasSetup.push_back(setup);
    }
}

// The scene's interface: pages go under the safe-area root; the navigation manager comes last, so every page
// of the scene is there when it starts.
void BuildCanvas(Engine& engine)
{
    Transform& root = BuildSceneUiRoot(engine, "Canvas", UiScaling::WithScreenSize).object.transform();
    BuildGarageTopbarAndPages(AddSafeArea(engine, root).gameObject());
    engine.CreateGameObject("UINavigationManager", root).AddComponent<UINavigationManager>();
}
}  // namespace

// The order matters where a step looks for the work of an earlier one: the floor precedes the
// display spot, and the menu logic follows the camera and the pages.
void BuildGarageMenu(Engine& engine)
{
    BuildGarageFloor(engine);
    BuildShowroomLook(engine);
    MenuLighting::Build(engine);
    BuildDisplaySpot(engine);
    BuildCamera(engine);
    BuildCanvas(engine);
    BuildGarageCelebration(engine);
    BuildGarageSkinSwap(engine);
    GameObject& menu = engine.CreateGameObject("MainMenuLogic");
    // The right-hand side is evaluated first, so ShowInitialPanels is already on the object when
    // MainMenuLogic is added and receives the reference.
    menu.AddComponent<MainMenuLogic>().showInitialPanels = menu.AddComponent<ShowInitialPanels>();
    engine.CreateGameObject("PostInitializationController").AddComponent<PostInitializationController>();
}

// The name is the same constant the display spot carries, so the two stay matched. The builder
// runs for each car made from the template, and CarStatus is added once the car's own parts are
// there.
void RegisterGarageDisplayCar(Engine& engine)
{
    engine.RegisterTemplate(kGarageDisplayCarTemplate, [](GameObject& root) {
        TestCar::Build(root);
        root.AddComponent<CarStatus>();
    });
}
