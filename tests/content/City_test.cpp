// The city sector: the street generator's plan (streets kept clear, buildings inside their lots, heights
// rising towards the centre, the park) and the built scene (ground under the streets, the avenue's clear
// straight to its wall, buildings that stop a car, one drawn mesh per block).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <string>

#include "GameHarness.h"
#include "content/sectors/CitySector.h"
#include "content/testscenes/TestTrack.h"
#include "content/city/CityMeshBuilder.h"
#include "platform/light.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"
#include "platform/render_backend.h"
#include "platform/rendering.h"
#include "platform/texture.h"
#include "world/lighting/LakeSkybox.h"
#include "world/lighting/LightMapGlobalSwitcherHD.h"
#include "world/props/PropElement.h"
#include "world/props/PropSpawner.h"
#include "world/props/PropVariant.h"

namespace {
using WorldLayout::kPavementWidth;

bool Inside(const WorldLayout::Area& area, float x, float z) { return area.Contains(x, z); }

WorldLayout::Area Lot(const CityBlock& block)
{
    const WorldLayout::Area& k = block.kerb;
    return {k.minX + kPavementWidth, k.minZ + kPavementWidth, k.maxX - kPavementWidth, k.maxZ - kPavementWidth};
}

WorldLayout::Area Footprint(const CityBuilding& b)
{
    return {b.centre.x - b.size.x * 0.5f, b.centre.z - b.size.z * 0.5f, b.centre.x + b.size.x * 0.5f, b.centre.z + b.size.z * 0.5f};
}

bool Overlap(const WorldLayout::Area& a, const WorldLayout::Area& b)
{
    return a.minX < b.maxX && b.minX < a.maxX && a.minZ < b.maxZ && b.minZ < a.maxZ;
}

const PropSpawner* SpawnerOf(GameObject& object)
{
    for (Transform* at = &object.transform(); at; at = at->parent()) {
        if (const PropSpawner* spawner = at->gameObject().GetComponent<PropSpawner>()) return spawner;
    }
    return nullptr;
}

const PropElement* PropOf(GameObject& object)
{
    for (Transform* at = &object.transform(); at; at = at->parent()) {
        if (const PropElement* prop = at->gameObject().GetComponent<PropElement>()) return prop;
    }
    return nullptr;
}

float FromCentre(const CityBlock& block)
{
    return Vector2((block.kerb.minX + block.kerb.maxX) * 0.5f, (block.kerb.minZ + block.kerb.maxZ) * 0.5f).magnitude();
}

class CityScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddPhysics(game.engine());
        game.engine().scenes().RegisterScene("City", 4, CitySector::BuildCity);
        game.engine().scenes().LoadScene("City");
        game.frames(1);
    }
    PhysicsWorld& physics() { return *PhysicsWorld::Of(game.engine()); }

    GameHarness game;
};
}  // namespace

TEST(CityPlan, StreetsStayClearAndEveryBuildingStandsInsideItsLotApartFromItsNeighbours)
{
    const CityPlan& plan = CityPlan::Instance();
    ASSERT_EQ(plan.blocks().size(), static_cast<std::size_t>(CityPlan::kBlockCount * CityPlan::kBlockCount));
    for (const CityBlock& block : plan.blocks()) {
        SCOPED_TRACE(std::to_string(block.column) + "," + std::to_string(block.row));
        const WorldLayout::Area lot = Lot(block);
        for (std::size_t a = 0; a < block.buildings.size(); ++a) {
            const WorldLayout::Area footprint = Footprint(block.buildings[a]);
            EXPECT_TRUE(Inside(lot, footprint.minX, footprint.minZ) && Inside(lot, footprint.maxX, footprint.maxZ));
            for (std::size_t b = a + 1; b < block.buildings.size(); ++b)
                EXPECT_FALSE(Overlap(footprint, Footprint(block.buildings[b])));
        }
        for (const Vector3& tree : block.trees) EXPECT_TRUE(Inside(block.kerb, tree.x, tree.z));
        for (const CityLamp& lamp : block.lamps) {
            EXPECT_TRUE(Inside(block.kerb, lamp.foot.x, lamp.foot.z));
            const Vector3 head = lamp.foot + lamp.overRoad * 2.0f;
            EXPECT_FALSE(Inside(block.kerb, head.x, head.z)) << "the head hangs over the road";
        }
    }
    const std::vector<CityPose> junctions = plan.JunctionPoses();
    EXPECT_EQ(junctions.size(), static_cast<std::size_t>(WorldLayout::kStreetCount * WorldLayout::kStreetCount));
    for (const CityPose& pose : junctions)
        for (const CityBlock& block : plan.blocks()) EXPECT_FALSE(Inside(block.kerb, pose.position.x, pose.position.z));
}

