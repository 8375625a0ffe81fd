#include "content/traffic/TrafficContent.h"

#include <cmath>

#include "content/sectors/WorldLayout.h"
#include "content/props/PropLibrary.h"
#include "content/traffic/CityRoadNetwork.h"
#include "content/traffic/TrafficCarTemplates.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "platform/transform.h"
#include "content/setup/GameLayers.h"
#include "frame/BuildFlavour.h"
#include "platform/material.h"
#include "platform/shader.h"
#include "vehicle/visuals/TSTrafficSpawnerProfileConfigurator.h"
#include "reporting/devtools/DebugButton.h"
#include "world/traffic/GUIOptions.h"
#include "world/traffic/TSEventTriggerFollowPath.h"
#include "world/traffic/TSEventTriggerSuddenBrake.h"
#include "world/traffic/TSRoadBlock.h"
#include "world/traffic/TSMainManager.h"
#include "world/traffic/TSTrafficLight.h"
#include "world/traffic/TSTrafficSpawner.h"
#include "world/traffic/TSTrafficVolume.h"
#include "world/traffic/TrafficCarPaintsPool.h"
#include "world/traffic/ZAVTrafficZoneTrigger.h"

namespace {
constexpr float kJunctionReach = 20.0f;   // m: a lane ending this near a junction centre is one of its approaches
constexpr float kZoneHeight = 60.0f;
// The signalled junctions: the inner crossings two blocks off the avenue, where no give-way line stands.
constexpr float kSignalledX[] = {-200.0f, 0.0f, 200.0f};
constexpr float kSignalledZ[] = {-200.0f, 200.0f};
constexpr float kApronRoadEndX = WorldLayout::kCitySpawnPosition.x + WorldLayout::kStraightLength;
constexpr float kEventVolumeSize = 8.0f;
constexpr int kEventStartPoint = 3;
constexpr Vector3 kFollowPathStart{-300.0f, 0.0f, -280.0f};
constexpr Vector3 kSuddenBrakeStart{100.0f, 0.0f, -300.0f};
constexpr Vector3 kRoadWorksStart{-100.0f, 0.0f, 300.0f};
constexpr int kRoadWorksFirstPoint = 4;
constexpr int kRoadWorksPoints = 3;

TSTrafficLight::TSLight Phase(TSTrafficLight::LightType type, float seconds)
{
    TSTrafficLight::TSLight phase;
    phase.lightType = type;
    phase.lightTime = seconds;
    return phase;
}

// Each junction has two lights: one for the east-west approaches, one for the north-south ones, a phase apart,
// so one way is red while the other has green and yellow.
void AddJunctionLights(Engine& engine, GameObject& parent, TSMainManager& manager, Vector3 centre,
                       std::vector<TSTrafficLight*>& lights)
{
    using LT = TSTrafficLight::LightType;
    const float red = TrafficContent::kGreenSeconds + TrafficContent::kYellowSeconds;
    for (int way = 0; way < 2; ++way) {
        GameObject& object = engine.CreateGameObject("TSTrafficLight", parent.transform());
        object.transform().SetPosition(centre);
        TSTrafficLight& light = object.AddComponent<TSTrafficLight>();
        light.manager = &manager;
        const auto green = Phase(LT::Green, TrafficContent::kGreenSeconds);
        const auto yellow = Phase(LT::Yellow, TrafficContent::kYellowSeconds);
        const auto stop = Phase(LT::Red, red);
        light.lights = way == 0 ? std::vector<std::optional<TSTrafficLight::TSLight>>{green, yellow, stop}
                                : std::vector<std::optional<TSTrafficLight::TSLight>>{stop, green, yellow};
        for (std::size_t l = 0; l < manager.lanes.size(); ++l) {
            const TSLaneInfo& lane = manager.lanes[l];
            if (lane.points.empty() || lane.connectors.empty()) continue;
            const Vector3 end = lane.points.back().point;
            if ((end - centre).sqrMagnitude() > kJunctionReach * kJunctionReach) continue;
            const Vector3 run = lane.conectorB - lane.conectorA;
            const bool eastWest = std::fabs(run.x) > std::fabs(run.z);
            if (eastWest != (way == 0)) continue;
            light.pointsNormalLight.push_back({static_cast<int>(l), -1, static_cast<int>(lane.points.size()) - 1});
        }
        lights.push_back(&light);
    }
}

using VT = TSLaneInfo::VehicleType;
using ZoneName = ZAVTrafficZoneTrigger::TrafficZoneTriggerName;

struct ZoneSpec {
    const char* name;
    ZoneName zone;
    WorldLayout::Area area;
};

// The city's fleet is the city kinds and the simple car; the airport's adds the tugs of its apron road.
std::vector<TSTrafficSpawner::TSSpawnVehicles> FleetOf(ZoneName zone)
{
    std::vector<TSTrafficSpawner::TSSpawnVehicles> fleet;
    for (const TrafficCarKind& kind : TrafficCarTemplates::Kinds()) {
        const bool airportOnly = kind.vehicleType == VT::AiportVehicle;
        if (airportOnly && zone != ZoneName::AirportSourroundings) continue;
        fleet.push_back({kind.templateName, airportOnly ? 3 : kind.frequency});
    }
    if (zone == ZoneName::City) fleet.push_back({TrafficCarTemplates::kSimpleCarTemplate, 1});
    return fleet;
}

TSTrafficSpawner& AddSpawner(Engine& engine, GameObject& zone, TSMainManager& manager, ZoneName name)
{
    GameObject& object = engine.CreateGameObject("TSTrafficSpawner", zone.transform());
    object.SetActive(false);
    TSTrafficSpawner& spawner = object.AddComponent<TSTrafficSpawner>();
    spawner.manager = &manager;
    spawner.amount = TrafficContent::kAmount;
    spawner.SetMaxDistance(150.0f);
    spawner.SetOffset(140.0f);
    spawner.despawnDistance = 200.0f;
    spawner.respawnIfUpSideDown = true;
    spawner.cars = FleetOf(name);
    object.AddComponent<TSTrafficSpawnerProfileConfigurator>();
    return spawner;
}

ZAVTrafficZoneTrigger& AddZone(Engine& engine, GameObject& parent, TSMainManager& manager, const ZoneSpec& spec,
                               TrafficContent::Objects& built)
{
    GameObject& zone = engine.CreateGameObject(std::string("ZAVTrafficZoneTrigger ") + spec.name, parent.transform());
    const WorldLayout::Area& area = spec.area;
    zone.transform().SetPosition({(area.minX + area.maxX) * 0.5f, kZoneHeight * 0.5f, (area.minZ + area.maxZ) * 0.5f});
    zone.SetLayer(GameLayers::kDetectPlayer);   // it waits for the player's car, as the other world volumes do
    BoxCollider& box = zone.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({area.maxX - area.minX, kZoneHeight, area.maxZ - area.minZ});
    built.spawners.push_back(&AddSpawner(engine, zone, manager, spec.zone));
    ZAVTrafficZoneTrigger& trigger = zone.AddComponent<ZAVTrafficZoneTrigger>();
    trigger.zoneName = spec.zone;
    built.zones.push_back(&trigger);
    return trigger;
}

// The airport's stretch of the avenue, in two halves, each taking a few spawned cars at most.
void AddApronVolumes(Engine& engine, GameObject& parent, TrafficContent::Objects& built)
{
    const float west = WorldLayout::kAirport.minX;
    const float half = (kApronRoadEndX - west) * 0.5f;
    for (int i = 0; i < 2; ++i) {
        GameObject& object = engine.CreateGameObject("TSTrafficVolume Apron", parent.transform());
        object.transform().SetPosition({west + half * (static_cast<float>(i) + 0.5f), 5.0f, WorldLayout::kMainAvenueZ});
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize({half, 10.0f, 4.0f * WorldLayout::kRoadHalfWidth});
        TSTrafficVolume& volume = object.AddComponent<TSTrafficVolume>();
        volume.maxAllowedCars = TrafficContent::kApronCarsPerVolume;
        built.apronVolumes.push_back(&volume);
    }
}

// The lane whose first point lies nearest `near`.
int LaneStartingNear(const TSMainManager& manager, Vector3 near)
{
    int best = -1;
    float bestSqr = 0.0f;
    for (std::size_t l = 0; l < manager.lanes.size(); ++l) {
        const TSLaneInfo& lane = manager.lanes[l];
        if (lane.points.size() < 8 || lane.connectors.empty()) continue;
        const float sqr = (lane.points.front().point - near).sqrMagnitude();
        if (best >= 0 && sqr >= bestSqr) continue;
        best = static_cast<int>(l);
        bestSqr = sqr;
    }
    return best;
}

int StraightConnector(const TSLaneInfo& lane)
{
    for (std::size_t c = 0; c < lane.connectors.size(); ++c) {
        if (lane.connectors[c].direction == TSLaneConnector::Direction::Straight) return static_cast<int>(c);
    }
    return 0;
}

GameObject& EventVolume(Engine& engine, GameObject& parent, const char* name, Vector3 at)
{
    GameObject& object = engine.CreateGameObject(name, parent.transform());
    object.transform().SetPosition(at + Vector3(0.0f, 2.0f, 0.0f));
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({kEventVolumeSize, 4.0f, kEventVolumeSize});
    return object;
}

// A car waits at the start of a street in the west of the city until something comes through the junction
// behind it, then drives on straight across the next junction, through its lights.
void AddFollowPath(Engine& engine, GameObject& parent, const TSMainManager& manager, TrafficContent::Objects& built)
{
    const int lane = LaneStartingNear(manager, kFollowPathStart);
    if (lane < 0) return;
    const TSLaneInfo& info = manager.lanes[std::size_t(lane)];
    const int connector = StraightConnector(info);
    const Vector3 behind = info.points.front().point - (info.points[1].point - info.points.front().point).normalized() * 14.0f;
    GameObject& object = EventVolume(engine, parent, "TSEventTriggerFollowPath", behind);
    TSEventTriggerFollowPath& trigger = object.AddComponent<TSEventTriggerFollowPath>();
    trigger.startingPoint = {lane, -1, kEventStartPoint};
    trigger.carPredefinedPath = {{lane, connector, true}, {info.connectors[std::size_t(connector)].nextLane, -1, false}};
    trigger.disableCarUntilTriggeredByPlayer = true;
    trigger.disableCarPlayerSensor = true;
    built.followPath = &trigger;
}

// Whatever car stands a little way down a street in the south of the city stops hard for a few seconds when
// something crosses the pavement beside it.
void AddSuddenBrake(Engine& engine, GameObject& parent, const TSMainManager& manager, TrafficContent::Objects& built)
{
    const int lane = LaneStartingNear(manager, kSuddenBrakeStart);
    if (lane < 0) return;
    const Vector3 at = manager.lanes[std::size_t(lane)].points[std::size_t(kEventStartPoint)].point;
    GameObject& object = EventVolume(engine, parent, "TSEventTriggerSuddenBrake", at);
    TSEventTriggerSuddenBrake& trigger = object.AddComponent<TSEventTriggerSuddenBrake>();
    trigger.startingPoint = {lane, -1, kEventStartPoint};
    trigger.stopTime = 4.0f;
    built.suddenBrake = &trigger;
}

// Roadworks on a street in the north of the city: barrels and a caution sign across the lane, and a road block
// holding its points, so traffic stops before the works and no car changes lane into them.
void AddRoadWorks(Engine& engine, GameObject& parent, TSMainManager& manager, TrafficContent::Objects& built)
{
    const int lane = LaneStartingNear(manager, kRoadWorksStart);
    if (lane < 0) return;
    const TSLaneInfo& info = manager.lanes[std::size_t(lane)];
    const Vector3 at = info.points[std::size_t(kRoadWorksFirstPoint)].point;
    GameObject& works = engine.CreateGameObject("RoadWorks", parent.transform());
    works.transform().SetPosition(at);
    const Vector3 along = (info.points[std::size_t(kRoadWorksFirstPoint + 1)].point - at).normalized();
    const Vector3 across = Vector3::Cross(Vector3::up(), along).normalized();
    const PropType looks[] = {PropType::Offroad_Barrel, PropType::Offroad_Sign_Caution, PropType::Offroad_Barrel};
    for (int i = 0; i < 3; ++i) {
        Transform& spot = engine.CreateGameObject("Works " + std::to_string(i), works.transform()).transform();
        spot.SetPosition(at + across * (static_cast<float>(i - 1) * 1.4f));
        spot.SetRotation(Quaternion::LookRotation(along, Vector3::up()));
        PropLibrary::BuildFarModel(engine, looks[i], spot);
    }
    works.SetActive(false);   // the block takes its points when it comes up, so it knows them first
    TSRoadBlock& block = works.AddComponent<TSRoadBlock>();
    block.manager = &manager;
    for (int p = 0; p < kRoadWorksPoints; ++p) block.blockingPoints.push_back({lane, -1, kRoadWorksFirstPoint + p});
    works.SetActive(true);
    built.roadBlock = &block;
}

std::shared_ptr<Material> Paint(const std::string& name, Color colour)
{
    auto material = std::make_shared<Material>(ShaderLibrary().Find("Standard"));
    material->SetName(name);
    material->SetColor(colour);
    material->SetFloat("_Glossiness", 0.82f);
    material->SetFloat("_Metallic", 0.15f);
    return material;
}

TrafficCarPaintsPool& AddPaints(Engine& engine, GameObject& parent)
{
    TrafficCarPaintsPool& pool = engine.CreateGameObject("TrafficCarPaintsPool", parent.transform())
                                     .AddComponent<TrafficCarPaintsPool>();
    const Color common[] = {{0.75f, 0.12f, 0.1f, 1.0f}, {0.2f, 0.3f, 0.55f, 1.0f}, {0.85f, 0.85f, 0.82f, 1.0f},
                            {0.15f, 0.15f, 0.17f, 1.0f}};
    for (TrafficCarPaintsPool::Materials* kind : {&pool.berlinaCarMaterials, &pool.banCarMaterials, &pool.suvCarMaterials,
                                                  &pool.pickupCarMaterials}) {
        for (const Color& colour : common) kind->push_back(Paint("Traffic Paint", colour));
    }
    pool.truckCarMaterials = {Paint("Traffic Paint Truck", {0.9f, 0.9f, 0.9f, 1.0f})};
    pool.busCarMaterials = {Paint("Traffic Paint Bus", {0.1f, 0.5f, 0.3f, 1.0f})};
    return pool;
}
}   // namespace

