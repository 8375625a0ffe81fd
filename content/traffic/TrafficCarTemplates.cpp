#include "content/traffic/TrafficCarTemplates.h"

#include "content/CarBodyBuilder.h"
#include "content/CarTemplates.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/transform.h"
#include "platform/wheel_collider.h"
#include "world/traffic/TSNavigation.h"
#include "world/traffic/TSTrafficAI.h"
#include "world/traffic/ZAVInputGetTrafficAILow.h"

namespace {
using VT = TSLaneInfo::VehicleType;
constexpr float kSuspensionTravel = 0.2f;   // m
constexpr const char* kTrafficCarsLayer = "Traffic Cars";

GameObject& AddChild(GameObject& parent, const std::string& name, const Vector3& localPosition)
{
    GameObject& child = parent.engine().CreateGameObject(name, parent.transform());
    child.SetLayer(parent.layer());
    child.transform().SetLocalPosition(localPosition);
    return child;
}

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

GameObject* LampObject(MeshRenderer* lamp) { return lamp ? &lamp->gameObject() : nullptr; }

WheelCollider& AddWheel(GameObject& root, const std::string& name, const Vector3& at, const TrafficCarKind& kind)
{
    WheelCollider& wheel = AddChild(root, name, at).AddComponent<WheelCollider>();
    wheel.radius = kind.wheelRadius;
    wheel.suspensionDistance = kSuspensionTravel;
    wheel.mass = 18.0f;
    const float perWheelLoad = kind.mass * 0.25f;
    wheel.suspensionSpring = JointSpring{perWheelLoad * 107.0f, perWheelLoad * 12.7f, 0.5f};
    return wheel;
}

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

void BuildTrafficCar(GameObject& root, const TrafficCarKind& kind)
{
    const int layer = root.engine().layers().NameToLayer(kTrafficCarsLayer);
    if (layer >= 0) root.SetLayer(layer);
    const CarBodyBuilder look(LookOf(kind));
    const CarBodyLook lamps = look.BuildBody(root);
    AddBody(root, kind);
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetMass(kind.mass);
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
    adapter.COM = {0.0f, CarBodyBuilder::kGroundClearance + kind.height * 0.4f, 0.0f};
    adapter.VelocityFactor = kind.mass * 0.6f;   // N·m of motor torque at full throttle
    adapter.BrakeFactor = kind.mass * 2.5f;
    adapter.forceFactor = 0.5f;
    adapter.frontLights = LampObject(lamps.headLamps);
    adapter.brakeLights = LampObject(lamps.tailLamps);

    const std::vector<Vector3> wheels = look.WheelPositions();
    const char* names[] = {"FL", "FR", "RL", "RR"};
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const Vector3 at(wheels[i].x, kind.wheelRadius + kSuspensionTravel * 0.6f, wheels[i].z);
        WheelCollider& collider = AddWheel(root, std::string("Wheel ") + names[i], at, kind);
        GameObject& visual = AddChild(root, std::string("Visual ") + names[i], wheels[i]);
        look.BuildWheel(visual, wheels[i].x < 0.0f);
        adapter.wheels.push_back({&collider, &visual, false});
        if (i < 2) adapter.steeringWheels.push_back(&collider);
        else adapter.tractorWheels.push_back(&collider);
    }
}
}   // namespace

const std::vector<TrafficCarKind>& TrafficCarTemplates::Kinds()
{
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
        if (engine.HasTemplate(kind.templateName)) continue;
        engine.RegisterTemplate(kind.templateName, [kind](GameObject& root) { BuildTrafficCar(root, kind); });
    }
}
