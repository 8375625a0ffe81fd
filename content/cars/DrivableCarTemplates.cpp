/*
 * Registers the builders that turn the list of car templates into drivable cars, together with the
 * head-lamp rig, the spawn floor piece and the car library that maps car IDs to template names.
 * Each car's builder starts from the shared car template and then layers on driving, trigger,
 * sound, damage, interior, tuning and world parts. The steps talk to each other through the root
 * object: later ones fetch components and look up children by name that earlier ones added, so
 * their order matters. Template names come from one function, which keeps the library's paths and
 * the registered names in step.
 */
#include "content/setup/GameLayers.h"
#include "content/cars/DrivableCarTemplates.h"

#include <memory>
#include <vector>

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "actionphase/driving/SecureSpawnCollider.h"
#include "actionphase/driving/ZAV_DisableOnUI.h"
#include "content/cars/CarAudio.h"
#include "content/cars/CarBodyBuilder.h"
#include "content/cars/CarTuning.h"
#include "content/cars/CarTemplates.h"
#include "content/cars/DrivableCarExtras.h"
#include "content/cars/DrivableCarWorld.h"
#include "content/cars/DrivableCarParts.h"
#include "content/cars/PrefabLibraryContent.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "platform/engine.h"
#include "platform/light.h"
#include "platform/physics.h"
#include "platform/physics_joint.h"
#include "platform/rendering.h"
#include "vehicle/camera/VehicleCameraValues.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/damage/ZAVVP_VehicleDamage.h"
#include "vehicle/input/ZAV_CarInput_Quillons.h"
#include "vehicle/visuals/ZAVVP_CarVisuals.h"

