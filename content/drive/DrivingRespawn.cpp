/*
 * Builds what brings the player's car back: numbered checkpoint objects for each zone, trigger
 * slabs below the ground and a trigger box under the roof. Checkpoint poses start as plain data at
 * road height and become lifted game objects here. The city's list goes to AutoRespawn straight
 * away, while ZoneCheckpoints keeps all three lists and a link to AutoRespawn so that it can swap
 * them when another zone loads.
 */
#include "content/drive/DrivingRespawn.h"

#include <algorithm>
#include <string>
#include <vector>

#include "actionphase/driving/AbortRespawn.h"
#include "actionphase/driving/AutoRespawn.h"
#include "actionphase/driving/LifeGuard.h"
#include "content/drive/ZoneCheckpoints.h"
#include "content/sectors/AirportSector.h"
#include "content/sectors/CitySector.h"
#include "content/setup/GameLayers.h"
#include "content/sectors/SectorDressing.h"
#include "content/sectors/WorldLayout.h"
#include "platform/engine.h"
#include "platform/physics_collider.h"

namespace {
// Adds no lift of its own, unlike Checkpoints below, so the position passed in must already stand
// clear of the road.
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
    // Just x is clamped, z passes through. A junction right on maxX comes back 6 m west of it; one
    // that is further in than 6 m stays where it is.
    const WorldLayout::Area& city = WorldLayout::kCity;
    const float clearance = DrivingRespawn::kCheckpointEdgeClearance;
    position.x = std::clamp(position.x, city.minX + clearance, city.maxX - clearance);
    return position;
}

// The poses are at road height and are raised by 0.5 here, so a caller must not lift them first.
// The result keeps the order of the poses, and an empty list gives an empty result.
std::vector<Ref<GameObject>> Checkpoints(Engine& engine, Transform& holder, const char* prefix,
                                         const std::vector<CityPose>& poses)
{
    std::vector<Ref<GameObject>> checkpoints;
    for (const CityPose& pose : poses) {
        // The size before the insertion is the new point's index, so the names count up from 0
        // without a gap.
        GameObject& point = engine.CreateGameObject(prefix + std::to_string(checkpoints.size()), holder);
        point.transform().SetPositionAndRotation(pose.position + Vector3::up() * DrivingRespawn::kPointLift,
                                                 pose.rotation);
        checkpoints.emplace_back(&point);
    }
    return checkpoints;
}

// The drive starts with the city's list; each sector's load hands over its own.
void BuildAutoRespawn(Engine& engine)
{
    GameObject& holder = engine.CreateGameObject("AutoRespawn");
    std::vector<CityPose> streets = CitySector::StreetCheckpoints();
    // The other two lists need no such clamp, as they are laid out with their own distance from
    // the edges.
    for (CityPose& pose : streets) pose.position = InsideCity(pose.position);
    ZoneCheckpoints& zones = holder.AddComponent<ZoneCheckpoints>();
    zones.city = Checkpoints(engine, holder.transform(), "Checkpoint_", streets);
    zones.airport = Checkpoints(engine, holder.transform(), "AirportCheckpoint_", DrivingRespawn::AirportCheckpoints());
    zones.forest = Checkpoints(engine, holder.transform(), "ForestCheckpoint_", DrivingRespawn::OffroadCheckpoints());
    AutoRespawn& respawn = holder.AddComponent<AutoRespawn>();
    // The first list is set directly, so the respawn works before any zone event. ZoneCheckpoints
    // ignores events until its link, set last, is there.
    respawn.checkpoints = zones.city;
    zones.respawn = &respawn;
}

// BuildLifeGuards fills these by position, so the order of the fields must match the order of its
// points.
struct SafePoints {
    GameObject* city;
    GameObject* airport;
    GameObject* forest;
};

// Spans the area's whole x and z extent. With the top at -20 and a thickness of 40, the centre
// lies at -40 and the slab reaches down to -60.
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

// Each volume gets the same three points, so a guard knows the safe point of every zone and not
// just of the one it lies under.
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
    // The object stands at the box's upper limit, half a metre below the roof. The collider's
    // centre is then shifted down by half its height, so the box fills the space from y = 0 up to
    // top.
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

// The avenue's poses come first, from 60 past the west edge in steps of 100 and ending short of
// the avenue's end by at least 20, then the two on the apron road. For a car facing east the
// right-hand lane is on the -z side, hence the minus.
std::vector<CityPose> DrivingRespawn::AirportCheckpoints()
{
    constexpr float kStep = 100.0f;
    const float lane = 0.5f * WorldLayout::kLaneWidth;
    std::vector<CityPose> poses;
    const Quaternion east = Quaternion::LookRotation(Vector3::right());
    for (float x = WorldLayout::kAirport.minX + kSafePointInset; x < AirportSector::kAvenueEndX - 20.0f; x += kStep)
        poses.push_back({{x, 0.0f, WorldLayout::kMainAvenueZ - lane}, east});
    // Southbound on the apron road keeps to its west lane.
    const Quaternion south = Quaternion::LookRotation(Vector3::back());
    for (const float z : {-40.0f, -100.0f})
        poses.push_back({{AirportSector::kApronRoadX - lane, 0.0f, z}, south});
    return poses;
}

// Clear of the banners over the tracks' starts and of the jump ramps before the track across.
std::vector<CityPose> DrivingRespawn::OffroadCheckpoints()
{
    constexpr float kStep = 100.0f;
    std::vector<CityPose> poses;
    const Quaternion north = Quaternion::LookRotation(Vector3::forward());
    for (const float x : {WorldLayout::kCityOffroadBorder.x, WorldLayout::kAirportOffroadBorder.x}) {
        // Starts 100 past the southern edge; the bound is exclusive, so no pose has a z of 1250 or
        // more. Both tracks get the same z values.
        for (float z = WorldLayout::kOffroad.minZ + 100.0f; z < 1250.0f; z += kStep) poses.push_back({{x, 0.0f, z}, north});
    }
    return poses;
}

void DrivingRespawn::Build(Engine& engine)
{
    BuildAutoRespawn(engine);
    BuildLifeGuards(engine);
    BuildAbortRespawn(engine);
}
