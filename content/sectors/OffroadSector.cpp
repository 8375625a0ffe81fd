/*
 * Builds the off-road scene from code: flat ground and tracks first, then hills, height fields,
 * woods, the lake with its bridge, props, and finally sky, lightmaps and garages. Build calls the
 * helpers one after another, and they share no objects, only positions: the border roads' x, the
 * lake's centre and half size, and the line z = 1300 along which the cross track and the bridge
 * run. That line is written out as a number in many helpers, so moving the track means changing
 * the tracks, jump ramps, woods, bridge, shore, signs and reeds together. Scattered props use
 * fixed formulas instead of random numbers, so the layout is the same on each run.
 */
#include "content/sectors/OffroadSector.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/drive/ZoneGuidanceContent.h"
#include "content/lighting/SectorLightmaps.h"
#include "content/cars/DrivableCarWorld.h"
#include "content/testscenes/TestTrack.h"
#include "content/props/PropLibrary.h"
#include "content/props/PropPlacement.h"
#include "content/sectors/LodScenery.h"
#include "content/sectors/RollingGround.h"
#include "content/sectors/SectorKit.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/mesh_builder.h"
#include "platform/mesh_renderer.h"
#include "platform/physics_collider.h"
#include "world/props/LodSwitcherSpawner.h"
#include "world/props/PrePoolObjects.h"
#include "world/props/SimpleLodTrigger.h"
#include "world/props/ZAV_DarknesMeshTrigger.h"

