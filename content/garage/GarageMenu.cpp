#include "content/garage/GarageMenu.h"

#include "content/garage/GarageScreens.h"
#include "content/garage/GarageTopbar.h"
#include "content/lighting/MenuLighting.h"
#include "content/setup/HdAssetsPack.h"
#include "content/cars/TestCar.h"
#include "content/ui/UiBuild.h"
#include "customization/thumbnails/CustomThumbnails.h"
#include "customization/thumbnails/ZAV_TakeThumbnail.h"
#include "frame/audio/Music_AudioEvent.h"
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
#include "platform/shader.h"
#include "platform/virtual_camera.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "ui/animation/Veil_FOV.h"
#include "ui/navigation/UINavigationManager.h"
#include "vehicle/car/CarStatus.h"
#include "world/quality/CameraSettingsInstance.h"

namespace {
constexpr int kGarageFloorLayer = 10;

void BuildGarageFloor(Engine& engine)
{
    GameObject& floor = engine.CreateGameObject("GarageFloor");
    floor.SetLayer(kGarageFloorLayer);
    BoxCollider& box = floor.AddComponent<BoxCollider>();
    box.SetCenter({0.0f, -0.5f, 0.0f});   // the top face is the floor at height 0
    box.SetSize({30.0f, 1.0f, 30.0f});
}

// The showroom around the display car: a dark, slightly glossy floor, a key light from the front left, a spot
// light over the car's place and a cool fill from the sky.
Light* BuildShowroomLook(Engine& engine)
{
    GameObject& floor = engine.CreateGameObject("GarageFloorLook");
    floor.transform().SetLocalScale({20.0f, 1.0f, 20.0f});   // the plane is 10 m square
    // Drawn a little below the collision floor, so a shadow plane 1 mm above the floor never fights it in depth.
    floor.transform().SetPosition({0.0f, -0.005f, 0.0f});
    floor.AddComponent<MeshFilter>().SetSharedMesh(Mesh::CreatePrimitive(PrimitiveType::Plane));
    auto concrete = std::make_shared<Material>(ShaderLibrary().Find("Standard"));
    concrete->SetName("MTL_GarageFloor");
    concrete->SetColor(Color(0.2f, 0.21f, 0.23f, 1.0f));
    concrete->SetFloat("_Glossiness", 0.7f);
    floor.AddComponent<MeshRenderer>().SetSharedMaterial(concrete);
    HdAssetsPack::AddGarageLoader(engine, {concrete});

    GameObject& keyLight = engine.CreateGameObject("GarageKeyLight");
    keyLight.transform().SetRotation(Quaternion::Euler(40.0f, 35.0f, 0.0f));
    Light& light = keyLight.AddComponent<Light>();
    light.SetType(LightType::Directional);
    light.SetColor(Color(1.0f, 0.97f, 0.92f, 1.0f));
    light.SetIntensity(1.05f);
    // The spot the car stands on, lit from straight above.
    GameObject& spotLight = engine.CreateGameObject("GarageSpotLight");
    spotLight.transform().SetPositionAndRotation({0.0f, 7.0f, 0.0f}, Quaternion::Euler(90.0f, 0.0f, 0.0f));
    Light& spot = spotLight.AddComponent<Light>();
    spot.SetType(LightType::Spot);
    spot.SetSpotAngle(55.0f);
    spot.SetRange(14.0f);
    spot.SetIntensity(1.6f);
    spot.SetColor(Color(1.0f, 0.98f, 0.94f, 1.0f));
    RenderWorld* world = RenderWorld::Of(engine);
    if (!world) return &light;
    RenderSettings& look = world->settings();
    auto sky = std::make_shared<Material>(std::make_shared<Shader>("Skybox/Gradient"));
    sky->SetName("MTL_Sky_Garage");
    sky->SetColor("_TopColor", Color(0.1f, 0.12f, 0.16f, 1.0f));
    sky->SetColor("_BottomColor", Color(0.28f, 0.3f, 0.34f, 1.0f));
    look.skybox = sky;
    look.ambientLight = Color(0.36f, 0.38f, 0.43f, 1.0f);
    return &light;
}

void BuildDisplaySpot(Engine& engine)
{
    GameObject& pool = engine.CreateGameObject("GarageDummiesReferences");
    auto& dummies = pool.AddComponent<GarageDummiesReferences>();
    dummies.displayCarTemplate = kGarageDisplayCarTemplate;
    dummies.carPosition = engine.CreateGameObject("GarageCarPosition", pool.transform());
    dummies.ground = engine.FindObjectOfType<BoxCollider>();
}

struct PlacementPose {
    GarageCamera::Placement placement;
    GarageCamera::AspectRatio aspect;
    const char* name;
    Vector3 position;
    Vector3 lookAt;
    float fieldOfView;
    float timeTransition;
};

using Placement = GarageCamera::Placement;
using Aspect = GarageCamera::AspectRatio;

// Round the spot at the origin, the car facing +z: the menu shots see its front three-quarters. The menu shots have a closer 4:3 and a wider 16:9 form; the
// workshop shots serve every screen. The placements sit under the camera rig, so the idle drift of the rig sways
// every view a little.
const PlacementPose kPlacements[] = {
    {Placement::Coppa, Aspect::Common, "CM_Coppa", {0.0f, 6.0f, 12.0f}, {0.0f, 0.5f, 0.0f}, 40.0f, 1.5f},
    {Placement::Main, Aspect::AR_4_3, "CM_Main_4_3", {5.2f, 1.7f, 6.8f}, {0.0f, 0.7f, 0.0f}, 48.0f, 1.0f},
    {Placement::Main, Aspect::AR_16_9, "CM_Main_16_9", {4.5f, 1.6f, 6.0f}, {0.0f, 0.7f, 0.0f}, 45.0f, 1.0f},
    {Placement::Garage, Aspect::AR_4_3, "CM_Garage_4_3", {-4.6f, 1.5f, 5.8f}, {0.0f, 0.6f, 0.0f}, 46.0f, 0.8f},
    {Placement::Garage, Aspect::AR_16_9, "CM_Garage_16_9", {-4.0f, 1.4f, 5.0f}, {0.0f, 0.6f, 0.0f}, 42.0f, 0.8f},
    {Placement::Workshop_body, Aspect::Common, "CM_Workshop_body", {3.8f, 1.8f, -4.6f}, {0.0f, 0.6f, 0.0f}, 42.0f, 0.6f},
    {Placement::Workshop_wheel, Aspect::Common, "CM_Workshop_wheel", {3.0f, 0.7f, 2.1f}, {0.8f, 0.1f, 1.3f}, 38.0f, 0.6f},
    {Placement::Workshop_wheelPaint, Aspect::Common, "CM_Workshop_wheelPaint", {2.4f, 0.7f, 2.2f}, {0.9f, 0.35f, 1.3f}, 38.0f, 0.6f},
    {Placement::Garage_purchase, Aspect::Common, "CM_Garage_purchase", {-3.2f, 1.1f, -4.4f}, {0.0f, 0.6f, 0.0f}, 44.0f, 1.2f},
    {Placement::Workshop_skin, Aspect::Common, "CM_Workshop_skin", {-4.4f, 2.0f, -3.6f}, {0.0f, 0.6f, 0.0f}, 42.0f, 0.6f},
    {Placement::Workshop_smoke, Aspect::Common, "CM_Workshop_smoke", {-3.0f, 0.8f, -5.6f}, {0.0f, 0.3f, -1.6f}, 46.0f, 0.6f},
    {Placement::Workshop_window, Aspect::Common, "CM_Workshop_window", {2.8f, 1.6f, 1.2f}, {0.0f, 1.0f, 0.0f}, 40.0f, 0.6f},
    {Placement::Workshop_neon, Aspect::Common, "CM_Workshop_neon", {0.0f, 0.9f, -6.0f}, {0.0f, 0.1f, 0.0f}, 48.0f, 0.6f},
};

struct LookAtPoint {
    const char* name;
    Vector3 position;
    Ref<GameObject> GarageCamera::*field;
};

// What each workshop tab looks at: the body, the right front wheel (a little under its centre, so the wheel shows
// above the workshop's list), the side, the rear tyres, the glass and the sill.
const LookAtPoint kWorkshopTargets[] = {
    {"Target_Body", {0.0f, 0.6f, 0.0f}, &GarageCamera::bodyWorkshopTarget},
    {"Target_Wheel", {0.8f, 0.1f, 1.3f}, &GarageCamera::wheelTarget},
    {"Target_Skin", {0.0f, 0.7f, 0.0f}, &GarageCamera::skinTarget},
    {"Target_Smoke", {0.0f, 0.3f, -1.7f}, &GarageCamera::smokeTarget},
    {"Target_Window", {0.0f, 1.05f, 0.2f}, &GarageCamera::windowTarget},
    {"Target_Neon", {0.0f, 0.08f, 0.0f}, &GarageCamera::neonTarget},
};

// The long and the wide cars step the lens back a little.
const GarageCamera::FOVCars kFovCars[] = {
    {CarID::car_015, 1.12f},
    {CarID::car_021, 1.08f},
};

void BuildPlacements(Engine& engine, GarageCamera& garageCamera, Transform& rig)
{
    for (const PlacementPose& pose : kPlacements) {
        GameObject& placement = engine.CreateGameObject(pose.name, rig);
        placement.transform().SetPositionAndRotation(pose.position,
                                                     Quaternion::LookRotation(pose.lookAt - pose.position));
        VirtualCamera& lens = placement.AddComponent<VirtualCamera>();
        lens.lens.fieldOfView = pose.fieldOfView;
        lens.SetEnabled(false);
        GarageCamera::CameraSetup setup;
        setup.camera = lens;
        setup.placement = pose.placement;
        setup.aspect = pose.aspect;
        setup.timeTransition = pose.timeTransition;
        setup.sphereMovementIntensity = 0.05f;
        setup.speed = 0.02f;
        garageCamera.camerasSetup.push_back(setup);
    }
    for (const LookAtPoint& point : kWorkshopTargets) {
        GameObject& target = engine.CreateGameObject(point.name);
        target.transform().SetPosition(point.position);
        garageCamera.*point.field = target;
    }
    garageCamera.fov_Cars.assign(std::begin(kFovCars), std::end(kFovCars));
}

// The veil camera under the garage camera draws no scene of its own; it keeps the garage camera's lens for the
// fades drawn over it.
void BuildVeilCamera(Engine& engine, Camera& garageLens)
{
    GameObject& veil = engine.CreateGameObject("VeilCamera", garageLens.transform());
    Camera& camera = veil.AddComponent<Camera>();
    camera.SetCullingMask(0);
    camera.SetClearFlags(CameraClearFlags::Nothing);
    camera.SetDepth(garageLens.depth() + 1.0f);
    veil.AddComponent<Veil_FOV>().refCamera = garageLens;
}

void BuildCamera(Engine& engine)
{
    GameObject& object = engine.CreateGameObject("Main Camera");
    object.SetTag("MainCamera");
    object.transform().SetPosition({4.5f, 1.6f, 6.0f});
    auto& garageCamera = object.AddComponent<GarageCamera>();
    garageCamera.camera = object.AddComponent<Camera>();
    object.AddComponent<AudioListener>();
    object.AddComponent<CameraSettingsInstance>();
    GameObject& rig = engine.CreateGameObject("CameraRig");
    garageCamera.cameraParent = rig;
    garageCamera.randomSphereMultiplier = 0.05f;
    BuildPlacements(engine, garageCamera, rig.transform());
    BuildVeilCamera(engine, *garageCamera.camera);
}

// A switched-off capture camera of the miniature renderer; the renderer switches it on for each capture.
ZAV_TakeThumbnail& AddThumbnailCamera(Engine& engine, Transform& parent, const char* name, float fieldOfView)
{
    GameObject& object = engine.CreateGameObject(name, parent);
    Camera& camera = object.AddComponent<Camera>();
    camera.SetFieldOfView(fieldOfView);
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(Color(0.16f, 0.17f, 0.2f, 1.0f));
    camera.SetEnabled(false);
    ZAV_TakeThumbnail& thumb = object.AddComponent<ZAV_TakeThumbnail>();
    thumb.BlurShader = ShaderLibrary().Find(ZAV_TakeThumbnail::kBlurShaderName);
    thumb.Offset = 1.0f;
    return thumb;
}

void BuildMiniatureRenderer(Engine& engine, GameObject& menu, Light* sceneLight)
{
    GameObject& object = engine.CreateGameObject("CustomThumbnails");
    CustomThumbnails& thumbnails = object.AddComponent<CustomThumbnails>();
    thumbnails.garageThumbCam = AddThumbnailCamera(engine, object.transform(), "ThumbCam_Garage", 30.0f);
    thumbnails.skinsThumbCam = AddThumbnailCamera(engine, object.transform(), "ThumbCam_Skins", 30.0f);
    thumbnails.customSkinThumbCam = AddThumbnailCamera(engine, object.transform(), "ThumbCam_CustomSkin", 30.0f);
    thumbnails.mainLight = sceneLight;
    thumbnails.dummies = engine.FindObjectOfType<GarageDummiesReferences>();
    menu.GetComponent<MainMenuLogic>()->customThumbnails = thumbnails;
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

void BuildGarageMenu(Engine& engine)
{
    BuildGarageFloor(engine);
    Light* keyLight = BuildShowroomLook(engine);
    MenuLighting::Build(engine);
    BuildDisplaySpot(engine);
    BuildCamera(engine);
    BuildCanvas(engine);
    BuildGarageCelebration(engine);
    BuildGarageSkinSwap(engine);
    GameObject& menu = engine.CreateGameObject("MainMenuLogic");
    menu.AddComponent<MainMenuLogic>().showInitialPanels = menu.AddComponent<ShowInitialPanels>();
    menu.AddComponent<Music_AudioEvent>();
    BuildMiniatureRenderer(engine, menu, keyLight);
    engine.CreateGameObject("PostInitializationController").AddComponent<PostInitializationController>();
}

void RegisterGarageDisplayCar(Engine& engine)
{
    engine.RegisterTemplate(kGarageDisplayCarTemplate, [](GameObject& root) {
        TestCar::Build(root);
        root.AddComponent<CarStatus>();
    });
}