namespace {
constexpr float kSecurePieceSize = 20.0f;
constexpr float kSecurePieceThickness = 0.2f;

// Unlike a plain child, it is put on the layer the caller names. The position is set after
// parenting and is relative to the parent.
GameObject& Child(GameObject& parent, const std::string& name, const Vector3& localPosition, int layer)
{
    GameObject& child = parent.engine().CreateGameObject(name, parent.transform());
    child.SetLayer(layer);
    child.transform().SetLocalPosition(localPosition);
    return child;
}

// The point the chase camera follows: the middle of the car, at roof height.
GameObject& AddCameraTarget(GameObject& root, const CarTemplateData& car, Rigidbody& body)
{
    GameObject& target = Child(root, "CameraTarget", {0.0f, CarBodyBuilder::kGroundClearance + car.height, 0.0f},
                               DrivableCars::kPlayerLayer);
    target.AddComponent<VehicleCameraValues>().targetRigidbody = body;
    return target;
}

// The driver's eyes, on a joint that lets the view sway a little with the car and springs it back.
GameObject& AddInteriorCamera(GameObject& root, const CarTemplateData& car, Rigidbody& body, ConfigurableJoint*& joint)
{
    // Left of centre, since negative x is the left side, and slightly behind the middle: a car 1.8
    // m wide and 4.5 m long gives x -0.36 and z -0.36.
    const Vector3 eyes{-car.width * 0.2f, CarBodyBuilder::kGroundClearance + car.height + 0.35f, -car.length * 0.08f};
    GameObject& seat = Child(root, "NewInteriorCamera", eyes, DrivableCars::kPlayerLayer);
    Rigidbody& head = seat.AddComponent<Rigidbody>();
    head.SetMass(5.0f);
    // Without gravity the head doesn't sag against the joint; only the car's motion moves it.
    head.SetUseGravity(false);
    joint = &seat.AddComponent<ConfigurableJoint>();
    joint->SetConnectedBody(&body);
    // Automatic set-up would work out the anchor itself and override the one given next. The eye
    // point serves both as the seat's local position and as the anchor in the car body's space,
    // because the seat is a direct child of the body's object; the two must stay equal or the
    // joint starts out strained.
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetConnectedAnchor(eyes);
    joint->angularXMotion = ConfigurableJointMotion::Limited;
    joint->angularYMotion = ConfigurableJointMotion::Limited;
    joint->angularZMotion = ConfigurableJointMotion::Limited;
    // Pitch has separate lower and upper limits, here -4 and 4 degrees, while one number limits
    // yaw and roll to 3 degrees either way. The drives below pull the view back to the middle
    // within that play.
    joint->lowAngularXLimit = -4.0f;
    joint->highAngularXLimit = 4.0f;
    joint->angularYLimit = 3.0f;
    joint->angularZLimit = 3.0f;
    joint->angularXDrive = JointDrive{400.0f, 30.0f};
    joint->angularYZDrive = JointDrive{400.0f, 30.0f};
    Camera& camera = seat.AddComponent<Camera>();
    camera.SetFieldOfView(65.0f);
    // A near plane of 5 cm keeps the close cockpit pieces from being cut away.
    camera.SetNearClipPlane(0.05f);
    // Starts switched off, so its camera doesn't draw until the interior view is chosen. The joint
    // goes back through the reference parameter, as the return value is the seat.
    seat.SetActive(false);
    return seat;
}

// The collider the world's trigger volumes look for.
void AddPlayerTrigger(GameObject& root, const CarTemplateData& car)
{
    // Half the body height above the clearance centres the box on the lower body, so it reaches
    // from the clearance to clearance plus car.height; the cabin above isn't covered.
    GameObject& trigger = Child(root, "PlayerTrigger", {0.0f, CarBodyBuilder::kGroundClearance + car.height * 0.5f, 0.0f},
                                DrivableCars::kPlayerLayer);
    BoxCollider& box = trigger.AddComponent<BoxCollider>();
    box.SetSize({car.width, car.height, car.length});
    // As a trigger it reports overlaps but never pushes, so it adds no contacts to the car's own
    // colliders.
    box.SetIsTrigger(true);
    trigger.AddComponent<PlayerTrigger>().info = "The player's car, for the world's trigger volumes";
}

std::vector<Ref<Renderer>> BodyRenderers(const GameObject& root)
{
    std::vector<Ref<Renderer>> body;
    for (Renderer* renderer : root.GetComponentsInChildren<Renderer>(true)) {
        // Matches "Body" anywhere in the object's name, with exact case, on inactive objects too.
        // Renaming the body object would leave the list empty without an error.
        if (renderer->gameObject().name().find("Body") != std::string::npos) body.emplace_back(renderer);
    }
    return body;
}

void AddDrivingCarObject(GameObject& root, const CarTemplateData& car)
{
    // The rigid body must already be on the root, as it is dereferenced unchecked;
    // BuildCarTemplate runs first for that reason.
    Rigidbody& body = *root.GetComponent<Rigidbody>();
    auto& damage = root.AddComponent<ZAVVP::ZAVVP_VehicleDamage>();
    root.AddComponent<ZAVVP::ZAVVP_CarVisuals>();
    // The input component keeps a reference to the damage component, so the damage has to be added
    // before it.
    root.AddComponent<ZAV_CarInput_Quillons>().vehicleDamage = damage;

    auto& status = root.AddComponent<CarStatus_ActionPhase>();
    status.carID = car.carID;
    FillCarReferences(root, status);
    // Set after FillCarReferences so that this list is the one that stays. It is gathered before
    // the later build steps, so renderers they add are not in it.
    status.references.body = BodyRenderers(root);
    for (WheelCollider* wheel : root.GetComponentsInChildren<WheelCollider>(true)) status.wheelCollidersToWatch.emplace_back(wheel);
    status.cameraTarget = AddCameraTarget(root, car, body);
    ConfigurableJoint* joint = nullptr;
    GameObject& interior = AddInteriorCamera(root, car, body, joint);
    status.interiorCameraJoint = joint;
    // The two exterior views take the driving scene's chase camera on the car's first frame.
    status.GameplayCameras = {
        {GameplayCameraView::exterior, false, nullptr},
        {GameplayCameraView::NewInteriorCamera, true, interior},
        {GameplayCameraView::Exterior_Effects, false, nullptr},
    };
}

std::shared_ptr<Material> LampMaterial(const Color& color)
{
    auto material = std::make_shared<Material>(ShaderLibrary().Find("Unlit/Color"));
    material->SetColor(color);
    return material;
}

// Two head-lamp beams and their glowing lenses, placed from the car's origin; the same rig for every car.
void BuildFrontLights(GameObject& root)
{
    const auto glow = LampMaterial(Color(1.0f, 0.97f, 0.85f, 1.0f));
    for (const float side : {-0.6f, 0.6f}) {
        GameObject& beam = root.engine().CreateGameObject(side < 0 ? "Light Left" : "Light Right", root.transform());
        beam.transform().SetLocalPosition({side, 0.7f, 1.9f});
        // A positive pitch points the beam down. From 0.7 m up, 8 degrees brings its axis to the
        // level of the origin about 0.7 / tan 8 = 5 m ahead of the lamp.
        beam.transform().SetLocalRotation(Quaternion::Euler(8.0f, 0.0f, 0.0f));
        Light& light = beam.AddComponent<Light>();
        light.SetType(LightType::Spot);
        light.SetColor(Color(1.0f, 0.95f, 0.85f, 1.0f));
        light.SetIntensity(2.0f);
        light.SetRange(40.0f);
        light.SetSpotAngle(60.0f);
        GameObject& lens = root.engine().CreateGameObject("Lamp", beam.transform());
        // Only the lens is scaled, not the beam. The flare is hung on the beam later and would be
        // squashed by a scale there.
        lens.transform().SetLocalScale({0.22f, 0.1f, 0.02f});
        lens.AddComponent<MeshFilter>().SetSharedMesh(Mesh::CreatePrimitive(PrimitiveType::Cube));
        lens.AddComponent<MeshRenderer>().SetSharedMaterial(glow);
    }
    // Has to follow the loop: it searches the rig for lights and would find none before.
    DrivableCarExtras::AddLampFlares(root);
}

// The top face lies at the piece's origin minus the spawn's lift over the ground, flush with the ground found.
void BuildSecureCollider(GameObject& root)
{
    BoxCollider& box = root.AddComponent<BoxCollider>();
    box.SetSize({kSecurePieceSize, kSecurePieceThickness, kSecurePieceSize});
    // The box is placed by its centre, so half the thickness, 0.1, is taken off as well. Without
    // that the surface would stand 0.1 too high.
    box.SetCenter({0.0f, -ActionPhaseLogic::kSpawnHeightOverGround - kSecurePieceThickness * 0.5f, 0.0f});
    root.AddComponent<SecureSpawnCollider>();
}

PrefabLibraryManager BuildCarLibrary()
{
    PrefabLibraryManager library;
    for (const CarTemplateData& car : AllCarTemplates()) {
        CarItem item;
        item.carID = car.carID;
        item.mainPrefab.path = DrivableCars::DrivableTemplateName(car);
        item.dummyPrefab.path = car.templateName;
        library.carLibrary.objects.push_back(item);
    }
    PrefabLibraryContent::Complete(library);
    return library;
}

// The parts that only make sense for a car driven in the world (the sphere that wakes props, the shadow and
// light projectors); the drivable car has no display-only part.
void AddWorldOnlyParts(GameObject& root)
{
    // Looks the parts up by the names DrivableCarParts gives them. A name that isn't found is
    // skipped silently, so a rename there must be repeated here.
    auto& parts = root.AddComponent<ZAV_DisableOnUI>();
    for (const char* name : {"PropSphereDetection", "ShadowProjector", "LightProjector"}) {
        if (Transform* part = root.transform().Find(name)) parts.enviroObjects.emplace_back(part->gameObject());
    }
}
}  // namespace

