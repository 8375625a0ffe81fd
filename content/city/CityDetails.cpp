/*
 * Adds rooftop equipment and a clock tower to the city laid out by CityPlan, with the amount shown
 * depending on the graphics profile. Rooftop shapes are merged into one mesh for each of three
 * distance rings, which ProfileGroups switches as wholes. The tower is put together from growing
 * lists of blocks, so its coarser levels are subsets of the full one, and it has a single collider
 * apart from its looks.
 */
#include "content/city/CityDetails.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/city/CityPlan.h"
#include "content/sectors/LodScenery.h"
#include "content/sectors/SectorKit.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/mesh_builder.h"
#include "platform/mesh_renderer.h"
#include "platform/physics_collider.h"

namespace {
using LodScenery::Block;
using LodScenery::Level;

const Color kUnitGrey{0.58f, 0.6f, 0.62f, 1.0f};
const Color kTower{0.78f, 0.72f, 0.6f, 1.0f};
const Color kRoof{0.35f, 0.22f, 0.18f, 1.0f};
const Color kClockFace{0.95f, 0.94f, 0.88f, 1.0f};

// Counts in square rings: a block 2 columns and 1 row from the middle one is in ring 2, since the
// larger distance decides.
int Ring(const CityBlock& block)
{
    const int middle = CityPlan::kBlockCount / 2;
    return std::max(std::abs(block.column - middle), std::abs(block.row - middle));
}

// An air-conditioning unit on every roof, and a water tank on the tall ones.
void AddRooftop(MeshBuilder& shape, const CityBuilding& building)
{
    const Vector3 roof = building.centre + Vector3(0.0f, building.size.y, 0.0f);
    // The unit and the tank stand a quarter of the roof's size from its centre, at opposite
    // corners, so they keep apart.
    const Vector3 corner{building.size.x * 0.25f, 0.0f, building.size.z * 0.25f};
    shape.AddBeveledBox(roof + corner + Vector3(0.0f, 0.6f, 0.0f), {2.4f, 1.2f, 1.6f}, 0.05f);
    if (building.floors < 6) return;
    // The tank spans 0.6 to 3.0 above the roof and rests on the 0.6 high base added next.
    shape.AddBeveledBox(roof - corner + Vector3(0.0f, 1.8f, 0.0f), {2.2f, 2.4f, 2.2f}, 0.3f);
    shape.AddBeveledBox(roof - corner + Vector3(0.0f, 0.3f, 0.0f), {2.6f, 0.6f, 2.6f}, 0.05f);
}

std::vector<GameObject*> BuildRooftopRings(Engine& engine)
{
    std::array<MeshBuilder, 3> rings;
    for (const CityBlock& block : CityPlan::Instance().blocks()) {
        const int ring = Ring(block);
        const std::size_t index = ring <= CityDetails::kCentreRing ? 0 : (ring <= CityDetails::kMiddleRing ? 1 : 2);
        for (const CityBuilding& building : block.buildings) AddRooftop(rings[index], building);
    }
    const auto material = SectorKit::Surface(kUnitGrey, 0.3f);
    const char* names[] = {"RooftopDetails_Centre", "RooftopDetails_Middle", "RooftopDetails_Outer"};
    std::vector<GameObject*> groups;
    // Even a ring without buildings gets its group, because the profile table in Build refers to
    // the groups by position.
    for (std::size_t i = 0; i < rings.size(); ++i) {
        GameObject& group = engine.CreateGameObject(names[i]);
        group.AddComponent<MeshFilter>().SetSharedMesh(rings[i].Build(names[i]));
        group.AddComponent<MeshRenderer>().SetSharedMaterial(material);
        groups.push_back(&group);
    }
    return groups;
}

std::vector<Block> TowerShaft() { return {{{0.0f, 11.0f, 0.0f}, {6.0f, 22.0f, 6.0f}, kTower}}; }

std::vector<Block> TowerWithRoof()
{
    std::vector<Block> blocks = TowerShaft();
    blocks.push_back({{0.0f, 23.5f, 0.0f}, {7.0f, 3.0f, 7.0f}, kRoof});
    return blocks;
}

std::vector<Block> TowerInFull()
{
    std::vector<Block> blocks = TowerWithRoof();
    blocks.push_back({{0.0f, 28.0f, 0.0f}, {1.2f, 6.0f, 1.2f}, kRoof});
    for (const float side : {-1.0f, 1.0f}) {
        // The shaft's sides lie 3 from its axis, so a face 0.1 thick centred at 3.05 rests on the
        // wall without sinking in.
        blocks.push_back({{0.0f, 18.0f, side * 3.05f}, {3.0f, 3.0f, 0.1f}, kClockFace});
        blocks.push_back({{side * 3.05f, 18.0f, 0.0f}, {0.1f, 3.0f, 3.0f}, kClockFace});
    }
    blocks.push_back({{0.0f, 0.6f, 0.0f}, {8.0f, 1.2f, 8.0f}, kTower});
    return blocks;
}

// The clock tower at the park's north-west corner; the lower profiles keep fewer, coarser levels.
void BuildClockTower(Engine& engine)
{
    const WorldLayout::Area& park = CityPlan::Instance().block(CityPlan::kParkColumn, CityPlan::kParkRow).kerb;
    const Vector3 foot{park.minX + 14.0f, CityPlan::kKerbHeight, park.maxZ - 14.0f};
    // One list per profile, lowest first, and within each the levels go from finest to coarsest
    // with falling thresholds.
    const std::vector<std::vector<Level>> variants = {
        {{TowerWithRoof(), 0.05f}},
        {{TowerInFull(), 0.3f}, {TowerShaft(), 0.03f}},
        {{TowerInFull(), 0.35f}, {TowerWithRoof(), 0.12f}, {TowerShaft(), 0.02f}},
        {{TowerInFull(), 0.25f}, {TowerWithRoof(), 0.08f}, {TowerShaft(), 0.01f}},
    };
    LodScenery::ProfileVariants(engine, "ClockTower", foot, variants);
    GameObject& solid = engine.CreateGameObject("ClockTowerCollider");
    solid.SetLayer(SectorKit::kObstacleLayer);
    solid.transform().SetPosition(foot);
    BoxCollider& box = solid.AddComponent<BoxCollider>();
    // Covers 0 to 25, the shaft and roof at the roof's width. The spire above and the outer 0.5 of
    // the base stay outside it.
    box.SetCenter({0.0f, 12.5f, 0.0f});
    box.SetSize({7.0f, 25.0f, 7.0f});
}
}  // namespace

void CityDetails::Build(Engine& engine)
{
    const std::vector<GameObject*> rings = BuildRooftopRings(engine);
    // Each row is a profile and each column a ring, centre first, so rooftops appear from the
    // centre outwards as the profile rises.
    LodScenery::ProfileGroups(engine, "RooftopDetailsPerProfile", rings,
                              {std::vector<bool>{false, false, false}, std::vector<bool>{true, false, false},
                               std::vector<bool>{true, true, false}, std::vector<bool>{true, true, true}});
    BuildClockTower(engine);
    LodScenery::CrossFadeManager(engine);
}