TEST(CityPlan, BuildingsRiseTowardsTheCentreInWholeFloorsAndTheParkHoldsItsPond)
{
    float centreHeight = 0.0f, edgeHeight = 0.0f;
    int centreCount = 0, edgeCount = 0;
    for (const CityBlock& block : CityPlan::Instance().blocks()) {
        for (const CityBuilding& building : block.buildings) {
            EXPECT_GE(building.floors, 2);
            EXPECT_GE(building.size.y, static_cast<float>(building.floors) * CityPlan::kFloorHeight);
            EXPECT_LT(building.size.y, static_cast<float>(building.floors + 1) * CityPlan::kFloorHeight);
            const float distance = FromCentre(block);
            if (distance < 200.0f) centreHeight += building.size.y, ++centreCount;
            if (distance > 550.0f) edgeHeight += building.size.y, ++edgeCount;
        }
    }
    ASSERT_GT(centreCount, 0);
    ASSERT_GT(edgeCount, 0);
    EXPECT_GT(centreHeight / centreCount, 2.0f * edgeHeight / edgeCount);

    const CityBlock& park = CityPlan::Instance().block(CityPlan::kParkColumn, CityPlan::kParkRow);
    ASSERT_TRUE(park.park);
    EXPECT_TRUE(park.buildings.empty());
    const WorldLayout::Area lot = Lot(park);
    const CityPond& pond = park.pond;
    EXPECT_TRUE(Inside(lot, pond.centre.x - pond.radiusX, pond.centre.z - pond.radiusZ));
    EXPECT_TRUE(Inside(lot, pond.centre.x + pond.radiusX, pond.centre.z + pond.radiusZ));
    for (const Vector3& tree : park.trees)
        EXPECT_GT(Vector2((tree.x - pond.centre.x) / pond.radiusX, (tree.z - pond.centre.z) / pond.radiusZ).magnitude(), 1.2f)
            << "no tree in the water";
}

// The window texture repeats once per bay and floor: each wall holds whole bays from corner to corner and
// whole floors from its foot to the parapet, so no window is cut at a corner or under the roof.
TEST(CityMeshBuilder, EachFacadeHoldsWholeWindowBaysAndFloors)
{
    CityBuilding building;
    building.floors = 5;
    building.centre = {10.0f, CityPlan::kKerbHeight, -4.0f};
    building.size = {20.5f, 5 * CityPlan::kFloorHeight + 0.6f, 13.0f};
    building.colour = Color(0.8f, 0.6f, 0.5f, 1.0f);
    CityMeshBuilder builder;
    builder.Building(building);
    const std::shared_ptr<Mesh> mesh = builder.Build("Building");
    ASSERT_EQ(mesh->subMeshCount(), 2);
    float widest[2] = {0.0f, 0.0f};   // along x (south and north walls), along z (west and east walls)
    float highest = 0.0f;
    for (const int index : mesh->GetTriangles(CityMeshBuilder::kFacade)) {
        const Vector2 uv = mesh->uv()[static_cast<std::size_t>(index)];
        const bool eastOrWest = std::fabs(mesh->normals()[static_cast<std::size_t>(index)].x) > 0.5f;
        EXPECT_GE(uv.x, -1e-4f);
        EXPECT_GE(uv.y, -1e-4f);
        widest[eastOrWest ? 1 : 0] = std::max(widest[eastOrWest ? 1 : 0], uv.x);
        highest = std::max(highest, uv.y);
        EXPECT_EQ(mesh->colors()[static_cast<std::size_t>(index)], building.colour);
    }
    EXPECT_NEAR(widest[0], 7.0f, 1e-4f) << "20.5 m: seven bays";
    EXPECT_NEAR(widest[1], 4.0f, 1e-4f) << "13 m: four bays";
    EXPECT_NEAR(highest, 5.0f, 1e-4f);
}

