/*
 * Derives the measures of 27 cars from their index and builds each one as a tree of game objects.
 * RegisterCarTemplates registers the looks, then one callback per car that builds the body, wheels
 * and controller, adds a CarStatus, points it at the built parts and adds the display parts. That
 * order matters, because the later steps find the earlier parts by object name, such as "Visual
 * FL". The names and the corner order are thus an agreement between the code that builds and the
 * code that looks up.
 */
#include "content/cars/CarTemplates.h"

#include <cmath>
#include <memory>

#include "content/cars/CarBodyBuilder.h"
#include "content/cars/CarLooks.h"
#include "content/cars/DisplayCarParts.h"
#include "content/cars/TestCar.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "vehicle/car/CarStatus.h"
#include "vehicle/physics/RigidbodyPause.h"
#include "vehicle/physics/VehicleTireEffects.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"

namespace {
constexpr int kCarCount = 27;   // car_000 .. car_026
// Used for the colliders' travel and also for their height, in BuildCarTemplate and again in
// ConfigureController; the two heights have to stay equal.
constexpr float kSuspensionTravel = 0.2f;
// BuildCarTemplate pairs these with the wheel positions by index, so the body builder must give
// its positions in this order and no more than four of them.
constexpr const char* kCorners[] = {"FL", "FR", "RL", "RR"};

std::vector<Ref<Renderer>> NamedRenderers(const GameObject& root, const std::string& name)
{
    std::vector<Ref<Renderer>> found;
    for (Renderer* renderer : root.GetComponentsInChildren<Renderer>(true)) {
        if (renderer->gameObject().name() == name) found.emplace_back(renderer);
    }
    return found;
}

// A corner that is not found is skipped and leaves no gap, so an index stands for the same corner
// as in kCorners only when all four exist, as they do after BuildCarTemplate.
std::vector<Ref<GameObject>> CornerObjects(GameObject& root, const std::string& prefix)
{
    std::vector<Ref<GameObject>> found;
    for (const char* corner : kCorners) {
        if (Transform* child = root.transform().Find(prefix + corner)) found.emplace_back(child->gameObject());
    }
    return found;
}

// Hues a golden-ratio step apart around the colour wheel, lighter and darker in turn: every car has its own
// paint, and neighbouring cars never look alike.
Color PaintFor(int index)
{
    const float hue = std::fmod(static_cast<float>(index) * 0.618034f, 1.0f);
    const float value = index % 2 == 0 ? 0.9f : 0.6f;
    const auto channel = [hue](float offset) {
        // A clipped triangle wave that turns the hue into one colour channel; the offsets 0, 4 and
        // 2 below give red, green and blue. Hue 0 gives 2, 0 and 0 before clamping, so car 0 is
        // pure red at brightness 0.9.
        const float x = std::fabs(std::fmod(hue * 6.0f + offset, 6.0f) - 3.0f) - 1.0f;
        return std::fmin(std::fmax(x, 0.0f), 1.0f);
    };
    return Color(channel(0.0f) * value, channel(4.0f) * value, channel(2.0f) * value, 1.0f);
}

// Sizes from small hatchbacks to large saloons; the length step (7 of 29) gives every car its own length.
CarTemplateData DataFor(int index)
{
    CarTemplateData car;
    car.carID = static_cast<CarID>(index);
    // Adding 1000 and dropping the first digit pads to three digits: 5 becomes "1005", then "005".
    const std::string number = std::to_string(1000 + index).substr(1);
    car.templateName = "Car_" + number;
    car.paint = PaintFor(index);
    // The remainders spread each measure over a fixed range without a table. Car 5 gets 35 % 29 =
    // 6, so 3.9 m of length, and by the same method 1.68 m of width, 0.70 m of height, a wheel
    // radius of 0.375 m and 1385 kg.
    car.length = 3.6f + 0.05f * static_cast<float>((index * 7) % 29);
    car.width = 1.6f + 0.02f * static_cast<float>((index * 5) % 21);
    car.height = 0.55f + 0.01f * static_cast<float>((index * 3) % 23);
    car.wheelRadius = 0.29f + 0.005f * static_cast<float>((index * 11) % 19);
    car.mass = 1000.0f + 35.0f * static_cast<float>((index * 13) % 27);
    return car;
}

GameObject& AddChild(GameObject& parent, const std::string& name, const Vector3& localPosition)
{
    GameObject& child = parent.engine().CreateGameObject(name, parent.transform());
    child.SetLayer(TestCar::kLayer);
    child.transform().SetLocalPosition(localPosition);
    return child;
}

// The colliders: the lower body and the cabin as boxes. The look comes from the body builder.
void AddBody(GameObject& root, const CarTemplateData& car, const CarBodyBuilder& look)
{
    const auto bodyFriction = std::make_shared<PhysicMaterial>("Car Body");
    bodyFriction->dynamicFriction = 0.3f;
    bodyFriction->staticFriction = 0.3f;
    const float centreY = CarBodyBuilder::kGroundClearance + car.height * 0.5f;
    look.BuildBody(root);
    BoxCollider& lower = root.AddComponent<BoxCollider>();
    lower.SetCenter({0.0f, centreY, 0.0f});
    lower.SetSize({car.width, car.height, car.length});
    lower.SetSharedMaterial(bodyFriction);

    // The cabin scales with the lower body and rests on top of it, since its centre is raised by
    // half its own height. A body 0.70 m high gets a cabin 0.56 m high.
    const Vector3 cabinSize{car.width * 0.88f, car.height * 0.8f, car.length * 0.52f};
    GameObject& cabin = AddChild(root, "Cabin", {0.0f, CarBodyBuilder::kGroundClearance + car.height + cabinSize.y * 0.5f,
                                                 -car.length * 0.06f});
    BoxCollider& top = cabin.AddComponent<BoxCollider>();
    top.SetSize(cabinSize);
    top.SetSharedMaterial(bodyFriction);
}

// A wheel collider's centre is the fully compressed wheel centre, so at rest (about 40 % compressed) the tyre
// sits on the ground.
WheelCollider& AddWheelCollider(GameObject& root, const std::string& name, const Vector3& at,
                                const CarTemplateData& car)
{
    GameObject& object = AddChild(root, name, at);
    WheelCollider& wheel = object.AddComponent<WheelCollider>();
    wheel.radius = car.wheelRadius;
    wheel.suspensionDistance = kSuspensionTravel;
    wheel.mass = 18.0f;
    // Stiffer springs for heavier cars keep every car's rest compression about the same.
    const float perWheelLoad = car.mass * 0.25f;
    // Spring and damper both follow the load: a 1000 kg car has 250 kg per wheel, which gives
    // 26750 and 3175.
    wheel.suspensionSpring = JointSpring{perWheelLoad * 107.0f, perWheelLoad * 12.7f, 0.5f};
    return wheel;
}

// The controller turns and spins the visual wheel; the tyre and rim hang under it.
GameObject& AddVisualWheel(GameObject& root, const std::string& name, const Vector3& at, const CarBodyBuilder& look)
{
    GameObject& visual = AddChild(root, name, at);
    // The sign of x tells the body builder which side of the car the wheel is on.
    look.BuildWheel(visual, at.x < 0.0f);
    return visual;
}

void ConfigureController(Tarmic::ZAV_VehicleControllerCustom& controller, const CarTemplateData& car,
                         const std::vector<WheelCollider*>& colliders, const std::vector<GameObject*>& visuals)
{
    TestCar::AddFrontDriveWheels(controller, colliders, visuals);
    const float colliderHeight = car.wheelRadius + kSuspensionTravel * 0.6f;
    controller.centerOfMassMode = Tarmic::VehicleController::CenterOfMassMode::Parametric;
    controller.centerOfMassPosition = 0.6f;
    // Takes the collider height off a fixed 0.5, so the offset shrinks as wheels grow: a radius of
    // 0.31 gives 0.07, and 0.38 gives 0.
    controller.centerOfMassHeightOffset = 0.5f - colliderHeight;
    controller.maxSpeedForward = 60.0f;
    controller.maxSpeedReverse = 12.0f;
    controller.tireFriction = 1.0f;
    // The tuning components grip up to 3.5 times harder on the gas; at that grip a lower anti-roll rolls the car
    // over in a slow turn.
    controller.antiRoll = 0.5f;
    controller.maxSteerAngle = 35.0f;
    controller.aeroDrag = 0.4f;
    controller.aeroDownforce = 0.05f;
    controller.driveBalance = 0.5f;
    controller.brakeBalance = 0.55f;
    // The same acceleration for every car: drive and brake force grow with the mass.
    controller.maxDriveForce = 2.17f * car.mass;
    controller.forceCurveShape = 0.5f;
    controller.maxBrakeForce = 2.5f * car.mass;
    controller.processContacts = true;
    controller.suspensionCompresionBoostFactor = 0.1f;
    controller.stableHighSpeed = true;
    controller.breakingChanges = true;
}
}  // namespace

