#include "content/traffic/TrafficContent.h"

#include <cmath>

#include "content/WorldLayout.h"
#include "content/traffic/CityRoadNetwork.h"
#include "content/traffic/TrafficCarTemplates.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "platform/transform.h"
#include "vehicle/visuals/TSTrafficSpawnerProfileConfigurator.h"
#include "world/traffic/TSMainManager.h"
#include "world/traffic/TSTrafficLight.h"
#include "world/traffic/TSTrafficSpawner.h"
#include "world/traffic/ZAVTrafficZoneTrigger.h"

namespace {
constexpr float kJunctionReach = 20.0f;   // m: a lane ending this near a junction centre is one of its approaches
constexpr float kZoneHeight = 60.0f;
// The signalled junctions: the inner crossings two blocks off the avenue, where no give-way line stands.
constexpr float kSignalledX[] = {-200.0f, 0.0f, 200.0f};
constexpr float kSignalledZ[] = {-200.0f, 200.0f};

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

TSTrafficSpawner& AddSpawner(Engine& engine, GameObject& zone, TSMainManager& manager)
{
    GameObject& object = engine.CreateGameObject("TSTrafficSpawner", zone.transform());
    object.SetActive(false);
    TSTrafficSpawner& spawner = object.AddComponent<TSTrafficSpawner>();
    spawner.manager = &manager;
    spawner.amount = 50;
    spawner.SetMaxDistance(150.0f);
    spawner.SetOffset(140.0f);
    spawner.despawnDistance = 200.0f;
    spawner.respawnIfUpSideDown = true;
    for (const TrafficCarKind& kind : TrafficCarTemplates::Kinds()) {
        if (kind.vehicleType == TSLaneInfo::VehicleType::AiportVehicle) continue;   // apron roads only
        spawner.cars.push_back({kind.templateName, kind.frequency});
    }
    object.AddComponent<TSTrafficSpawnerProfileConfigurator>();
    return spawner;
}
}   // namespace

TrafficContent::Objects TrafficContent::Build(Engine& engine, GameObject& trafficObjects)
{
    TrafficCarTemplates::Register(engine);
    Objects built;
    built.manager = &CityRoadNetwork::Build(engine);
    built.manager->transform().SetParent(&trafficObjects.transform(), true);
    for (float x : kSignalledX) {
        for (float z : kSignalledZ) AddJunctionLights(engine, trafficObjects, *built.manager, {x, 0.0f, z}, built.lights);
    }
    GameObject& zone = engine.CreateGameObject("ZAVTrafficZoneTrigger City", trafficObjects.transform());
    const WorldLayout::Area& city = WorldLayout::kCity;
    zone.transform().SetPosition({(city.minX + city.maxX) * 0.5f, kZoneHeight * 0.5f, (city.minZ + city.maxZ) * 0.5f});
    BoxCollider& box = zone.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({city.maxX - city.minX, kZoneHeight, city.maxZ - city.minZ});
    built.spawner = &AddSpawner(engine, zone, *built.manager);
    built.cityZone = &zone.AddComponent<ZAVTrafficZoneTrigger>();
    built.cityZone->zoneName = ZAVTrafficZoneTrigger::TrafficZoneTriggerName::City;
    return built;
}
