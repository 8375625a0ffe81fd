/*
 * Turns a table of vehicle kinds into engine templates and builds a complete car whenever one of
 * them is instantiated. Register stores a builder under each template name, and that builder later
 * fills an empty root with body, physics, driver, adapter, voices and wheels. The work runs root
 * first: layer and body come before the parts, because children copy the root's layer and cargo
 * and carts need its Rigidbody. Ordinary kinds start kinematic and carry wheel colliders, while
 * the simple car is a dynamic body with visual wheels only. Palette and cart paint are function
 * statics shared by the cars built here.
 */
#include "content/traffic/TrafficCarTemplates.h"

#include "content/cars/CarAudio.h"
#include "content/cars/CarBodyBuilder.h"
#include "content/cars/CarTemplates.h"
#include "content/setup/GameLayers.h"
#include "content/props/PropLibrary.h"
#include "frame/audio/ManagerAudio.h"
#include "frame/audio/ZAVAudioProxy.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/shader.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/transform.h"
#include "platform/wheel_collider.h"
#include "world/props/PropSpawnerTrafficCargo.h"
#include "world/traffic/TSNavigation.h"
#include "world/traffic/TSSimpleCar.h"
#include "world/traffic/TSTrafficAI.h"
#include "world/traffic/TrafficCarAudioManager.h"
#include "world/traffic/TrafficCarCollisionDetection.h"
#include "world/traffic/ZAVInputGetTrafficAILow.h"
#include "world/traffic/ZAVInputGetTrafficCart.h"
#include "world/traffic/ZAVTrafficCargoLogic.h"

