// Every prop the sectors place stands on something and keeps clear of its neighbours: a ray down from a
// spawner's base meets the ground within a few centimetres, and no two props' solid boxes overlap by more than a
// tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "EngineHarness.h"
#include "SectorRig.h"
#include "content/Content.h"
#include "content/drive/DrivingRespawn.h"
#include "content/props/PropLibrary.h"
#include "content/setup/PersistentManagers.h"
#include "frame/ManagerScenes.h"
#include "frame/GameHost.h"
#include "platform/enum_names.h"
#include "platform/game_object.h"
#include "platform/layers.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"
#include "platform/scene_manager.h"
#include "platform/transform.h"
#include "playerdata/ManagerPlayerData.h"
#include "world/props/SceneryObjectSpawner.h"
#include "world/quality/PerformanceManager.h"

namespace {
constexpr float kGroundTolerance = 0.05f;   // metres between a base and the ground under it
constexpr float kOverlapTolerance = 0.05f;  // metres two solid boxes may share

struct Placed {
    PropType type;
    Vector3 position;
    float yaw;   // radians about the up axis
    PropLibrary::SolidBox box;
};

std::string Describe(const Placed& prop)
{
    return std::string(EnumName(prop.type).value_or("?")) + " at (" + std::to_string(prop.position.x) + ", " +
           std::to_string(prop.position.y) + ", " + std::to_string(prop.position.z) + ")";
}

std::vector<Placed> PlacedProps(Engine& engine)
{
    std::vector<Placed> props;
    for (SceneryObjectSpawner* spawner : engine.FindObjectsOfType<SceneryObjectSpawner>(true)) {
        const Transform& at = spawner->transform();
        const Vector3 ahead = at.rotation() * Vector3::forward();
        props.push_back({spawner->propType, at.position(), std::atan2(ahead.x, ahead.z),
                         PropLibrary::CollisionBox(spawner->propType)});
    }
    return props;
}

// The corners of a prop's solid box seen from above, in the world.
std::array<Vector2, 4> Footprint(const Placed& prop, float shrink)
{
    const float c = std::cos(prop.yaw), s = std::sin(prop.yaw);
    const float hx = std::max(0.0f, prop.box.size.x * 0.5f - shrink), hz = std::max(0.0f, prop.box.size.z * 0.5f - shrink);
    std::array<Vector2, 4> corners;
    const Vector2 offsets[4] = {{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}};
    for (int i = 0; i < 4; ++i) {
        const float x = prop.box.centre.x + offsets[i].x, z = prop.box.centre.z + offsets[i].y;
        corners[static_cast<std::size_t>(i)] = {prop.position.x + c * x + s * z, prop.position.z - s * x + c * z};
    }
    return corners;
}

// Separating axes of two convex quadrilaterals: false as soon as one axis parts them.
bool Overlap(const std::array<Vector2, 4>& a, const std::array<Vector2, 4>& b)
{
    for (const auto* shape : {&a, &b}) {
        for (int i = 0; i < 4; ++i) {
            const Vector2 edge = (*shape)[static_cast<std::size_t>((i + 1) % 4)] - (*shape)[static_cast<std::size_t>(i)];
            const Vector2 axis{-edge.y, edge.x};
            float minA = 1e9f, maxA = -1e9f, minB = 1e9f, maxB = -1e9f;
            for (const Vector2& p : a) minA = std::min(minA, Vector2::Dot(p, axis)), maxA = std::max(maxA, Vector2::Dot(p, axis));
            for (const Vector2& p : b) minB = std::min(minB, Vector2::Dot(p, axis)), maxB = std::max(maxB, Vector2::Dot(p, axis));
            if (maxA <= minB || maxB <= minA) return false;
        }
    }
    return true;
}

bool Vertical(const Placed& a, const Placed& b)
{
    const float aBottom = a.position.y + a.box.centre.y - a.box.size.y * 0.5f, aTop = aBottom + a.box.size.y;
    const float bBottom = b.position.y + b.box.centre.y - b.box.size.y * 0.5f, bTop = bBottom + b.box.size.y;
    return aBottom < bTop - kOverlapTolerance && bBottom < aTop - kOverlapTolerance;
}

void ExpectGroundedAndApart(Engine& engine, const std::string& sector)
{
    const std::vector<Placed> props = PlacedProps(engine);
    ASSERT_FALSE(props.empty()) << sector;
    PhysicsWorld& physics = *PhysicsWorld::Of(engine);
    int floating = 0;
    for (const Placed& prop : props) {
        RaycastHit hit;
        const bool found = physics.Raycast(prop.position + Vector3(0.0f, 0.5f, 0.0f), Vector3::down(), hit, 1.0f,
                                           kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
        if (found && std::fabs(hit.point.y - prop.position.y) <= kGroundTolerance) continue;
        if (++floating <= 5) {
            ADD_FAILURE() << sector << ": " << Describe(prop) << " stands on nothing: "
                          << (found ? "the ground is at " + std::to_string(hit.point.y) : std::string("no ground"));
        }
    }
    EXPECT_EQ(floating, 0) << sector << ": props standing on nothing";
    int overlapping = 0;
    for (std::size_t i = 0; i < props.size(); ++i) {
        const auto a = Footprint(props[i], kOverlapTolerance);
        for (std::size_t j = i + 1; j < props.size(); ++j) {
            if (Vector3::Distance(props[i].position, props[j].position) > 15.0f) continue;
            if (!Vertical(props[i], props[j]) || !Overlap(a, Footprint(props[j], kOverlapTolerance))) continue;
            if (++overlapping <= 5) ADD_FAILURE() << sector << ": " << Describe(props[i]) << " overlaps " << Describe(props[j]);
        }
    }
    EXPECT_EQ(overlapping, 0) << sector << ": overlapping props";
}
}  // namespace

TEST(PropGrounding, EveryPlacedPropStandsOnTheGroundAndClearOfTheOthers)
{
    for (const char* sector : {"LA_02_SceneCITY", "LA_02_SceneAIRPORT", "LA_02_SceneOFFROAD"}) {
        SCOPED_TRACE(sector);
        SectorRig rig;
        rig.game->scenes().LoadScene(sector);
        rig.game.frames(2);
        ExpectGroundedAndApart(rig.game.engine(), sector);
    }
}

// The fence runs are built from prop templates without spawners: each section stands on the pavement, and its
// solid box keeps clear of every other solid (the edge hedge behind it, the pavement under it).
TEST(PropGrounding, TheCityFenceSectionsStandOnThePavementClearOfTheHedge)
{
    SectorRig rig;
    rig.game->scenes().LoadScene("LA_02_SceneCITY");
    rig.game.frames(2);
    Engine& engine = rig.game.engine();
    std::vector<BoxCollider*> solids;
    for (BoxCollider* box : engine.FindObjectsOfType<BoxCollider>()) {
        if (!box->isTrigger()) solids.push_back(box);
    }
    int sections = 0;
    for (BoxCollider* solid : solids) {
        const Transform* parent = solid->transform().parent();
        if (!parent || parent->gameObject().name() != "FenceRun") continue;
        ++sections;
        Bounds inner = solid->bounds();
        inner.Expand(-2.0f * kOverlapTolerance);
        RaycastHit hit;
        const Vector3 base = solid->transform().position();
        // Beside the thin section on its city side, so the ray does not start inside its own box.
        ASSERT_TRUE(PhysicsWorld::Of(engine)->Raycast(base + Vector3(0.3f, 0.5f, 0.0f), Vector3::down(), hit, 1.0f,
                                                      kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
        EXPECT_NEAR(hit.point.y, base.y, kGroundTolerance) << "a fence section at z " << base.z;
        for (BoxCollider* other : solids) {
            if (&other->gameObject() == &solid->gameObject() || other->transform().parent() == parent) continue;
            EXPECT_FALSE(inner.Intersects(other->bounds()))
                << "the fence section at z " << base.z << " pokes into " << other->gameObject().name();
        }
    }
    EXPECT_GT(sections, 0);
}

namespace {
// The off-road checkpoints and the developers' off-road spawn, as the persistent managers' row gives it to the
// scene manager.
std::vector<CityPose> OffroadPoses()
{
    std::vector<CityPose> poses = DrivingRespawn::OffroadCheckpoints();
    EngineHarness harness;
    GameObject& object = harness->CreateGameObject("ManagerScenes");
    for (const ManagerRow& row : PreCoppaServiceRows()) {
        if (row.objectName == "ManagerScenes") row.addTo(object);
    }
    const ManagerScenes* scenes = object.GetComponent<ManagerScenes>();
    if (!scenes) {
        ADD_FAILURE() << "the persistent managers make no scene manager";
        return poses;
    }
    poses.push_back({scenes->offroadDebugSpawn.position, Quaternion::Euler(0.0f, scenes->offroadDebugSpawn.heading, 0.0f)});
    return poses;
}
}  // namespace

// A stuck car is put back at one of its sector's checkpoints: each stands on the open road or track of that
// sector, inside it, with nothing built or placed over the spot (a ray down from above the roofs meets the
// ground itself). The developers' off-road spawn lands on such a spot too.
TEST(PropGrounding, EverySectorsStuckCarCheckpointsStandOnItsOpenRoad)
{
    struct Case {
        const char* sector;
        WorldLayout::Area area;
        std::vector<CityPose> poses;
    };
    const Case cases[] = {
        {"LA_02_SceneAIRPORT", WorldLayout::kAirport, DrivingRespawn::AirportCheckpoints()},
        {"LA_02_SceneOFFROAD", WorldLayout::kOffroad, OffroadPoses()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sector);
        ASSERT_GE(c.poses.size(), 4u);
        SectorRig rig;
        rig.game->scenes().LoadScene(c.sector);
        rig.game.frames(2);
        PhysicsWorld& physics = *PhysicsWorld::Of(rig.game.engine());
        for (const CityPose& pose : c.poses) {
            SCOPED_TRACE(std::to_string(pose.position.x) + ", " + std::to_string(pose.position.z));
            EXPECT_TRUE(c.area.Contains(pose.position.x, pose.position.z));
            for (const float side : {-1.2f, 0.0f, 1.2f}) {
                const Vector3 across = pose.rotation * Vector3(side, 0.0f, 0.0f);
                RaycastHit hit;
                ASSERT_TRUE(physics.Raycast(pose.position + across + Vector3(0.0f, 60.0f, 0.0f), Vector3::down(), hit,
                                            70.0f, kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
                EXPECT_NEAR(hit.point.y, 0.0f, kGroundTolerance) << hit.collider->gameObject().name();
            }
        }
    }
}