const std::vector<CarTemplateData>& AllCarTemplates()
{
    // Built on the first call and kept until the program ends, so references to the list stay
    // valid. Entries are added by rising index, so a car's position equals its number.
    static const std::vector<CarTemplateData> cars = [] {
        std::vector<CarTemplateData> list;
        for (int index = 0; index < kCarCount; ++index) list.push_back(DataFor(index));
        return list;
    }();
    return cars;
}

void BuildCarTemplate(GameObject& root, const CarTemplateData& car)
{
    root.SetLayer(TestCar::kLayer);
    const CarBodyBuilder look(car);
    AddBody(root, car, look);
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetMass(car.mass);
    body.SetAngularDrag(0.05f);
    body.SetInterpolation(RigidbodyInterpolation::Interpolate);
    body.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);

    const std::vector<Vector3> wheels = look.WheelPositions();
    std::vector<WheelCollider*> colliders;
    std::vector<GameObject*> visuals;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        // Raised above the tyre's radius by 60 % of the travel, which leaves the other 40 % as
        // compression at rest. The visual wheel and the caliper use the builder's position
        // unchanged.
        const Vector3 collider(wheels[i].x, car.wheelRadius + kSuspensionTravel * 0.6f, wheels[i].z);
        colliders.push_back(&AddWheelCollider(root, std::string("Wheel ") + kCorners[i], collider, car));
        visuals.push_back(&AddVisualWheel(root, std::string("Visual ") + kCorners[i], wheels[i], look));
        // An empty pivot at the wheel centre, which FillCarReferences later finds by this name.
        AddChild(root, std::string("Caliper ") + kCorners[i], wheels[i]);
    }
    // Comes after the loop because the controller is set up from the finished colliders and visual
    // wheels, matched by index.
    auto& controller = root.AddComponent<Tarmic::ZAV_VehicleControllerCustom>();
    ConfigureController(controller, car, colliders, visuals);
    VehicleTireEffects& effects = root.AddComponent<VehicleTireEffects>();
    effects.tireWidth = 0.195f;
    effects.Zav_TireSmoke = true;
    root.AddComponent<Tarmic::RigidbodyPause>();
}

// Needs the parts from BuildCarTemplate in place; a name that matches nothing leaves its list
// empty or short and raises no error.
void FillCarReferences(GameObject& root, CarStatus& status)
{
    CarStatus::CarReferences& refs = status.references;
    refs.body = NamedRenderers(root, "Body");
    refs.glass = NamedRenderers(root, "Glass");
    refs.details = NamedRenderers(root, "Trim");
    refs.wheels = CornerObjects(root, "Visual ");
    refs.callipers = CornerObjects(root, "Caliper ");
}

void RegisterCarTemplates(Engine& engine)
{
    CarLooks::Register(engine);
    for (const CarTemplateData& car : AllCarTemplates())
        engine.RegisterTemplate(car.templateName, [car](GameObject& root) {
            BuildCarTemplate(root, car);
            // Has to be added before DisplayCarParts::Add, which looks for a CarStatus on the root
            // and sets up the miniature camera poses only if it finds one.
            CarStatus& status = root.AddComponent<CarStatus>();
            status.carID = car.carID;
            FillCarReferences(root, status);
            DisplayCarParts::Add(root, car);
        });
}