// Both lanes each way are clear from the spawn to the wall 1 km east; every junction has ground under it.
TEST_F(CityScene, TheAvenueRunsClearToItsWallOneKilometreEastAndEveryJunctionHasGround)
{
    const std::uint32_t solid = LayerBit(TestTrack::kGroundLayer) | LayerBit(TestTrack::kObstacleLayer);
    const float lanes[] = {-5.25f, -1.75f, 1.75f, 5.25f};
    for (const float z : lanes) {
        RaycastHit hit;
        const Vector3 from{CitySector::kSpawnPosition.x, 1.0f, z};
        ASSERT_TRUE(physics().Raycast(from, Vector3::right(), hit, 2000.0f, solid, QueryTriggerInteraction::Ignore)) << z;
        EXPECT_NEAR(hit.point.x, CitySector::kEndWallX, 0.01f) << z;
        EXPECT_EQ(hit.collider->gameObject().layer(), TestTrack::kObstacleLayer);
    }
    for (const CityPose& pose : CitySector::StreetCheckpoints()) {
        RaycastHit hit;
        ASSERT_TRUE(physics().Raycast(pose.position + Vector3(0.0f, 0.5f, 0.0f), Vector3::down(), hit, 200.0f, solid,
                                      QueryTriggerInteraction::Ignore));
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        EXPECT_EQ(hit.collider->gameObject().layer(), TestTrack::kGroundLayer);
    }
}

// Out of each border street, away from the city, a car meets the hedge round it: only the avenue leads out.
TEST_F(CityScene, TheHedgeRoundTheCityClosesEveryWayOutButTheAvenue)
{
    const float edge = WorldLayout::kCity.maxX;
    struct Way {
        Vector3 from;
        Vector3 out;
    };
    const Way ways[] = {{{0.0f, 1.0f, -edge}, Vector3::back()},          {{-250.0f, 1.0f, edge}, Vector3::forward()},
                        {{-edge, 1.0f, 150.0f}, Vector3::left()},         {{edge, 1.0f, 100.0f}, Vector3::right()},
                        {{edge, 1.0f, -WorldLayout::kRoadHalfWidth - 1.0f}, Vector3::right()}};
    for (const Way& way : ways) {
        RaycastHit hit;
        EXPECT_TRUE(physics().Raycast(way.from, way.out, hit, 30.0f, LayerBit(TestTrack::kObstacleLayer),
                                      QueryTriggerInteraction::Ignore))
            << way.from.x << "," << way.from.z;
    }
}

// From the middle of the street south of a block, straight north at bumper height: the block's front-most
// building stops the ray where its wall is drawn.
TEST_F(CityScene, EveryBuildingFacingAStreetIsASolidObstacleWhereItsWallStands)
{
    for (const CityBlock& block : CityPlan::Instance().blocks()) {
        const auto front = std::min_element(block.buildings.begin(), block.buildings.end(), [](const auto& a, const auto& b) {
            return Footprint(a).minZ < Footprint(b).minZ;
        });
        if (front == block.buildings.end()) continue;
        RaycastHit hit;
        const Vector3 from{front->centre.x, 1.0f, CityPlan::StreetZ(block.row)};
        ASSERT_TRUE(physics().Raycast(from, Vector3::forward(), hit, WorldLayout::kBlockSize, LayerBit(TestTrack::kObstacleLayer)))
            << block.column << "," << block.row;
        EXPECT_NEAR(hit.point.z, Footprint(*front).minZ, 0.01f) << block.column << "," << block.row;
    }
}