namespace {
using VT = TSLaneInfo::VehicleType;
using CarType = ZAVInputGetTrafficAILow::TrafficCarType;
// Sets both the wheel colliders' suspension distance and, at 0.6 of its value, how far above the
// wheel radius they are mounted, so a change moves the ride height as well.
constexpr float kSuspensionTravel = 0.2f;   // m
// Looked up by name when a car is built, while AddCargo masks the same traffic through
// GameLayers::kTrafficCars; the two have to keep naming one layer.
constexpr const char* kTrafficCarsLayer = "Traffic Cars";
// Traffic is heard only near the player: full level within a few metres, gone past a block.
constexpr float kVoiceMinDistance = 6.0f;
constexpr float kVoiceMaxDistance = 120.0f;
// The bed, the hinge anchor and the spacing of the train are worked out from this length and the
// gap, so the carts stay coupled when either is changed.
constexpr float kCartLength = 2.2f;   // m
constexpr float kCartGap = 0.9f;      // tow bar between two links of the train
constexpr float kCartMass = 250.0f;   // kg
constexpr int kCarts = 2;
// Also the size of the load list in AddCargo; raising it needs more entries there, or the extra
// spots take the zero value of PropType.
constexpr int kCargoSpots = 3;

// The child copies the parent's layer once, at this call, so a parent must have its final layer
// before parts are added to it. The position is in the parent's space.
GameObject& AddChild(GameObject& parent, const std::string& name, const Vector3& localPosition)
{
    GameObject& child = parent.engine().CreateGameObject(name, parent.transform());
    child.SetLayer(parent.layer());
    child.transform().SetLocalPosition(localPosition);
    return child;
}

// Carries over only what shapes the body; vehicle type and frequency stay with the kind and are
// read from there.
CarTemplateData LookOf(const TrafficCarKind& kind)
{
    CarTemplateData look;
    look.templateName = kind.templateName;
    look.paint = kind.paint;
    look.length = kind.length;
    look.width = kind.width;
    look.height = kind.height;
    look.wheelRadius = kind.wheelRadius;
    look.mass = kind.mass;
    return look;
}

const std::vector<Color>& PaintColours()
{
    static const std::vector<Color> colours = {
        {0.75f, 0.12f, 0.1f, 1.0f}, {0.2f, 0.3f, 0.55f, 1.0f}, {0.85f, 0.85f, 0.82f, 1.0f}, {0.15f, 0.15f, 0.17f, 1.0f},
        {0.45f, 0.47f, 0.5f, 1.0f}, {0.1f, 0.35f, 0.2f, 1.0f}, {0.6f, 0.5f, 0.35f, 1.0f}, {0.3f, 0.1f, 0.3f, 1.0f},
    };
    return colours;
}

// A look may come without a lamp; the null is passed on to the adapter rather than dereferenced.
GameObject* LampObject(MeshRenderer* lamp) { return lamp ? &lamp->gameObject() : nullptr; }

WheelCollider& AddWheel(GameObject& root, const std::string& name, const Vector3& at, const TrafficCarKind& kind)
{
    WheelCollider& wheel = AddChild(root, name, at).AddComponent<WheelCollider>();
    wheel.radius = kind.wheelRadius;
    wheel.suspensionDistance = kSuspensionTravel;
    wheel.mass = 18.0f;
    // Spring and damper scale with a quarter of the car's mass, so a bus and a hatchback sink
    // about equally far. For the 1350 kg sedan the load is 337.5 kg, giving a spring of about
    // 36100 and a damper of about 4290.
    const float perWheelLoad = kind.mass * 0.25f;
    wheel.suspensionSpring = JointSpring{perWheelLoad * 107.0f, perWheelLoad * 12.7f, 0.5f};
    return wheel;
}

// Two boxes approximate the shape: the lower body on the root itself, the cabin on a child that
// belongs to the same Rigidbody. For a hatchback 3.8 m long and 0.62 m high the cabin is about
// 1.98 m long and 0.5 m high, and sits 0.23 m behind the middle. BuildSimpleCar later fetches the
// root's box, so the lower body must stay there.
void AddBody(GameObject& root, const TrafficCarKind& kind)
{
    const float centreY = CarBodyBuilder::kGroundClearance + kind.height * 0.5f;
    BoxCollider& lower = root.AddComponent<BoxCollider>();
    lower.SetCenter({0.0f, centreY, 0.0f});
    lower.SetSize({kind.width, kind.height, kind.length});
    const Vector3 cabinSize{kind.width * 0.88f, kind.height * 0.8f, kind.length * 0.52f};
    GameObject& cabin = AddChild(
        root, "Cabin", {0.0f, CarBodyBuilder::kGroundClearance + kind.height + cabinSize.y * 0.5f, -kind.length * 0.06f});
    cabin.AddComponent<BoxCollider>().SetSize(cabinSize);
}


// Hatchback, sedan and taxi have no case of their own and share berlina through the default, as
// would a vehicle type added later.
CarType BodyKind(VT type)
{
    switch (type) {
    case VT::Pickup: return CarType::pickup;
    case VT::SUV: return CarType::suv;
    case VT::Bus: return CarType::bus;
    case VT::DeliveryTruck: return CarType::truck;
    case VT::AiportVehicle: return CarType::ban;
    default: return CarType::berlina;
    }
}

// Asked for at each build, so a car built before the audio manager or its mixer exists gets a null
// group for its voices.
AudioMixerGroupPtr TrafficGroup()
{
    ManagerAudio* manager = ZAVAudioProxy::Manager();
    return manager && manager->masterAudioMixer ? manager->masterAudioMixer->FindGroup("Master/FX_TRAFFICCAR") : nullptr;
}

Ref<AudioSource> Voice(GameObject& sounds, const char* name, const AudioMixerGroupPtr& group)
{
    AudioSource& source = AddChild(sounds, name, Vector3::zero()).AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.SetOutputAudioMixerGroup(group);
    // A full spatial blend is what makes the two distances below count; a flat 2D source would
    // ignore them.
    source.SetSpatialBlend(1.0f);
    source.dopplerLevel = 0.0f;
    source.minDistance = kVoiceMinDistance;
    source.maxDistance = kVoiceMaxDistance;
    return source;
}

const char* EngineLoopOf(float massKg)
{
    switch (CarSizeOf(massKg)) {
    case CarSize::Small: return "engine_loop_small";
    case CarSize::Medium: return "engine_loop_medium";
    case CarSize::Large: return "engine_loop_large";
    }
    // Reached only by a value outside the listed sizes; it keeps a return on every path.
    return "engine_loop_medium";
}

// The five voices on the traffic channel; silent until the car drives on its wheels near the player.
TrafficCarAudioManager& AddVoices(GameObject& root, const TrafficCarKind& kind)
{
    Engine& engine = root.engine();
    const AudioMixerGroupPtr group = TrafficGroup();
    GameObject& sounds = AddChild(root, "Sounds", {0.0f, 0.6f, 0.0f});
    TrafficCarAudioManager& voices = root.AddComponent<TrafficCarAudioManager>();
    voices.motorAudioSource = Voice(sounds, "Motor", group);
    voices.brakeAudioSource = Voice(sounds, "Brake", group);
    voices.wheelAudioSource = Voice(sounds, "Skid", group);
    voices.hornAudioSource = Voice(sounds, "Horn", group);
    voices.collisionAudioSource = Voice(sounds, "Collision", group);
    // Idle and acceleration share one loop picked by mass, just as braking and skidding share one
    // clip on the next line.
    voices.motorAccellClip = voices.motorIdleClip = CarAudioClip(engine, EngineLoopOf(kind.mass));
    voices.brakeClip = voices.skidWheelsClip = CarAudioClip(engine, "skid_Asphalt");
    for (int i = 1; i <= 4; ++i) voices.collisionClips.push_back(CarAudioClip(engine, "impact_hard_" + std::to_string(i)));
    voices.hornClip = CarAudioClip(engine, TrafficCarTemplates::kHornClip);
    // Muted only after the five sources are assigned, so that the call finds them in place.
    voices.MuteAll(true);
    root.AddComponent<TrafficCarCollisionDetection>().audioManager = &voices;
    return voices;
}

// Three cargo spots on the truck's bed, each showing its load's far model until a hit from anything but the road
// and the other traffic drops the loads themselves.
void AddCargo(GameObject& root, const TrafficCarKind& kind, Rigidbody& body)
{
    ZAVTrafficCargoLogic& cargo = root.AddComponent<ZAVTrafficCargoLogic>();
    cargo.myrigidbody = &body;
    // A set bit means that hits from that layer are ignored: layer 0, other traffic cars and loose
    // crashable parts. A new layer that should not shake the cargo off needs its bit here.
    cargo.ignoreCollissions = (1u << 0) | (1u << GameLayers::kTrafficCars) | (1u << GameLayers::kCrashableParts);
    const PropType loads[kCargoSpots] = {PropType::P_TrafficCargo_Luggage_01, PropType::P_TrafficCargo_Luggage_02,
                                         PropType::P_TrafficCargo_Luggage_01};
    const float bed = CarBodyBuilder::kGroundClearance + kind.height + 0.4f;
    for (int i = 0; i < kCargoSpots; ++i) {
        // Spots run forward from the rear in steps of 0.9 m. On the 6.5 m truck they stand at
        // -2.275, -1.375 and -0.475, all behind the middle and so clear of the front.
        const float z = -kind.length * 0.35f + static_cast<float>(i) * 0.9f;
        GameObject& spot = AddChild(root, "CargoSpot " + std::to_string(i), {0.0f, bed, z});
        PropSpawnerTrafficCargo& spawner = spot.AddComponent<PropSpawnerTrafficCargo>();
        spawner.propType = loads[i];
        spawner.cargoBay_rigidbody = body;
        spawner.RescaleProp = false;
        // Only the far model is made now; the spawner holds it together with the prop type and the
        // truck's body for when the real load is wanted.
        spawner.prefabReference_LOD3 = PropLibrary::BuildFarModel(spot.engine(), loads[i], spot.transform());
        cargo.CargoObjectSpawner.push_back(spawner);
    }
}

// One material serves every cart and lives until the program ends, so recolouring it through one
// cart recolours them all.
std::shared_ptr<Material> CartPaint()
{
    static const std::shared_ptr<Material> paint = [] {
        auto material = std::make_shared<Material>(ShaderLibrary().Find("Standard"));
        material->SetName("Paint Luggage Cart");
        material->SetColor(Color(0.35f, 0.37f, 0.4f, 1.0f));
        return material;
    }();
    return paint;
}

// One link of the luggage train: a flat bed on four small wheels, hinged at its tow bar to the vehicle ahead.
ZAVInputGetTrafficCart& AddCart(GameObject& root, int index, Rigidbody& front, float frontHalfLength)
{
    // The marker rides on the vehicle in front, at the place where this cart's centre belongs.
    // Behind the 2.8 m tug that is 1.4 + 0.9 + 1.1 = 3.4 m back; behind another cart it is 1.1 +
    // 0.9 + 1.1 = 3.1 m.
    GameObject& marker = AddChild(front.gameObject(), "CartTarget", {0.0f, 0.0f, -(frontHalfLength + kCartGap + kCartLength * 0.5f)});
    // Carts are children of the root, not of the vehicle ahead, so the marker's place is converted
    // into root space. The second cart therefore starts at 3.4 + 3.1 = 6.5 m behind the tug's
    // origin.
    const Vector3 at = root.transform().InverseTransformPoint(marker.transform().position());
    GameObject& object = AddChild(root, "Cart " + std::to_string(index + 1), at);
    BoxCollider& bed = object.AddComponent<BoxCollider>();
    bed.SetCenter({0.0f, 0.55f, 0.0f});
    bed.SetSize({1.3f, 0.4f, kCartLength});
    GameObject& look = AddChild(object, "Bed", {0.0f, 0.55f, 0.0f});
    look.transform().SetLocalScale({1.3f, 0.4f, kCartLength});
    look.AddComponent<MeshFilter>().SetSharedMesh(Mesh::CreatePrimitive(PrimitiveType::Cube));
    look.AddComponent<MeshRenderer>().SetSharedMaterial(CartPaint());
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.SetMass(kCartMass);
    body.SetIsKinematic(true);
    body.SetInterpolation(RigidbodyInterpolation::Interpolate);
    HingeJoint& hinge = object.AddComponent<HingeJoint>();
    // The anchor lies 2.0 m ahead of the cart's centre, which is exactly the rear end of the
    // vehicle in front: 3.4 - 2.0 = 1.4 m, half the tug's length. The vertical axis lets the cart
    // swing sideways only.
    hinge.SetAnchor({0.0f, 0.5f, kCartLength * 0.5f + kCartGap});
    hinge.SetAxis({0.0f, 1.0f, 0.0f});
    ZAVInputGetTrafficCart& cart = object.AddComponent<ZAVInputGetTrafficCart>();
    cart.myOwnRigid = &body;
    cart.myJoint = &hinge;
    cart.connectedRigid = &front;
    cart.TargetPosition = &marker.transform();
    cart.LookAtPoint = &front.transform();
    cart.COM = {0.0f, 0.3f, 0.0f};
    cart.hasCOM = true;
    for (int w = 0; w < 4; ++w) {
        // Odd indices are on the right and the first two in front, giving the order front left,
        // front right, rear left, rear right.
        const Vector3 place{w % 2 ? 0.55f : -0.55f, 0.35f, w < 2 ? 0.75f : -0.75f};
        WheelCollider& wheel = AddChild(object, "CartWheel", place).AddComponent<WheelCollider>();
        wheel.radius = 0.2f;
        wheel.suspensionDistance = 0.1f;
        wheel.mass = 5.0f;
        wheel.suspensionSpring = JointSpring{kCartMass * 0.25f * 150.0f, kCartMass * 0.25f * 15.0f, 0.5f};
        cart.cartWheel.push_back({&wheel, nullptr});
    }
    return cart;
}

// The tug's luggage train: each cart glides after its marker on the vehicle in front while the tug glides, and
// hangs on its hinge when the tug drives on its wheels.
void AddCarts(GameObject& root, const TrafficCarKind& kind, ZAVInputGetTrafficAILow& adapter, Rigidbody& body)
{
    // Builds a chain: the adapter points to the first cart and each cart to the next, while the
    // body and half length of the cart just made become the front for the following one. The half
    // length must change along with the body, or the second gap would be measured from the tug's
    // size.
    Rigidbody* front = &body;
    float frontHalf = kind.length * 0.5f;
    ZAVInputGetTrafficCart* previous = nullptr;
    for (int i = 0; i < kCarts; ++i) {
        ZAVInputGetTrafficCart& cart = AddCart(root, i, *front, frontHalf);
        if (previous) previous->nextCart = &cart;
        else adapter.cargoCart = &cart;
        previous = &cart;
        front = cart.myOwnRigid;
        frontHalf = kCartLength * 0.5f;
    }
}

void BuildTrafficCar(GameObject& root, const TrafficCarKind& kind)
{
    const int layer = root.engine().layers().NameToLayer(kTrafficCarsLayer);
    // A negative index means that the project has no such layer, and the root then keeps the one
    // it has. This must come before any part is added, since AddChild copies the layer.
    if (layer >= 0) root.SetLayer(layer);
    const CarBodyBuilder look(LookOf(kind));
    const CarBodyLook lamps = look.BuildBody(root);
    AddBody(root, kind);
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetMass(kind.mass);
    // The car starts kinematic, moved by its driver and not by forces; the wheel colliders matter
    // once it is switched to driving on its wheels.
    body.SetIsKinematic(true);
    body.SetInterpolation(RigidbodyInterpolation::Interpolate);

    TSTrafficAI& ai = root.AddComponent<TSTrafficAI>();
    ai.myVehicleType = kind.vehicleType;
    if (kind.vehicleType == VT::Taxi || kind.vehicleType == VT::Bus || kind.vehicleType == VT::AiportVehicle) {
        ai.customPaint = true;   // fleet liveries keep their one colour
    } else if (lamps.body) {
        look.paint()->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));   // the vertex colours carry the paint
        ai.TrafficColors = PaintColours();
        ai.carPartsToPaint.push_back(lamps.body);
    }
    ai.carDepth = kind.length;
    ai.carWidth = kind.width;
    root.AddComponent<TSNavigation>();
    ZAVInputGetTrafficAILow& adapter = root.AddComponent<ZAVInputGetTrafficAILow>();
    // The centre of mass is set at 40 percent of the lower body's height, below the middle of that
    // box, which helps against rolling over.
    adapter.COM = {0.0f, CarBodyBuilder::kGroundClearance + kind.height * 0.4f, 0.0f};
    // Torque and brake grow with mass so that heavy and light kinds respond alike: 810 and 3375
    // for the 1350 kg sedan.
    adapter.VelocityFactor = kind.mass * 0.6f;   // N·m of motor torque at full throttle
    adapter.BrakeFactor = kind.mass * 2.5f;
    adapter.forceFactor = 0.5f;
    adapter.frontLights = LampObject(lamps.headLamps);
    adapter.brakeLights = LampObject(lamps.tailLamps);
    adapter.typeOfVehicle = BodyKind(kind.vehicleType);
    adapter.audioManager = &AddVoices(root, kind);
    if (kind.vehicleType == VT::DeliveryTruck) AddCargo(root, kind, body);
    if (kind.vehicleType == VT::AiportVehicle) AddCarts(root, kind, adapter, body);

    // The names and the split below rely on the order front left, front right, rear left, rear
    // right, and on no more than four positions, since names has only four entries.
    const std::vector<Vector3> wheels = look.WheelPositions();
    const char* names[] = {"FL", "FR", "RL", "RR"};
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        // The collider is mounted above the visual wheel to leave room for the suspension to
        // extend: 0.31 + 0.12 = 0.43 m for the sedan.
        const Vector3 at(wheels[i].x, kind.wheelRadius + kSuspensionTravel * 0.6f, wheels[i].z);
        WheelCollider& collider = AddWheel(root, std::string("Wheel ") + names[i], at, kind);
        GameObject& visual = AddChild(root, std::string("Visual ") + names[i], wheels[i]);
        look.BuildWheel(visual, wheels[i].x < 0.0f);
        adapter.wheels.push_back({&collider, &visual, false});
        // The first two wheels steer and the rest drive, so these cars are rear-wheel driven.
        if (i < 2) adapter.steeringWheels.push_back(&collider);
        else adapter.tractorWheels.push_back(&collider);
    }
}
// Only the side impulse holds it on its line, so the body slides without friction; the centre of mass under
// the road keeps it upright.
void BuildSimpleCar(GameObject& root, const TrafficCarKind& kind)
{
    const int layer = root.engine().layers().NameToLayer(kTrafficCarsLayer);
    if (layer >= 0) root.SetLayer(layer);
    const CarBodyBuilder look(LookOf(kind));
    const CarBodyLook lamps = look.BuildBody(root);
    AddBody(root, kind);
    auto slick = std::make_shared<PhysicMaterial>("Traffic Slick");
    slick->dynamicFriction = slick->staticFriction = 0.0f;
    // Minimum takes the lower friction of the two touching surfaces, so the zero here decides even
    // on a grippy road.
    slick->frictionCombine = PhysicMaterialCombine::Minimum;
    root.GetComponent<BoxCollider>()->SetSharedMaterial(slick);
    // Left dynamic, unlike the other kinds, because this car is moved by forces on its body.
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetMass(kind.mass);
    body.SetInterpolation(RigidbodyInterpolation::Interpolate);
    TSTrafficAI& ai = root.AddComponent<TSTrafficAI>();
    ai.myVehicleType = kind.vehicleType;
    ai.carDepth = kind.length;
    ai.carWidth = kind.width;
    if (lamps.body) {
        look.paint()->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
        ai.TrafficColors = PaintColours();
        ai.carPartsToPaint.push_back(lamps.body);
    }
    root.AddComponent<TSNavigation>();
    TSSimpleCar& simple = root.AddComponent<TSSimpleCar>();
    simple.superSimplePhysics = true;
    simple.EngineTorque = 15.0f;   // 3 m/s² at full throttle
    simple.brakeTorque = 35.0f;    // 7 m/s² at full brake
    simple.maxSpeed = 25.0f;
    simple.turnSpeed = 1.5f;
    // The switch follows the lamps, so it is never on with an empty lamp list.
    simple.enableDisableBrakeLights = lamps.tailLamps != nullptr;
    if (lamps.tailLamps) simple.brakeLigths.push_back(lamps.tailLamps);
    const std::vector<Vector3> wheels = look.WheelPositions();
    // These wheels are for show and carry no colliders; the car rests on its body boxes.
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        GameObject& visual = AddChild(root, "Visual " + std::to_string(i), wheels[i]);
        look.BuildWheel(visual, wheels[i].x < 0.0f);
    }
}
}   // namespace