namespace {
// The traffic's developer panels: the spawner's options and the two traffic switches, on objects of their own so
// that removing the traffic leaves the switches standing.
void AddDebugPanels(Engine& engine, GameObject& trafficObjects, TSTrafficSpawner& spawner)
{
    engine.CreateGameObject("TrafficGUIOptions", trafficObjects.transform()).AddComponent<GUIOptions>().spawner = &spawner;
    engine.CreateGameObject("TrafficDebugButton", trafficObjects.transform()).AddComponent<DebugButton>();
}
}  // namespace

TrafficContent::Objects TrafficContent::Build(Engine& engine, GameObject& trafficObjects)
{
    TrafficCarTemplates::Register(engine);
    Objects built;
    built.manager = &CityRoadNetwork::Build(engine);
    built.manager->transform().SetParent(&trafficObjects.transform(), true);
    for (float x : kSignalledX) {
        for (float z : kSignalledZ) AddJunctionLights(engine, trafficObjects, *built.manager, {x, 0.0f, z}, built.lights);
    }
    // The event triggers come first, so the city's spawner finds them when it sets up.
    AddFollowPath(engine, trafficObjects, *built.manager, built);
    AddSuddenBrake(engine, trafficObjects, *built.manager, built);
    AddRoadWorks(engine, trafficObjects, *built.manager, built);
    AddApronVolumes(engine, trafficObjects, built);
    built.paints = &AddPaints(engine, trafficObjects);
    const ZoneSpec zones[] = {{"City", ZoneName::City, WorldLayout::kCity},
                              {"AirportSourroundings", ZoneName::AirportSourroundings, WorldLayout::kAirport},
                              {"Offroad", ZoneName::Offroad, WorldLayout::kOffroad}};
    for (const ZoneSpec& spec : zones) AddZone(engine, trafficObjects, *built.manager, spec, built);
    built.cityZone = built.zones.front();
    built.spawner = built.spawners.front();
    if (IsDeveloperBuild()) AddDebugPanels(engine, trafficObjects, *built.spawner);
    return built;
}

void TrafficContent::Objects::SetCar(GameObject& car) const
{
    for (ZAVTrafficZoneTrigger* zone : zones) zone->car = &car;
}