// Static meshes are merged: one object per block, street and edge piece, not one per building or window.
// The props along the streets are counted apart: each spawner's far model is one renderer of a mesh shared
// by every spawner of its kind (and, for trees, of its crown).
TEST_F(CityScene, TheCityIsDrawnWithAFewHundredMeshesAtMost)
{
    std::size_t cityMeshes = 0;
    std::size_t farModels = 0;
    std::set<const Mesh*> farMeshes;
    std::set<std::pair<PropType, PropVariant>> kinds;
    for (MeshRenderer* renderer : game.engine().FindObjectsOfType<MeshRenderer>()) {
        const PropSpawner* spawner = SpawnerOf(renderer->gameObject());
        if (!spawner) {
            cityMeshes += PropOf(renderer->gameObject()) ? 0 : 1;
            continue;
        }
        ++farModels;
        kinds.insert({spawner->propType, spawner->propVariant});
        farMeshes.insert(renderer->gameObject().GetComponent<MeshFilter>()->sharedMesh().get());
    }
    EXPECT_LT(cityMeshes, 200u);
    EXPECT_LE(farModels, game.engine().FindObjectsOfType<PropSpawner>().size());
    EXPECT_LE(farMeshes.size(), kinds.size());
}

// The city lights itself as every sector does, with its own warmer sun, and adds the haze that hides where its
// streets end.
TEST(CitySector, TheCityHasOneSunOfItsOwnColourAndAHazeTowardsTheHorizon)
{
    GameHarness game;
    AddPhysics(game.engine());
    RenderWorld& world = RenderWorld::Install(game.engine(), MakeNullRenderBackend());
    game.engine().scenes().RegisterScene("City", 4, CitySector::BuildCity);
    game.engine().scenes().LoadScene("City");
    game.frames(1);
    std::vector<Light*> suns;
    for (LightMapGlobalSwitcherHD* switcher : game.engine().FindObjectsOfType<LightMapGlobalSwitcherHD>()) {
        if (Light* sun = switcher->realTimeEnvironmetLight.get()) suns.push_back(sun);
    }
    ASSERT_EQ(suns.size(), 1u);
    EXPECT_EQ(suns[0]->color(), Color(1.0f, 0.96f, 0.88f, 1.0f));
    EXPECT_EQ(world.settings().sun.get(), suns[0]);
    ASSERT_TRUE(world.settings().skybox);
    EXPECT_TRUE(world.settings().fog);
    EXPECT_EQ(world.settings().fogEndDistance, 1400.0f);
}

// The park's pond is water of its own that mirrors the sky pair of the time of day, and follows the pair when
// the time of day changes it.
TEST(CitySector, TheParksPondMirrorsTheSkyPairOfTheTimeOfDay)
{
    GameHarness game;
    AddPhysics(game.engine());
    RenderWorld::Install(game.engine(), MakeNullRenderBackend());
    game.engine().scenes().RegisterScene("City", 4, CitySector::BuildCity);
    game.engine().scenes().LoadScene("City");
    game.frames(1);
    const auto lakes = game.engine().FindObjectsOfType<LakeSkybox>();
    ASSERT_EQ(lakes.size(), 1u);
    const auto water = lakes[0]->lakeRender->sharedMaterial();
    ASSERT_TRUE(water);
    LightMapGlobalSwitcherHD* switcher = LightMapGlobalSwitcherHD::instance();
    ASSERT_NE(switcher, nullptr);
    switcher->skyboxA = std::make_shared<Cubemap>(4);
    switcher->skyboxB = std::make_shared<Cubemap>(4);
    LightMapGlobalSwitcherHD::SkyboxChnaged.Raise();
    EXPECT_EQ(water->GetTexture("_CubeA"), switcher->skyboxA);
    EXPECT_EQ(water->GetTexture("_CubeB"), switcher->skyboxB);
    EXPECT_GT(water->GetFloat("_Glossiness"), 0.5f) << "glossy enough to show the reflection";
}
