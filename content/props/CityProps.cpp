#include "content/props/CityProps.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/cars/EffectQuality.h"
#include "content/cars/TireEffectLooks.h"
#include "content/sectors/WorldLayout.h"
#include "content/city/CityMeshBuilder.h"
#include "content/city/CityPlan.h"
#include "content/sectors/LodScenery.h"
#include "content/props/PropLibrary.h"
#include "content/props/PropPlacement.h"
#include "frame/audio/SoundTypes.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/mesh_builder.h"
#include "platform/mesh_renderer.h"
#include "platform/particles.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/shader.h"
#include "world/props/AnimYaw.h"
#include "world/props/GlassTracker.h"
#include "world/props/LodSwitcherSpawner.h"
#include "world/props/PrePoolObjects.h"
#include "world/props/ZAV_CrashableObject.h"
#include "world/props/ZAV_CrashableObject_ConnectedParent.h"
#include "world/props/ZAV_BreakableObjectBehaviour.h"
#include "world/props/ZAV_CrashableObject_Glass.h"
#include "world/props/ZAV_RepositionItemBehaviour.h"

namespace {
using namespace WorldLayout;

// The pavement furniture stands near the pavement's outer edge, clear of pedestrians' line along the kerb.
constexpr float kFurnitureOffset = kRoadHalfWidth + kPavementWidth - 0.8f;
constexpr float kParkingOffset = kRoadHalfWidth - 1.0f;
constexpr float kParkingLength = 6.0f;
constexpr std::array kParkedCars{PropType::ParkedCar_01, PropType::ParkedCar_02, PropType::ParkedCar_03,
                                 PropType::ParkedCar_04, PropType::ParkedCar_05, PropType::ParkedCar_06,
                                 PropType::ParkedCar_07, PropType::ParkedCar_08, PropType::ParkedCar_09};

float StreetLine(int index)
{
    return kCity.minX + kBlockSize * static_cast<float>(index);
}

// The pavements' top, where what stands on them has its base.
constexpr float kPavementTop = CityPlan::kKerbHeight;

// A point along a street: `along` on the street's own axis, `across` from its centre line, at height y.
Vector3 OnStreet(bool northSouth, float line, float along, float across, float y)
{
    return northSouth ? Vector3{line + across, y, along} : Vector3{along, y, line + across};
}

PropType Furniture(int slot, int side)
{
    switch ((slot + side) % 4) {
    case 0: return PropType::StreetLamp;
    case 1: return PropType::City_Tree1;
    case 2: return PropType::StreetLamp;
    default: return slot % 2 == 0 ? PropType::City_Bush1 : PropType::City_Tree2;
    }
}

void BuildPavementFurniture(Engine& engine)
{
    for (const bool northSouth : {true, false}) {
        for (int street = 0; street < kStreetCount; ++street) {
            const float line = StreetLine(street);
            for (int block = 0; block + 1 < kStreetCount; ++block) {
                const float start = StreetLine(block) + CityProps::kJunctionClearance;
                const float end = StreetLine(block + 1) - CityProps::kJunctionClearance;
                int slot = 0;
                for (float along = start; along <= end; along += CityProps::kFurnitureStep, ++slot) {
                    for (const int side : {0, 1}) {
                        const float across = side == 0 ? -kFurnitureOffset : kFurnitureOffset;
                        const float yaw = (northSouth ? 0.0f : 90.0f) + (side == 0 ? 90.0f : -90.0f);
                        PropPlacement::Spawner(engine, Furniture(slot, side), OnStreet(northSouth, line, along, across, kPavementTop),
                                               yaw);
                    }
                }
            }
        }
    }
}

// A sign on one corner of every junction, facing the traffic coming north.
void BuildJunctionSigns(Engine& engine)
{
    for (int i = 0; i < kStreetCount; ++i) {
        for (int j = 0; j < kStreetCount; ++j) {
            const Vector3 corner{StreetLine(i) + kFurnitureOffset, kPavementTop, StreetLine(j) - kFurnitureOffset};
            PropPlacement::Spawner(engine, PropType::Traffic_Sign, corner, 180.0f);
        }
    }
}

// Two spots at each kerb of every other block of the north-south streets (never on the main avenue, nor on the
// street that leads out of the city to the off-road track).
void BuildParking(Engine& engine)
{
    for (int street = 1; street + 1 < kStreetCount; ++street) {
        if (StreetLine(street) == kCityOffroadBorder.x) continue;
        for (int block = street % 2; block + 1 < kStreetCount; block += 2) {
            const float middle = StreetLine(block) + kBlockSize * 0.5f;
            for (const float side : {-1.0f, 1.0f}) {
                for (const float step : {-0.5f, 0.5f}) {
                    const Vector3 at = OnStreet(true, StreetLine(street), middle + step * kParkingLength, side * kParkingOffset, 0.0f);
                    PropPlacement::ParkingSpot(engine, kParkedCars, at, side < 0.0f ? 0.0f : 180.0f);
                }
            }
        }
    }
}

// Cones closing the pavement at the avenue's first junctions west of the spawn, a barrier and two box stacks.
void BuildCones(Engine& engine)
{
    for (int i = 0; i < 6; ++i) {
        const Vector3 at{-100.0f - 8.0f - 1.5f * static_cast<float>(i), kPavementTop, kMainAvenueZ + kRoadHalfWidth + 1.0f};
        PropPlacement::Spawner(engine, PropType::P_Challenge_Props_Signal_01, at, 0.0f);
    }
    PropPlacement::Spawner(engine, PropType::FTUE_Barrels, {-115.0f, kPavementTop, kMainAvenueZ + kRoadHalfWidth + 2.0f}, 0.0f);
    // Stacks of boxes behind the cones, the car scatters them box by box.
    PropPlacement::Spawner(engine, PropType::FTUE_Boxes_01, {-104.0f, 0.0f, kMainAvenueZ + kRoadHalfWidth + 2.5f}, 0.0f);
    PropPlacement::Spawner(engine, PropType::FTUE_Boxes_02, {-109.0f, kPavementTop, kMainAvenueZ + kRoadHalfWidth + 2.5f}, 0.0f);
}

std::shared_ptr<Material> Look(const Color& colour, float glossiness)
{
    auto material = std::make_shared<Material>(ShaderLibrary().Find("Standard"));
    material->SetColor(colour);
    material->SetFloat("_Glossiness", glossiness);
    return material;
}

GameObject& Box(Engine& engine, const std::string& name, Transform& parent, const Vector3& at, const Vector3& size,
                const std::shared_ptr<Material>& material)
{
    GameObject& object = engine.CreateGameObject(name, parent);
    object.transform().SetLocalPosition(at);
    MeshBuilder shape;
    shape.AddBeveledBox(Vector3::zero(), size, 0.01f);
    object.AddComponent<MeshFilter>().SetSharedMesh(shape.Build(name));
    object.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    return object;
}

GlassTracker& Shards(Engine& engine, Transform& parent, const std::shared_ptr<Material>& glass)
{
    GameObject& set = engine.CreateGameObject("GlassShards", parent);
    GlassTracker& tracker = set.AddComponent<GlassTracker>();
    for (int i = 0; i < 6; ++i) {
        GameObject& piece = Box(engine, "Shard", set.transform(), {0.0f, 0.4f * static_cast<float>(i % 3) + 0.6f, 0.0f},
                                {0.5f, 0.35f, 0.02f}, glass);
        piece.AddComponent<BoxCollider>().SetSize({0.5f, 0.35f, 0.02f});
        Rigidbody& body = piece.AddComponent<Rigidbody>();
        body.SetMass(2.0f);
        tracker.pieces.push_back(&body);
    }
    return tracker;
}

// A shelter on the avenue's north pavement with a glass back pane the car can break through.
void BuildBusStop(Engine& engine, float x)
{
    const float z = kMainAvenueZ + kRoadHalfWidth + kPavementWidth - 0.6f;
    GameObject& stop = engine.CreateGameObject("BusStop");
    stop.transform().SetPosition({x, 0.0f, z});
    const auto frame = Look(Color(0.3f, 0.32f, 0.35f, 1.0f), 0.4f);
    const auto glass = Look(Color(0.7f, 0.85f, 0.95f, 0.45f), 0.9f);
    Box(engine, "Roof", stop.transform(), {0.0f, 2.5f, 0.0f}, {4.0f, 0.1f, 1.6f}, frame);
    for (const float side : {-1.9f, 1.9f}) Box(engine, "Post", stop.transform(), {side, 1.25f, 0.6f}, {0.1f, 2.5f, 0.1f}, frame);
    GameObject& pane = engine.CreateGameObject("GlassPane", stop.transform());
    pane.transform().SetLocalPosition({0.0f, 0.0f, 0.6f});
    GameObject& intact = Box(engine, "Intact", pane.transform(), {0.0f, 1.2f, 0.0f}, {3.6f, 2.0f, 0.03f}, glass);
    BoxCollider& volume = pane.AddComponent<BoxCollider>();
    volume.SetCenter({0.0f, 1.2f, 0.0f});
    volume.SetSize({3.6f, 2.0f, 0.6f});
    volume.SetIsTrigger(true);
    auto& breakable = pane.AddComponent<ZAV_CrashableObject_Glass>();
    breakable.disableWhenHitted = {&intact};
    breakable.SoundType = GAMEPLAY_FX_SOUND_TYPE::GameplayFX_Glass_window;
    breakable.glassPieces = {&Shards(engine, pane.transform(), glass), &Shards(engine, pane.transform(), glass)};
}

// A fence along the city's west edge, on the outer rim of the pavement just in front of the hedge, one
// crashable group: hitting any section counts the run once.
void BuildFenceRun(Engine& engine, float startZ)
{
    GameObject& run = engine.CreateGameObject("FenceRun");
    run.AddComponent<ZAV_CrashableObject_ConnectedParent>();
    const float x = kCity.minX - kRoadHalfWidth - kPavementWidth + 0.4f;
    for (int i = 0; i < 12; ++i) {
        InstantiateParams params;
        params.parent = &run.transform();
        params.position = Vector3{x, kPavementTop, startZ + 2.5f * static_cast<float>(i)};
        params.rotation = Quaternion::Euler(0.0f, 90.0f, 0.0f);
        params.worldPositionStays = false;
        GameObject* section = engine.Instantiate(PropLibrary::TemplateName(PropType::Offroad_Fence), params);
        if (section) section->transform().SetPositionAndRotation(*params.position, *params.rotation);
    }
}

// Columns along the park's kerb, brought by the camera's detector spheres once the car has first driven into
// the park's volume; until then they stay switched off.
void BuildParkColumns(Engine& engine)
{
    const WorldLayout::Area& park = CityPlan::Instance().block(CityPlan::kParkColumn, CityPlan::kParkRow).kerb;
    constexpr float kInset = 0.6f;
    constexpr float kStep = 6.0f;
    std::vector<TriggerLod::LodSwitcherSpawner*> columns;
    int index = 0;
    const auto place = [&](const Vector3& at) {
        const auto type = static_cast<PropType>(static_cast<int>(PropType::City_Column_01) + index++ % 5);
        columns.push_back(&PropPlacement::LodSpawner(engine, type, at + Vector3(0.0f, CityPlan::kKerbHeight, 0.0f), 0.0f));
    };
    for (float x = park.minX + kStep; x < park.maxX - kStep * 0.5f; x += kStep) {
        place({x, 0.0f, park.minZ + kInset});
        place({x, 0.0f, park.maxZ - kInset});
    }
    for (float z = park.minZ + kStep; z < park.maxZ - kStep * 0.5f; z += kStep) {
        place({park.minX + kInset, 0.0f, z});
        place({park.maxX - kInset, 0.0f, z});
    }
    const Vector3 centre{(park.minX + park.maxX) * 0.5f, 5.0f, (park.minZ + park.maxZ) * 0.5f};
    const Vector3 size{park.maxX - park.minX + 40.0f, 12.0f, park.maxZ - park.minZ + 40.0f};
    LodScenery::WakeVolume(engine, "ParkColumnsWake", centre, size, {}, columns);
}

// Banners over both pavements where the main avenue leaves the city for the airport.
void BuildBanners(Engine& engine)
{
    const float x = kCity.maxX - 30.0f;
    for (const float side : {-1.0f, 1.0f}) {
        const Vector3 at{x, CityPlan::kKerbHeight, kMainAvenueZ + side * (kRoadHalfWidth + kPavementWidth * 0.5f)};
        PropPlacement::LodSpawner(engine, PropType::Banner_City, at, 0.0f);
    }
}

// A sign turning on its pole at the park's south-west corner; it turns only while some camera sees it.
void BuildSpinningSign(Engine& engine)
{
    const WorldLayout::Area& park = CityPlan::Instance().block(CityPlan::kParkColumn, CityPlan::kParkRow).kerb;
    GameObject& pole = engine.CreateGameObject("SpinningSign");
    pole.transform().SetPosition({park.minX + 2.0f, CityPlan::kKerbHeight, park.minZ + 2.0f});
    Box(engine, "Pole", pole.transform(), {0.0f, 2.0f, 0.0f}, {0.15f, 4.0f, 0.15f}, Look(Color(0.3f, 0.32f, 0.35f, 1.0f), 0.4f));
    GameObject& panel = Box(engine, "Panel", pole.transform(), {0.0f, 4.6f, 0.0f}, {2.4f, 1.2f, 0.1f},
                            Look(Color(0.95f, 0.75f, 0.15f, 1.0f), 0.5f));
    panel.AddComponent<AnimYaw>().speed = 45.0f;
}

const std::shared_ptr<Mesh>& SharedBox(const std::string& name, const Vector3& centre, const Vector3& size)
{
    static std::map<std::string, std::shared_ptr<Mesh>> meshes;
    auto& mesh = meshes[name];
    if (!mesh) {
        MeshBuilder shape;
        shape.AddBeveledBox(centre, size, 0.05f);
        mesh = shape.Build(name);
    }
    return mesh;
}

void AddShared(GameObject& object, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material)
{
    object.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    object.AddComponent<MeshRenderer>().SetSharedMaterial(material);
}

// A hedge the car drives through: it bursts into leaves, faster for a faster car, and grows back once the car
// has left it.
void BuildHedge(Engine& engine, const Vector3& at, float yaw, const std::shared_ptr<Material>& leaves)
{
    constexpr Vector3 kHedgeSize{3.2f, 1.3f, 1.0f};
    const Color green{0.2f, 0.42f, 0.16f, 1.0f};
    GameObject& hedge = engine.CreateGameObject("Hedge");
    hedge.transform().SetPositionAndRotation(at, Quaternion::Euler(0.0f, yaw, 0.0f));
    BoxCollider& volume = hedge.AddComponent<BoxCollider>();
    volume.SetCenter({0.0f, kHedgeSize.y * 0.5f, 0.0f});
    volume.SetSize(kHedgeSize);
    volume.SetIsTrigger(true);
    GameObject& body = engine.CreateGameObject("Body", hedge.transform());
    AddShared(body, SharedBox("Hedge", {0.0f, kHedgeSize.y * 0.5f, 0.0f}, kHedgeSize), leaves);
    GameObject& effects = engine.CreateGameObject("Leaves", hedge.transform());
    effects.transform().SetLocalPosition({0.0f, kHedgeSize.y * 0.6f, 0.0f});
    ParticleSystem& burst = TireEffectLooks::Debris(engine, "HedgeLeaves", effects.transform(), green);
    burst.main.loop = false;
    burst.main.duration = 0.5f;
    burst.main.playOnAwake = false;
    burst.emission.rateOverTime = 0.0f;
    burst.emission.bursts = {ParticleBurst{0.0f, 40}};
    EffectQuality::TrimParticles(burst);
    auto& breakable = hedge.AddComponent<ZAV_BreakableObjectBehaviour>();
    breakable.myCollider = volume;
    breakable.body = body;
    breakable.particles = {{green, &burst}};
    breakable.particleSystemParent = effects;
    breakable.reposition_active = true;
    breakable.autoRespawn = true;
}

// Hedges lining the inside of the park along the avenue and along its north side, with gaps between them.
void BuildHedges(Engine& engine)
{
    const WorldLayout::Area& park = CityPlan::Instance().block(CityPlan::kParkColumn, CityPlan::kParkRow).kerb;
    constexpr float kInset = 3.0f;
    constexpr float kStep = 8.0f;
    const auto leaves = Look(Color(0.2f, 0.42f, 0.16f, 1.0f), 0.1f);
    for (float x = park.minX + kStep; x < park.maxX - kStep * 0.5f; x += kStep) {
        for (const float z : {park.minZ + kInset, park.maxZ - kInset}) {
            BuildHedge(engine, {x, CityPlan::kKerbHeight, z}, 0.0f, leaves);
        }
    }
}

// A cone that stands still until the car touches it, then tumbles, and is back in its place once the car is
// far away.
void BuildRepositioningCone(Engine& engine, const Vector3& at, const std::shared_ptr<Material>& painted)
{
    // Body, reflective stripe and base in one vertex-coloured mesh shared by every cone.
    static const std::shared_ptr<Mesh> coneMesh = [] {
        CityMeshBuilder shape;
        shape.Paint(Color(0.95f, 0.45f, 0.08f, 1.0f));
        shape.Box({0.0f, 0.38f, 0.0f}, {0.3f, 0.7f, 0.3f}, 0.03f);
        shape.Paint(Color(0.92f, 0.92f, 0.9f, 1.0f));
        shape.Box({0.0f, 0.45f, 0.0f}, {0.32f, 0.12f, 0.32f}, 0.02f);
        shape.Paint(Color(0.1f, 0.1f, 0.1f, 1.0f));
        shape.Box({0.0f, 0.02f, 0.0f}, {0.5f, 0.04f, 0.5f}, 0.01f);
        return shape.Build("RoadworksCone");
    }();
    GameObject& cone = engine.CreateGameObject("RoadworksCone");
    cone.transform().SetPosition(at);
    AddShared(cone, coneMesh, painted);
    BoxCollider& solid = cone.AddComponent<BoxCollider>();
    solid.SetCenter({0.0f, 0.37f, 0.0f});
    solid.SetSize({0.45f, 0.74f, 0.45f});
    BoxCollider& near = cone.AddComponent<BoxCollider>();
    near.SetCenter({0.0f, 0.5f, 0.0f});
    near.SetSize({2.0f, 1.0f, 2.0f});
    near.SetIsTrigger(true);
    cone.AddComponent<Rigidbody>().SetMass(4.0f);
    cone.AddComponent<ZAV_RepositionItemBehaviour>();
}

// Roadworks closing the east lane of a north-south street north of the avenue: a slanted line of cones.
void BuildRoadworks(Engine& engine)
{
    const auto painted = Look(Color::white(), 0.3f);
    const float street = StreetLine(3);
    const float start = kMainAvenueZ + kBlockSize * 0.35f;
    for (int i = 0; i < 8; ++i) {
        const float across = kLaneWidth * 0.25f + 0.45f * static_cast<float>(i);
        const Vector3 at =
            OnStreet(true, street, start + 2.5f * static_cast<float>(i), std::min(across, kRoadHalfWidth - 0.5f), 0.0f);
        BuildRepositioningCone(engine, at, painted);
    }
}

void BuildPrePool(Engine& engine)
{
    GameObject& holder = engine.CreateGameObject("PrePoolObjects");
    holder.AddComponent<PrePoolObjects>().prePoolList = {
        {PropType::StreetLamp, 24}, {PropType::City_Tree1, 12}, {PropType::City_Tree2, 6}, {PropType::City_Bush1, 6},
        {PropType::Traffic_Sign, 6}};
}
}  // namespace

void CityProps::Build(Engine& engine)
{
    PropLibrary::RegisterTemplates(engine);
    BuildPavementFurniture(engine);
    BuildJunctionSigns(engine);
    BuildParking(engine);
    BuildCones(engine);
    for (const float x : {-250.0f, 250.0f}) BuildBusStop(engine, x);
    for (const float z : {-420.0f, -120.0f, 180.0f}) BuildFenceRun(engine, z);
    BuildParkColumns(engine);
    BuildBanners(engine);
    BuildSpinningSign(engine);
    BuildHedges(engine);
    BuildRoadworks(engine);
    BuildPrePool(engine);
}