std::string DrivableCars::DrivableTemplateName(const CarTemplateData& car)
{
    return car.templateName + kTemplateSuffix;
}

void DrivableCars::BuildDrivableCar(GameObject& root, const CarTemplateData& car)
{
    // The template comes first, as the driving step needs its rigid body. DrivableCarParts
    // dereferences the damage component from that driving step and creates "Interior" without
    // checking for one, so AddInterior must follow it; the other way round there would be two,
    // with the status pointing at the one without the window. The world-only list comes last
    // because it can gather only parts that exist.
    BuildCarTemplate(root, car);
    root.SetTag(GameLayers::kPlayerTag);
    AddDrivingCarObject(root, car);
    AddPlayerTrigger(root, car);
    AddCarAudio(root, CarSizeOf(car.mass));
    DrivableCarParts::Add(root, car);
    DrivableCarExtras::AddInterior(root, car);
    DrivableCarExtras::AddSpecialEquipment(root, car);
    CarTuning::Add(root, car);
    DrivableCarWorld::Add(root, car);
    AddWorldOnlyParts(root);
}

void RegisterDrivableCars(Engine& engine)
{
    engine.layers().SetLayerName(DrivableCars::kDetectPlayerLayer, "DetectPlayer");
    engine.layers().SetLayerName(DrivableCars::kPlayerLayer, "Player");
    for (const CarTemplateData& car : AllCarTemplates()) {
        // The lambda copies the car's data, so the builder doesn't depend on the loop variable
        // when it runs later.
        engine.RegisterTemplate(DrivableCars::DrivableTemplateName(car),
                                [car](GameObject& root) { DrivableCars::BuildDrivableCar(root, car); });
    }
    engine.RegisterTemplate(DrivableCars::kFrontLightsResource, BuildFrontLights);
    engine.RegisterTemplate(ActionPhaseLogic::kSecureColliderResource, BuildSecureCollider);
    // Passes the function itself, not a finished library, so the library is built when the
    // resource system calls it.
    PrefabLibraryManager::RegisterResource(BuildCarLibrary);
    PrefabLibraryContent::Register(engine);
}
