/*
 * Assembles a complete drivable car on an empty root object from fixed dimensions and tuning
 * values. Build adds the body boxes and the rigid body, then four wheel colliders and four visual
 * wheels in one common order, and hands both lists to the controller. The order front left, front
 * right, rear left, rear right is what tells the front axle from the rear. The registered template
 * runs Build and then adds the car audio, so a direct call to Build gives the same car without
 * that step.
 */
#include "content/cars/TestCar.h"

#include <string>

#include "content/cars/CarAudio.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "vehicle/physics/RigidbodyPause.h"
#include "vehicle/physics/VehicleTireEffects.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"

namespace {
// The car's origin is on the ground between the wheels. A wheel collider's centre is the fully compressed
// wheel centre, so at rest (about 40 % compressed) the tyres sit on the ground.
constexpr float kColliderHeight = TestCar::kWheelRadius + TestCar::kSuspensionTravel * 0.6f;

WheelCollider& AddWheel(GameObject& root, const std::string& name, float x, float z)
{
    Engine& engine = root.engine();
    GameObject& object = engine.CreateGameObject(name, root.transform());
    object.SetLayer(TestCar::kLayer);
    // The height is 0.31 + 0.6 * 0.2 = 0.43 m. With the suspension 40 % compressed the wheel hangs
    // 0.12 m lower, its centre at 0.31 m, which is one radius above the ground.
    object.transform().SetLocalPosition({x, kColliderHeight, z});
    WheelCollider& wheel = object.AddComponent<WheelCollider>();
    wheel.radius = TestCar::kWheelRadius;
    wheel.suspensionDistance = TestCar::kSuspensionTravel;
    wheel.mass = 18.0f;
    wheel.suspensionSpring = JointSpring{32000.0f, 3800.0f, 0.5f};
    return wheel;
}

// Makes a bare transform for the controller to move, with no collider of its own. It starts one
// wheel radius up, which is the resting height of the matching collider's wheel.
GameObject& AddVisualWheel(GameObject& root, const std::string& name, float x, float z)
{
    GameObject& visual = root.engine().CreateGameObject(name, root.transform());
    visual.transform().SetLocalPosition({x, TestCar::kWheelRadius, z});
    return visual;
}

void AddBody(GameObject& root)
{
    // Both boxes share this one material, so a friction change made through either of them affects
    // the whole body.
    auto paint = std::make_shared<PhysicMaterial>("Car Body");
    paint->dynamicFriction = 0.3f;
    paint->staticFriction = 0.3f;
    BoxCollider& lower = root.AddComponent<BoxCollider>();
    lower.SetCenter({0.0f, 0.55f, 0.0f});   // 0.22 m ground clearance
    lower.SetSize({1.7f, 0.66f, 3.95f});
    lower.SetSharedMaterial(paint);
    GameObject& cabin = root.engine().CreateGameObject("Cabin", root.transform());
    cabin.SetLayer(TestCar::kLayer);
    // The lower box spans 0.22 to 0.88 m in height and the cabin 0.875 to 1.425 m, so they overlap
    // by 5 mm and leave no gap. Moving or resizing one means checking the other.
    cabin.transform().SetLocalPosition({0.0f, 1.15f, -0.25f});
    BoxCollider& top = cabin.AddComponent<BoxCollider>();
    top.SetSize({1.5f, 0.55f, 2.1f});
    top.SetSharedMaterial(paint);
}

void ConfigureController(Tarmic::ZAV_VehicleControllerCustom& controller, const std::vector<WheelCollider*>& colliders,
                         const std::vector<GameObject*>& visuals)
{
    TestCar::AddFrontDriveWheels(controller, colliders, visuals);
    // 60 % of the weight on the front axle, the centre of mass 0.5 m above the ground.
    controller.centerOfMassMode = Tarmic::VehicleController::CenterOfMassMode::Parametric;
    controller.centerOfMassPosition = 0.6f;
    // The offset counts from the height of the wheel colliders, not from the ground: 0.5 - 0.43 =
    // 0.07 m. Because it is derived, the centre of mass stays at 0.5 m when the radius or the
    // travel changes.
    controller.centerOfMassHeightOffset = 0.5f - kColliderHeight;
    controller.maxSpeedForward = 60.0f;   // where the drive force runs out
    controller.maxSpeedReverse = 12.0f;
    controller.tireFriction = 1.0f;
    controller.antiRoll = 0.2f;
    controller.maxSteerAngle = 35.0f;
    controller.aeroDrag = 0.4f;           // ½ ρ Cd A: 0.5 · 1.2 · 0.32 · 2.1 m²
    controller.aeroDownforce = 0.05f;
    controller.driveBalance = 0.5f;
    controller.brakeBalance = 0.55f;
    // Two driven wheels give 5,200 N at standstill, about 4.3 m/s² for the 1,200 kg car.
    controller.maxDriveForce = 2600.0f;   // per driven wheel at standstill, about 100 kW through the gears
    controller.forceCurveShape = 0.5f;
    controller.maxBrakeForce = 3000.0f;
    controller.processContacts = true;
    controller.suspensionCompresionBoostFactor = 0.1f;
    controller.stableHighSpeed = true;
    controller.breakingChanges = true;
}
}   // namespace