const TrafficCarKind& TrafficCarTemplates::SimpleCarKind()
{
    static const TrafficCarKind kind{kSimpleCarTemplate, VT::Hatchback, Color(0.2f, 0.45f, 0.6f, 1.0f), 3.8f, 1.68f,
                                     0.62f, 0.29f, 1000.0f, 1};
    return kind;
}

const std::vector<TrafficCarKind>& TrafficCarTemplates::Kinds()
{
    // Values follow the field order of TrafficCarKind: name, type, paint, length, width, height,
    // wheel radius, mass, frequency. The city kinds' frequencies add up to 17, and FleetOf adds 1
    // for the simple car, so TS_car01 takes 4 shares of 18. For the tug FleetOf puts 3 in place of
    // the frequency given here.
    static const std::vector<TrafficCarKind> kinds = {
        {"TS_car01", VT::Hatchback, Color(0.75f, 0.12f, 0.1f, 1.0f), 3.8f, 1.68f, 0.62f, 0.29f, 1000.0f, 4},
        {"TS_car02", VT::Sedane, Color(0.2f, 0.3f, 0.55f, 1.0f), 4.6f, 1.8f, 0.64f, 0.31f, 1350.0f, 4},
        {"TS_car03", VT::Taxi, Color(0.95f, 0.78f, 0.1f, 1.0f), 4.6f, 1.8f, 0.64f, 0.31f, 1350.0f, 2},
        {"TS_car04", VT::Pickup, Color(0.85f, 0.85f, 0.82f, 1.0f), 5.3f, 1.9f, 0.82f, 0.38f, 1900.0f, 2},
        {"TS_car05", VT::SUV, Color(0.15f, 0.15f, 0.17f, 1.0f), 4.7f, 1.9f, 0.86f, 0.36f, 1800.0f, 3},
        {"TS_car06", VT::Bus, Color(0.1f, 0.5f, 0.3f, 1.0f), 11.0f, 2.5f, 1.5f, 0.5f, 11000.0f, 1},
        {"TS_car07", VT::DeliveryTruck, Color(0.9f, 0.9f, 0.9f, 1.0f), 6.5f, 2.2f, 1.3f, 0.42f, 4500.0f, 1},
        {"TS_car08", VT::AiportVehicle, Color(0.95f, 0.55f, 0.05f, 1.0f), 2.8f, 1.5f, 0.6f, 0.3f, 1500.0f, 1},
    };
    return kinds;
}

void TrafficCarTemplates::Register(Engine& engine)
{
    for (const TrafficCarKind& kind : Kinds()) {
        // Skipping known names makes repeated calls harmless and leaves a template already
        // registered under that name in force.
        if (engine.HasTemplate(kind.templateName)) continue;
        // The kind is captured by value, so the stored builder does not depend on the loop's
        // reference.
        engine.RegisterTemplate(kind.templateName, [kind](GameObject& root) { BuildTrafficCar(root, kind); });
    }
    if (!engine.HasTemplate(kSimpleCarTemplate)) {
        engine.RegisterTemplate(kSimpleCarTemplate, [](GameObject& root) { BuildSimpleCar(root, SimpleCarKind()); });
    }
}