namespace {
using namespace OffroadSector;
using SectorKit::Drawn;
using SectorKit::Flat;
using SectorKit::Solid;
using SectorKit::Surface;

constexpr float kTrackTop = 0.01f;
constexpr float kLakeBedTop = 0.015f;
constexpr float kWaterLevel = 0.05f;
constexpr float kTrackHalfWidth = 5.0f;
// In radians, about 137.5 degrees. Turning by it at each step while the radius grows with the
// square root of the index spreads points evenly, without visible rows.
constexpr float kGoldenAngle = 2.39996323f;

// Dirt tracks: north from each border road, joined east-west across the sector.
void BuildTracks(Engine& engine)
{
    const auto dirt = Surface(Color(0.5f, 0.4f, 0.28f, 1.0f), 0.0f);
    const float north = 1300.0f;
    const float cityX = WorldLayout::kCityOffroadBorder.x;
    const float airportX = WorldLayout::kAirportOffroadBorder.x;
    Flat(engine, "TrackFromCity", cityX - kTrackHalfWidth, cityX + kTrackHalfWidth, WorldLayout::kOffroad.minZ, north,
         kTrackTop, dirt);
    Flat(engine, "TrackFromAirport", airportX - kTrackHalfWidth, airportX + kTrackHalfWidth, WorldLayout::kOffroad.minZ,
         north, kTrackTop, dirt);
    // Runs half a track width past both northward tracks, which end on its centre line, so the two
    // corners are filled.
    Flat(engine, "TrackAcross", cityX - kTrackHalfWidth, airportX + kTrackHalfWidth, north - kTrackHalfWidth,
         north + kTrackHalfWidth, kTrackTop, dirt);
}

// Hills as stacked, slightly turned blocks with ramps up their sides.
void BuildHills(Engine& engine)
{
    const auto earth = Surface(Color(0.42f, 0.46f, 0.26f, 1.0f), 0.0f);
    const auto rock = Surface(Color(0.5f, 0.48f, 0.45f, 1.0f), 0.05f);
    const Vector3 hills[] = {{-300.0f, 0.0f, 900.0f}, {250.0f, 0.0f, 1500.0f}, {1400.0f, 0.0f, 850.0f},
                             {900.0f, 0.0f, 1550.0f}, {-250.0f, 0.0f, 1450.0f}};
    int index = 0;
    for (const Vector3& at : hills) {
        const float yaw = 17.0f * static_cast<float>(index);
        for (int layer = 0; layer < 3; ++layer) {
            // Sizes are 80, 58 and 36 with centres at 3, 9 and 15, so each 6-high block rests on
            // the one below and leaves a ledge 11 wide. The three layers share one yaw, which
            // keeps the ledges even.
            const float size = 80.0f - 22.0f * static_cast<float>(layer);
            Solid(engine, "Hill", at + Vector3(0.0f, 3.0f + 6.0f * static_cast<float>(layer), 0.0f), {size, 6.0f, size},
                  layer == 2 ? rock : earth, SectorKit::kGroundLayer, Quaternion::Euler(0.0f, yaw, 0.0f));
        }
        // The negative pitch lifts the +z end. On the first hill, with yaw 0, the ramp's top face
        // climbs from about 0.4 to 6.2 and its upper end reaches nearly 3 into the lowest block,
        // whose top is at 6, so no gap opens between them.
        Solid(engine, "HillRamp", at + Vector3(0.0f, 3.0f, -52.0f), {12.0f, 0.6f, 30.0f}, earth, SectorKit::kGroundLayer,
              Quaternion::Euler(-11.0f, yaw, 0.0f));
        ++index;
    }
    for (int i = 0; i < 4; ++i) {
        const float x = 150.0f + 60.0f * static_cast<float>(i);
        // Four ramps at x = 150, 210, 270 and 330, south of the cross track. With the centre at 1
        // and a pitch of 14 degrees, the top face starts about 0.03 above zero and ends near 2.45;
        // a higher centre would leave a step at the foot.
        Solid(engine, "JumpRamp", {x, 1.0f, 1300.0f - 20.0f}, {8.0f, 0.5f, 10.0f}, rock, SectorKit::kGroundLayer,
              Quaternion::Euler(-14.0f, 0.0f, 0.0f));
    }
}

// Rolling ground in the open stretches between the tracks, the woods and the lake.
void BuildRollingGround(Engine& engine)
{
    // The last argument is the greatest rise in height. The west rectangle starts at x = 30, past
    // the first wood's edge near x = -5, and stops at z = 1180, short of the lake's edge at 1210;
    // keep those gaps when resizing it.
    RollingGround::Build(engine, "RollingGroundWest", kRollingWest, 9.0f);
    RollingGround::Build(engine, "RollingGroundEast", kRollingEast, 7.0f);
}

// A forest on a deterministic scatter (the golden-angle spiral), clear of the tracks and the lake.
void BuildForest(Engine& engine)
{
    const Vector3 centre{-150.0f, 0.0f, 1150.0f};
    for (int i = 0; i < 260; ++i) {
        // The square root gives each tree about the same area, roughly 254 square units. The
        // radius grows from 9 at i = 0 to about 145 at i = 259, so the wood just reaches the band
        // kept clear along the cross track.
        const float radius = 9.0f * std::sqrt(static_cast<float>(i) + 1.0f);
        const float angle = kGoldenAngle * static_cast<float>(i);
        const Vector3 at = centre + Vector3(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
        // Leaves 4 free beyond the track's edge, measured to the tree's centre, so 9 from the
        // centre line. A skipped point is not replaced.
        if (std::abs(at.x - WorldLayout::kCityOffroadBorder.x) < kTrackHalfWidth + 4.0f) continue;
        if (std::abs(at.z - 1300.0f) < kTrackHalfWidth + 4.0f) continue;
        // The test for 7 comes first, so i = 14 is a bush although it is even; of the rest, even
        // numbers give City_Tree2 and odd ones City_Tree1.
        const PropType kind = i % 7 == 0 ? PropType::City_Bush1 : (i % 2 == 0 ? PropType::City_Tree2 : PropType::City_Tree1);
        // 37 and 360 share no factor, so no two of the 260 steps give the same yaw.
        PropPlacement::Spawner(engine, kind, at, static_cast<float>((i * 37) % 360));
    }
}

// The lake bed the wheels roll on reports the water surface, and a trigger volume at the water level tells the
// car it is in the water; it stays below the bridge deck.
void BuildWaterVolumes(Engine& engine, float h)
{
    const auto bedSurface = TestTrack::WaterSurface(engine);
    GameObject& bed = engine.CreateGameObject("LakeBedGround");
    bed.SetLayer(SectorKit::kGroundLayer);
    // The box is 1 high, so a centre at -0.5 + 0.015 puts its top exactly at the drawn lake bed.
    bed.transform().SetPosition({kLakeCentre.x, -0.5f + kLakeBedTop, kLakeCentre.z});
    BoxCollider& ground = bed.AddComponent<BoxCollider>();
    ground.SetSize({2.0f * h, 1.0f, 2.0f * h});
    ground.SetSharedMaterial(bedSurface);
    GameObject& volume = engine.CreateGameObject("LakeWater");
    volume.SetLayer(DrivableCarWorld::kWaterLayer);
    // Centred on the water level with a height of 1, the trigger spans -0.45 to 0.55. The bridge
    // deck's underside is at 1.8, so a car crossing above does not touch it.
    volume.transform().SetPosition({kLakeCentre.x, kWaterLevel, kLakeCentre.z});
    BoxCollider& trigger = volume.AddComponent<BoxCollider>();
    trigger.SetSize({2.0f * h, 1.0f, 2.0f * h});
    trigger.SetIsTrigger(true);
}

// The rails of both sides as one mesh: a bare bar for the view from afar, with posts and a lower bar once the
// car is on the bridge or its ramps.
MeshRenderer& BridgeRails(GameObject& holder, float deckY, float length, bool detailed,
                          const std::shared_ptr<Material>& wood)
{
    MeshBuilder shape;
    for (const float side : {-1.0f, 1.0f}) {
        // The deck is 8 wide, so 3.9 keeps the 0.15 bar just inside its edge.
        const float z = side * 3.9f;
        shape.AddBeveledBox({0.0f, deckY + 0.6f, z}, {length, 0.15f, 0.15f}, 0.03f);
        if (!detailed) continue;
        shape.AddBeveledBox({0.0f, deckY + 0.3f, z}, {length, 0.1f, 0.1f}, 0.02f);
        // For the bridge's length of 200 this gives 81 posts a side, one at each end included.
        // They start at deckY, the middle of the 0.4-thick deck, so their feet are sunk 0.2 into
        // the wood.
        for (float x = -0.5f * length; x <= 0.5f * length; x += 2.5f) {
            shape.AddBeveledBox({x, deckY + 0.35f, z}, {0.14f, 0.7f, 0.14f}, 0.02f);
        }
    }
    GameObject& object = holder.engine().CreateGameObject(detailed ? "BridgeRailsNear" : "BridgeRailsFar", holder.transform());
    // The vertices are relative to the holder, which stands at the lake's centre line with y = 0;
    // that is why deckY is added to the shape and not to the object.
    object.AddComponent<MeshFilter>().SetSharedMesh(shape.Build(object.name()));
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(wood);
    return renderer;
}

void BuildBridgeRails(Engine& engine, float deckY, float length, const std::shared_ptr<Material>& wood)
{
    GameObject& rails = engine.CreateGameObject("BridgeRails");
    rails.transform().SetPosition({kLakeCentre.x, 0.0f, 1300.0f});
    BoxCollider& volume = rails.AddComponent<BoxCollider>();
    volume.SetCenter({0.0f, deckY + 2.0f, 0.0f});
    // With a length of 200 the box reaches 130 either way from the middle, past the ramps' feet at
    // about 121, so the swap happens before the car is on the ramp. It spans y from 0 to 8.
    volume.SetSize({length + 60.0f, 8.0f, 30.0f});
    volume.SetIsTrigger(true);
    auto& swap = rails.AddComponent<SimpleLodTrigger>();
    // Both versions exist from the start and the trigger component holds their renderers, one for
    // each state.
    swap.lod_outside = BridgeRails(rails, deckY, length, false, wood);
    swap.lod_inside = BridgeRails(rails, deckY, length, true, wood);
}

// A shallow lake: water drawn just above a sunken bed, and a wooden bridge carrying the track across it.
void BuildLakeAndBridge(Engine& engine)
{
    const auto bed = Surface(Color(0.3f, 0.28f, 0.2f, 1.0f), 0.0f);
    const auto water = Surface(Color(0.15f, 0.35f, 0.5f, 0.75f), 0.9f);
    const auto wood = Surface(Color(0.5f, 0.34f, 0.2f, 1.0f), 0.1f);
    const float h = kLakeHalfSize;
    // The heights 0.015 and 0.05 equal kLakeBedTop and kWaterLevel, which place the colliders.
    // Change them together, or the wheels will roll above or below the bed that is seen.
    Flat(engine, "LakeBed", kLakeCentre.x - h, kLakeCentre.x + h, kLakeCentre.z - h, kLakeCentre.z + h, 0.015f, bed);
    Flat(engine, "Water", kLakeCentre.x - h, kLakeCentre.x + h, kLakeCentre.z - h, kLakeCentre.z + h, 0.05f, water);
    BuildWaterVolumes(engine, h);
    const float deckY = 2.0f;
    // The deck is 200 long over a lake 180 wide, so it rests 10 past each shore.
    Solid(engine, "BridgeDeck", {kLakeCentre.x, deckY, 1300.0f}, {2.0f * h + 20.0f, 0.4f, 8.0f}, wood,
          SectorKit::kGroundLayer);
    for (const float side : {-1.0f, 1.0f}) {
        // The ramp centres lie 110 from the middle. At 5.2 degrees a length of 22 drops almost
        // exactly 2, from deck height to zero, and the upper end overlaps the deck by nearly 1.
        // The sign follows the side so that both slope away from the lake.
        Solid(engine, "BridgeRamp", {kLakeCentre.x + side * (h + 20.0f), deckY * 0.5f, 1300.0f}, {22.0f, 0.4f, 8.0f}, wood,
              SectorKit::kGroundLayer, Quaternion::Euler(0.0f, 0.0f, side * -5.2f));
    }
    BuildBridgeRails(engine, deckY, 2.0f * h + 20.0f, wood);
    GameObject& shade = engine.CreateGameObject("UnderBridgeDarkness");
    shade.transform().SetPosition({kLakeCentre.x, deckY * 0.5f, 1300.0f});
    BoxCollider& shadeVolume = shade.AddComponent<BoxCollider>();
    // Fills the space under the deck from y = 0 to 2. The deck's surface is at 2.2, so a car on
    // the bridge stays above it.
    shadeVolume.SetSize({2.0f * h, deckY, 7.0f});
    shadeVolume.SetIsTrigger(true);
    shade.AddComponent<ZAV_DarknesMeshTrigger>().dark_light_Value = 0.35f;
    // Thirteen pairs from shore to shore, set 3.5 off the centre line to stay under the 8-wide
    // deck.
    for (float x = kLakeCentre.x - h; x <= kLakeCentre.x + h; x += 15.0f) {
        for (const float side : {-1.0f, 1.0f}) {
            Drawn(engine, "BridgePile", {x, deckY * 0.5f, 1300.0f + side * 3.5f}, {0.4f, deckY, 0.4f}, wood);
        }
    }
}

// A second wood east of the first, its trees and bushes brought by the camera's detector spheres; a lane is
// kept clear along the line of rocks.
void BuildTriggeredLodWood(Engine& engine)
{
    const Vector3 centre{800.0f, 0.0f, 1000.0f};
    const PropType kinds[] = {PropType::P_Offroad_Tree_01, PropType::P_Offroad_Tree_02, PropType::P_Offroad_Tree_03,
                              PropType::P_Offroad_Tree_04, PropType::P_Offroad_Bush_01};
    for (int i = 0; i < 120; ++i) {
        // The same spiral as the first wood but looser: 120 points out to a radius of about 131,
        // which keeps it between the two stretches of rolling ground.
        const float radius = 12.0f * std::sqrt(static_cast<float>(i) + 1.0f);
        const float angle = kGoldenAngle * static_cast<float>(i);
        const Vector3 at = centre + Vector3(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
        // Keeps x from 844 to 856 free over the wood's whole depth.
        if (std::abs(at.x - 850.0f) < 6.0f) continue;
        PropPlacement::LodSpawner(engine, kinds[i % 5], at, static_cast<float>((i * 53) % 360));
    }
}

// Rocks and bushes round the lake shore, woken once the car first comes down to the lake; caution signs at
// both ends of the bridge, signs where the tracks meet and banners at their starts.
void BuildLakeShoreAndSigns(Engine& engine)
{
    const float edge = kLakeHalfSize + 6.0f;
    std::vector<TriggerLod::LodSwitcherSpawner*> shore;
    std::vector<Vector3> placed;
    int index = 0;
    // With edge = 96, t takes eight values from -96 to 72 and gives 32 points. One corner comes up
    // twice and two points lie on the track's line, which leaves 29 props.
    for (float t = -edge; t < edge; t += 24.0f) {
        const Vector3 ring[] = {{t, 0.0f, -edge}, {t, 0.0f, edge}, {-edge, 0.0f, t}, {edge, 0.0f, t}};
        for (const Vector3& offset : ring) {
            const Vector3 at = kLakeCentre + offset;
            // Drops the points at t = 0 on the west and east sides, where the bridge deck lands.
            if (std::abs(at.z - 1300.0f) < kTrackHalfWidth + 4.0f) continue;
            // The sides meet the rows at the corners: one prop there.
            if (std::any_of(placed.begin(), placed.end(), [&](const Vector3& p) { return Vector3::Distance(p, at) < 1.0f; })) continue;
            placed.push_back(at);
            // The kind uses the index before it is raised and the yaw on the next line uses it
            // after, so the first prop is a bush turned by 41 degrees. Skipped points do not
            // count, so the pattern of one bush to two rocks holds.
            const PropType kind = index++ % 3 == 0 ? PropType::P_Offroad_Bush_01 : PropType::Offroad_CrashableRock_02;
            shore.push_back(&PropPlacement::LodSpawner(engine, kind, at, static_cast<float>(index * 41 % 360)));
        }
    }
    // The box is 252 wide and reaches 30 beyond the ring of props. It spans y from -1 to 11, so
    // driving over the bridge wakes the shore too. No parking spots are involved, hence the empty
    // list.
    LodScenery::WakeVolume(engine, "LakeShoreWake", kLakeCentre + Vector3(0.0f, 5.0f, 0.0f),
                           {2.0f * edge + 60.0f, 12.0f, 2.0f * edge + 60.0f}, {}, shore);
    for (const float side : {-1.0f, 1.0f}) {
        // At 124 from the lake's centre the signs stand about 3 before the ramps' feet, 1.5 off
        // the track's edge.
        const Vector3 at{kLakeCentre.x + side * (kLakeHalfSize + 34.0f), 0.0f, 1300.0f + kTrackHalfWidth + 1.5f};
        PropPlacement::LodSpawner(engine, PropType::Offroad_Sign_Caution, at, side > 0.0f ? 270.0f : 90.0f);
    }
    for (const float x : {WorldLayout::kCityOffroadBorder.x, WorldLayout::kAirportOffroadBorder.x}) {
        PropPlacement::LodSpawner(engine, PropType::Offroad_Sign, {x + kTrackHalfWidth + 1.5f, 0.0f, 1290.0f}, 180.0f);
        PropPlacement::LodSpawner(engine, PropType::Banner_Offroad,
                                  {x - kTrackHalfWidth - 2.5f, 0.0f, WorldLayout::kOffroad.minZ + 40.0f}, 90.0f);
    }
}

// A lookout tower above the lake's east shore, held at its most detailed level while the car is by the lake.
void BuildLookout(Engine& engine)
{
    const Vector3 foot{kLakeCentre.x + kLakeHalfSize + 30.0f, 0.0f, 1240.0f};
    const Color timber{0.45f, 0.3f, 0.18f, 1.0f};
    const Color roof{0.3f, 0.2f, 0.15f, 1.0f};
    std::vector<LodScenery::Block> legs;
    for (const float x : {-2.0f, 2.0f}) {
        for (const float z : {-2.0f, 2.0f}) legs.push_back({{x, 5.0f, z}, {0.4f, 10.0f, 0.4f}, timber});
    }
    std::vector<LodScenery::Block> full = legs;
    full.push_back({{0.0f, 10.2f, 0.0f}, {5.0f, 0.4f, 5.0f}, timber});
    full.push_back({{0.0f, 11.0f, 2.4f}, {5.0f, 1.2f, 0.1f}, timber});
    full.push_back({{0.0f, 13.0f, 0.0f}, {5.6f, 0.5f, 5.6f}, roof});
    // One box in place of the tower: 4.4 wide to match the outer faces of the legs, and 13 high to
    // reach the roof's middle, so the outline barely changes at the switch.
    const std::vector<LodScenery::Block> coarse = {{{0.0f, 6.5f, 0.0f}, {4.4f, 13.0f, 4.4f}, timber}};
    // The full tower shows down to 15 percent of the screen's height and the box down to 1
    // percent; below that nothing is drawn.
    const std::vector<LodScenery::Level> levels = {{full, 0.15f}, {coarse, 0.01f}};
    LODGroup& lookout = LodScenery::Building(engine, "Lookout", foot, levels, true);
    GameObject& solid = engine.CreateGameObject("LookoutCollider");
    solid.SetLayer(SectorKit::kObstacleLayer);
    solid.transform().SetPosition(foot + Vector3(0.0f, 5.0f, 0.0f));
    // The drawn levels get a separate collider, a single block from the ground to the top of the
    // legs, so a car cannot drive between them.
    solid.AddComponent<BoxCollider>().SetSize({4.4f, 10.0f, 4.4f});
    // Reaches 140 from the lake's centre on each side, which takes in the tower's own foot at 120
    // east and 60 south.
    LodScenery::ForceLodVolume(engine, lookout, kLakeCentre + Vector3(0.0f, 5.0f, 0.0f),
                               {2.0f * kLakeHalfSize + 100.0f, 12.0f, 2.0f * kLakeHalfSize + 100.0f});
}

// Grass tufts through the first wood and reeds round the lake, each one group the graphics profile switches:
// none on Low, the tufts from Medium, both from High.
void BuildUndergrowth(Engine& engine)
{
    MeshBuilder tufts;
    const Vector3 wood{-150.0f, 0.0f, 1150.0f};
    for (int i = 0; i < 400; ++i) {
        const float radius = 7.0f * std::sqrt(static_cast<float>(i) + 0.5f);
        // The extra 1 radian turns this spiral against that of the trees, which has the same
        // centre, so tufts do not line up with trunks.
        const float angle = kGoldenAngle * static_cast<float>(i) + 1.0f;
        tufts.AddBeveledBox(wood + Vector3(radius * std::cos(angle), 0.2f, radius * std::sin(angle)), {0.8f, 0.4f, 0.8f}, 0.1f);
    }
    MeshBuilder reeds;
    for (float t = -kLakeHalfSize; t < kLakeHalfSize; t += 4.0f) {
        for (const float side : {-1.0f, 1.0f}) {
            const float edge = side * (kLakeHalfSize - 1.0f);
            // The track meets the lake on its west and east sides, so those rows leave a gap of
            // four reeds each. The north and south rows are 89 away from it and need no test.
            if (std::abs(kLakeCentre.z + t - 1300.0f) > kTrackHalfWidth + 4.0f) {
                reeds.AddBeveledBox(kLakeCentre + Vector3(edge, 0.6f, t), {0.3f, 1.2f, 0.3f}, 0.05f);
            }
            reeds.AddBeveledBox(kLakeCentre + Vector3(t, 0.6f, edge), {0.3f, 1.2f, 0.3f}, 0.05f);
        }
    }
    // The tufts were added at world positions, so this object has to stay at the origin; the same
    // goes for the reeds.
    GameObject& tuftGroup = engine.CreateGameObject("Undergrowth");
    tuftGroup.AddComponent<MeshFilter>().SetSharedMesh(tufts.Build("Undergrowth"));
    tuftGroup.AddComponent<MeshRenderer>().SetSharedMaterial(Surface(Color(0.32f, 0.5f, 0.2f, 1.0f), 0.0f));
    GameObject& reedGroup = engine.CreateGameObject("LakeReeds");
    reedGroup.AddComponent<MeshFilter>().SetSharedMesh(reeds.Build("LakeReeds"));
    reedGroup.AddComponent<MeshRenderer>().SetSharedMaterial(Surface(Color(0.45f, 0.5f, 0.25f, 1.0f), 0.0f));
    GameObject* const groups[] = {&tuftGroup, &reedGroup};
    // The columns follow the order of groups: tufts, then reeds.
    LodScenery::ProfileGroups(engine, "UndergrowthPerProfile", groups,
                              {std::vector<bool>{false, false}, std::vector<bool>{true, false},
                               std::vector<bool>{true, true}, std::vector<bool>{true, true}});
}

void BuildFurniture(Engine& engine)
{
    // Places 288 pieces, 4 beyond the track's east edge, and ends at z = 1277.5 so the junction
    // with the cross track stays open.
    for (float z = 560.0f; z < 1280.0f; z += 2.5f) {
        PropPlacement::Spawner(engine, PropType::Offroad_Fence, {WorldLayout::kCityOffroadBorder.x + 9.0f, 0.0f, z}, 90.0f);
    }
    for (int i = 0; i < 12; ++i) {
        const float z = 620.0f + 55.0f * static_cast<float>(i);
        // Alternates between the two sides, 5 beyond the track's edge.
        const float x = WorldLayout::kAirportOffroadBorder.x + (i % 2 == 0 ? 10.0f : -10.0f);
        PropPlacement::Spawner(engine, i % 3 == 0 ? PropType::Offroad_Pallet : PropType::Offroad_Barrel, {x, 0.0f, z}, 0.0f);
        // Halving x turns the change of side into 5 either way round one line. That line moves
        // with the airport border, while the lane kept free in BuildTriggeredLodWood stays at x =
        // 850.
        PropPlacement::Spawner(engine, PropType::Offroad_CrashableRock_01, {x * 0.5f + 300.0f, 0.0f, z + 20.0f}, 30.0f * i);
    }
    for (float x = -400.0f; x < 1650.0f; x += 60.0f) {
        PropPlacement::Spawner(engine, PropType::Offroad_ElectricTruss, {x, 0.0f, 1640.0f}, 0.0f);
    }
    engine.CreateGameObject("PrePoolObjects").AddComponent<PrePoolObjects>().prePoolList = {
        {PropType::City_Tree1, 20}, {PropType::City_Tree2, 20}, {PropType::Offroad_Fence, 20}};
}
}  // namespace

void OffroadSector::Build(Engine& engine)
{
    // Has to come first, because the helpers below place their props by type from this library.
    PropLibrary::RegisterTemplates(engine);
    SectorKit::Ground(engine, WorldLayout::kOffroad, "Grass", Color(0.3f, 0.46f, 0.2f, 1.0f));
    BuildTracks(engine);
    BuildHills(engine);
    BuildRollingGround(engine);
    BuildForest(engine);
    BuildLakeAndBridge(engine);
    BuildFurniture(engine);
    BuildTriggeredLodWood(engine);
    BuildLakeShoreAndSigns(engine);
    BuildLookout(engine);
    BuildUndergrowth(engine);
    // Placed after BuildLookout, which makes the cross-fading group it switches.
    LodScenery::CrossFadeManager(engine);
    SectorKit::SunAndSky(engine, Quaternion::Euler(40.0f, -30.0f, 0.0f), Color(0.35f, 0.58f, 0.9f, 1.0f),
                         Color(0.85f, 0.9f, 0.94f, 1.0f));
    SectorLightmaps::Build(engine);
    ZoneGuidanceContent::BuildGarages(engine, Scenes::LA_02_SceneOFFROAD);
}
