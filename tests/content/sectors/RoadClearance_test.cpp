// The roads that join the sectors stay open: over their drivable surface a ray from above meets the road itself,
// no prop's solid box stands on it and nothing small is drawn in the height a car drives through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SectorRig.h"
#include "content/props/PropLibrary.h"
#include "content/sectors/AirportSector.h"
#include "content/sectors/WorldLayout.h"
#include "platform/enum_names.h"
#include "platform/game_object.h"
#include "platform/layers.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"
#include "platform/scene_manager.h"
#include "platform/transform.h"
#include "world/props/SceneryObjectSpawner.h"

namespace {
using WorldLayout::Area;

constexpr float kRoadTopTolerance = 0.2f;   // a road's top over the sector's ground (kerbs, slabs)
constexpr float kCarHeight = 4.0f;          // what stands lower than this over a lane is in a car's way
constexpr float kSampleStep = 1.0f;

struct Road {
    const char* name;
    Area lanes;
};

struct SectorRoads {
    const char* sector;
    std::vector<Road> roads;
};

std::string At(const Vector3& p)
{
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

// The road's lanes, a metre in from each edge, sampled on a one-metre grid: the first solid a ray down meets is the
// road at about the ground's height.
int ExpectOpenSurface(PhysicsWorld& physics, const Road& road)
{
    int blocked = 0;
    for (float x = road.lanes.minX + 1.0f; x <= road.lanes.maxX - 1.0f; x += kSampleStep) {
        for (float z = road.lanes.minZ + 1.0f; z <= road.lanes.maxZ - 1.0f; z += kSampleStep) {
            RaycastHit hit;
            const bool found = physics.Raycast({x, 30.0f, z}, Vector3::down(), hit, 40.0f, kDefaultRaycastLayers,
                                               QueryTriggerInteraction::Ignore);
            if (found && std::fabs(hit.point.y) <= kRoadTopTolerance) continue;
            if (++blocked <= 3) {
                ADD_FAILURE() << road.name << " is blocked at (" << x << ", " << z << ") by "
                              << (found ? hit.collider->gameObject().name() + " at height " + std::to_string(hit.point.y)
                                        : std::string("a hole"));
            }
        }
    }
    return blocked;
}

bool OverLanes(const Bounds& box, const Area& lanes)
{
    return box.max().x > lanes.minX && box.min().x < lanes.maxX && box.max().z > lanes.minZ && box.min().z < lanes.maxZ &&
           box.min().y < kCarHeight && box.max().y > kRoadTopTolerance;
}

// A placed prop's solid box, turned with its spawner, as a world box.
Bounds PropBox(const SceneryObjectSpawner& spawner)
{
    const PropLibrary::SolidBox solid = PropLibrary::CollisionBox(spawner.propType);
    const Transform& at = spawner.transform();
    Bounds box(at.position() + at.rotation() * solid.centre, Vector3::zero());
    for (const float sx : {-0.5f, 0.5f})
        for (const float sz : {-0.5f, 0.5f})
            for (const float sy : {-0.5f, 0.5f})
                box.Encapsulate(at.position() + at.rotation() * (solid.centre + Vector3(sx * solid.size.x, sy * solid.size.y,
                                                                                        sz * solid.size.z)));
    return box;
}

// Props and small drawn things (not a whole street's mesh) that stand in a car's height over the lanes.
int ExpectNothingOnTheLanes(Engine& engine, const Road& road)
{
    int standing = 0;
    for (SceneryObjectSpawner* spawner : engine.FindObjectsOfType<SceneryObjectSpawner>(true)) {
        const PropLibrary::SolidBox solid = PropLibrary::CollisionBox(spawner->propType);
        if (solid.size.sqrMagnitude() == 0.0f || !OverLanes(PropBox(*spawner), road.lanes)) continue;
        if (++standing <= 3)
            ADD_FAILURE() << road.name << ": a " << EnumName(spawner->propType).value_or("?") << " stands on it at "
                          << At(spawner->transform().position());
    }
    for (MeshRenderer* renderer : engine.FindObjectsOfType<MeshRenderer>()) {
        const Bounds box = renderer->bounds();
        if (std::max(box.size().x, box.size().z) > 20.0f || !OverLanes(box, road.lanes)) continue;
        if (++standing <= 3)
            ADD_FAILURE() << road.name << ": " << renderer->gameObject().name() << " is drawn on it at " << At(box.center);
    }
    return standing;
}
}  // namespace

// The city's two ways out (north to the off-road track, east along the avenue), the avenue on through the airport
// and the tracks north from both border roads.
TEST(RoadClearance, TheRoadsBetweenTheSectorsAreOpenAndNothingStandsOnThem)
{
    const float road = WorldLayout::kRoadHalfWidth;
    const float north = WorldLayout::kCity.maxZ;
    const float east = WorldLayout::kCity.maxX;
    const SectorRoads cases[] = {
        {"LA_02_SceneCITY",
         {{"the street north out of the city", {-road, north - 60.0f, road, north + 25.0f}},
          {"the avenue east out of the city", {east - 60.0f, -road, east + 25.0f, road}}}},
        {"LA_02_SceneAIRPORT", {{"the avenue through the airport", {east, -road, AirportSector::kAvenueEndX - 2.0f, road}}}},
        {"LA_02_SceneOFFROAD",
         {{"the track north from the city", {WorldLayout::kCityOffroadBorder.x - 4.0f, north, WorldLayout::kCityOffroadBorder.x + 4.0f, 1290.0f}},
          {"the track north from the airport",
           {WorldLayout::kAirportOffroadBorder.x - 4.0f, north, WorldLayout::kAirportOffroadBorder.x + 4.0f, 1290.0f}}}},
    };
    for (const SectorRoads& c : cases) {
        SCOPED_TRACE(c.sector);
        SectorRig rig;
        rig.game->scenes().LoadScene(c.sector);
        rig.game.frames(2);
        for (const Road& r : c.roads) {
            EXPECT_EQ(ExpectOpenSurface(*PhysicsWorld::Of(rig.game.engine()), r), 0) << r.name << ": blocked samples";
            EXPECT_EQ(ExpectNothingOnTheLanes(rig.game.engine(), r), 0) << r.name << ": things standing on it";
        }
    }
}
