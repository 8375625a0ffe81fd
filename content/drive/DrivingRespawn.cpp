#include "content/drive/DrivingRespawn.h"

#include <algorithm>
#include <string>
#include <vector>

#include "actionphase/driving/AbortRespawn.h"
#include "actionphase/driving/AutoRespawn.h"
#include "actionphase/driving/LifeGuard.h"
#include "content/sectors/CitySector.h"
#include "content/setup/GameLayers.h"
#include "content/sectors/SectorDressing.h"
#include "content/sectors/WorldLayout.h"
#include "platform/engine.h"
#include "platform/physics_collider.h"

namespace {
GameObject& Point(Engine& engine, const std::string& name, Transform& parent, Vector3 position, Vector3 forward)
{
    GameObject& point = engine.CreateGameObject(name, parent);
    point.transform().SetPositionAndRotation(position, Quaternion::LookRotation(forward));
    return point;
}

// A car put back at a junction on the city's edge street would stand across the border, half over the sector
// next door, which is not loaded while the city is not: such a checkpoint moves back into the city along x.
Vector3 InsideCity(Vector3 position)
{
    const WorldLayout::Area& city = WorldLayout::kCity;
    const float clearance = DrivingRespawn::kCheckpointEdgeClearance;
    position.x = std::clamp(position.x, city.minX + clearance, city.maxX - clearance);
    return position;
}

// A checkpoint at every junction of the city's streets, in the lane and heading the city gives it.
void BuildAutoRespawn(Engine& engine)
{
    GameObject& holder = engine.CreateGameObject("AutoRespawn");
    std::vector<Ref<GameObject>> checkpoints;
    for (const CityPose& pose : CitySector::StreetCheckpoints()) {
        GameObject& point = engine.CreateGameObject("Checkpoint_" + std::to_string(checkpoints.size()), holder.transform());
        point.transform().SetPositionAndRotation(InsideCity(pose.position) + Vector3::up() * DrivingRespawn::kPointLift,
                                                 pose.rotation);
        checkpoints.emplace_back(&point);
    }
    holder.AddComponent<AutoRespawn>().checkpoints = std::move(checkpoints);
}

struct SafePoints {
    GameObject* city;
    GameObject* airport;
    GameObject* forest;
};

void BuildLifeGuard(Engine& engine, const WorldLayout::Area& area, const char* name, const SafePoints& points)
{
    GameObject& volume = engine.CreateGameObject(name);
    const float sizeX = area.maxX - area.minX;
    const float sizeZ = area.maxZ - area.minZ;
    volume.transform().SetPosition({area.minX + sizeX * 0.5f,
                                    DrivingRespawn::kLifeGuardTopY - DrivingRespawn::kLifeGuardThickness * 0.5f,
                                    area.minZ + sizeZ * 0.5f});
    BoxCollider& box = volume.AddComponent<BoxCollider>();
    box.SetSize({sizeX, DrivingRespawn::kLifeGuardThickness, sizeZ});
    box.SetIsTrigger(true);
    LifeGuard& guard = volume.AddComponent<LifeGuard>();
    guard.cityPoint = points.city;
    guard.airportPoint = points.airport;
    guard.forestPoint = points.forest;
}

void BuildLifeGuards(Engine& engine)
{
    Transform& holder = engine.CreateGameObject("LifeGuardSafePoints").transform();
    const SafePoints points{
        &Point(engine, "CitySafePoint", holder, CitySector::kSafePoint, CitySector::kSpawnForward),
        &Point(engine, "AirportSafePoint", holder, DrivingRespawn::kAirportSafePoint, WorldLayout::kCitySpawnForward),
        &Point(engine, "ForestSafePoint", holder, DrivingRespawn::kForestSafePoint, Vector3::forward()),
    };
    BuildLifeGuard(engine, WorldLayout::kCity, "LifeGuard_City", points);
    BuildLifeGuard(engine, WorldLayout::kAirport, "LifeGuard_Airport", points);
    BuildLifeGuard(engine, WorldLayout::kOffroad, "LifeGuard_Offroad", points);
}

// Under the roof: an in-place respawn there lifts the car no higher than just below it.
void BuildAbortRespawn(Engine& engine)
{
    constexpr float kRoofClearance = 0.5f;
    GameObject& volume = engine.CreateGameObject("AbortRespawn");
    volume.SetLayer(GameLayers::kDetectPlayer);
    const float top = SectorDressing::kRoofHeight - kRoofClearance;
    volume.transform().SetPosition(
        {SectorDressing::kRoofStartX + SectorDressing::kRoofLength * 0.5f, top, WorldLayout::kMainAvenueZ});
    BoxCollider& box = volume.AddComponent<BoxCollider>();
    box.SetSize({SectorDressing::kRoofLength, top, 2.0f * CitySector::kRoadHalfWidth});
    box.SetCenter({0.0f, -top * 0.5f, 0.0f});
    box.SetIsTrigger(true);
    volume.AddComponent<AbortRespawn>();
}
}  // namespace

void DrivingRespawn::Build(Engine& engine)
{
    BuildAutoRespawn(engine);
    BuildLifeGuards(engine);
    BuildAbortRespawn(engine);
}