void TestCar::Build(GameObject& root)
{
    root.SetLayer(kLayer);
    AddBody(root);
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetMass(kMass);
    body.SetAngularDrag(0.05f);
    body.SetInterpolation(RigidbodyInterpolation::Interpolate);
    body.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);

    const float x = kTrack * 0.5f;
    const float z = kWheelbase * 0.5f;
    // AddFrontDriveWheels treats the first two entries as the front axle and pairs colliders with
    // visuals by index, so both lists must keep this order. The positions are half the track (0.74
    // m) and half the wheelbase (1.25 m) from the middle.
    const std::vector<WheelCollider*> colliders = {&AddWheel(root, "Wheel FL", -x, z), &AddWheel(root, "Wheel FR", x, z),
                                                   &AddWheel(root, "Wheel RL", -x, -z), &AddWheel(root, "Wheel RR", x, -z)};
    const std::vector<GameObject*> visuals = {&AddVisualWheel(root, "Visual FL", -x, z), &AddVisualWheel(root, "Visual FR", x, z),
                                              &AddVisualWheel(root, "Visual RL", -x, -z), &AddVisualWheel(root, "Visual RR", x, -z)};

    auto& controller = root.AddComponent<Tarmic::ZAV_VehicleControllerCustom>();
    ConfigureController(controller, colliders, visuals);
    VehicleTireEffects& effects = root.AddComponent<VehicleTireEffects>();
    effects.tireWidth = 0.195f;
    effects.Zav_TireSmoke = true;   // feeds the surface particles (grass bits)
    root.AddComponent<Tarmic::RigidbodyPause>();
}

void RegisterTestCar(Engine& engine)
{
    engine.RegisterTemplate(TestCar::kTemplateName, [](GameObject& root) {
        // Build comes first, and the audio is then chosen by the same mass that Build gives the
        // rigid body.
        TestCar::Build(root);
        AddCarAudio(root, CarSizeOf(TestCar::kMass));
    });
}

void TestCar::AddFrontDriveWheels(Tarmic::VehicleController& controller, const std::vector<WheelCollider*>& colliders,
                                  const std::vector<GameObject*>& visuals)
{
    using Wheel = Tarmic::VehicleController::Wheel;
    // The visuals must be at least as many as the colliders, since both are read with the same
    // index. Wheels are appended, so a second call on the same controller would list them twice.
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        const bool front = i < 2;
        Wheel wheel;
        wheel.wheelCollider = colliders[i];
        wheel.wheelTransform = visuals[i];
        wheel.steer = front;
        wheel.drive = front;
        wheel.brake = true;
        wheel.handbrake = !front;
        controller.wheels.push_back(wheel);
    }
}
