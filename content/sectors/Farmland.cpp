/*
 * Surrounds the sectors with countryside, built as nested rectangular rings: a solid grass verge
 * with a closing hedge, then strips of fields, then far grass with hills. Each ring is cut into
 * four strips by the same helper, and its shapes are gathered in mesh builders that become a few
 * objects sharing one material. Crops, gates, trees, farms and hills vary by a hash of place or
 * index, so nothing is stored and every run matches. Colliders exist just for the verge and the
 * boundary hedge; the fields and everything beyond them are looks alone.
 */
#include "content/sectors/Farmland.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "content/city/CityMeshBuilder.h"
#include "content/sectors/SectorKit.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"

namespace {
using WorldLayout::Area;

constexpr float kFarmHedgeWidth = 1.4f;
constexpr float kFarmHedgeHeight = 1.8f;
constexpr float kFarmBoundaryOffset = 14.0f;   // the hedge closing the world, this far outside the sectors
constexpr float kFarmBoundaryHeight = 2.6f;
constexpr int kFarmCellsPerChunk = 4;          // fields along a strip drawn as one mesh

const Color kFarmVerge{0.34f, 0.5f, 0.24f, 1.0f};
const Color kFarmFarGrass{0.38f, 0.5f, 0.3f, 1.0f};
const Color kFarmHedge{0.17f, 0.33f, 0.14f, 1.0f};
const Color kFarmFurrow{0.33f, 0.24f, 0.16f, 1.0f};
const Color kFarmBark{0.36f, 0.26f, 0.17f, 1.0f};
const std::array kFarmCrops{Color(0.78f, 0.68f, 0.32f, 1.0f), Color(0.36f, 0.52f, 0.22f, 1.0f),
                        Color(0.66f, 0.62f, 0.3f, 1.0f),  Color(0.44f, 0.58f, 0.26f, 1.0f),
                        Color(0.86f, 0.78f, 0.22f, 1.0f), Color(0.45f, 0.34f, 0.23f, 1.0f)};
// Index of the brown entry in kFarmCrops, the one that gets furrows; keep the two in step when the
// list changes.
constexpr std::size_t kFarmPloughed = 5;
const std::array kFarmCrowns{Color(0.2f, 0.4f, 0.16f, 1.0f), Color(0.26f, 0.46f, 0.18f, 1.0f),
                         Color(0.16f, 0.34f, 0.19f, 1.0f)};

// A fixed scatter from a field's place: the same country every run.
unsigned FarmlandHash(int a, int b, unsigned salt)
{
    // Negative coordinates wrap to large unsigned values, which is well defined. The salt gives
    // one field several separate draws: 1 picks the crop, 2 the gate, 3 the number of trees, 4 the
    // farm, and 10 upwards one per tree; the hills use 5.
    unsigned h = static_cast<unsigned>(a) * 73856093u ^ static_cast<unsigned>(b) * 19349663u ^ salt * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Runs from 0 to 0.999 in steps of a thousandth, so a hash of 12345 gives 0.345 and 1 is not
// reached.
float FarmlandShare(unsigned hash) { return static_cast<float>(hash % 1000u) / 1000.0f; }

void FarmlandTree(CityMeshBuilder& mesh, const Vector3& at, float scale, unsigned hash)
{
    // Pairs of radius and height, starting and ending at radius 0 so the crown closes at both
    // ends. At scale 1 it begins at 2.0 while the trunk reaches 2.4, so the two overlap and no gap
    // shows.
    const Vector2 crown[] = {{0.0f, 2.0f * scale}, {1.8f * scale, 2.6f * scale}, {2.4f * scale, 4.0f * scale},
                             {1.7f * scale, 5.4f * scale}, {0.0f, 6.1f * scale}};
    mesh.Paint(kFarmBark);
    mesh.Box(at + Vector3(0.0f, 1.2f * scale, 0.0f), {0.35f * scale, 2.4f * scale, 0.35f * scale});
    mesh.Paint(kFarmCrowns[hash % kFarmCrowns.size()]);
    mesh.Lathe(at, crown, 6);
}

// A pitched roof over a box footprint, its ridge along x.
void FarmlandRoof(CityMeshBuilder& mesh, const Vector3& centre, const Vector3& size, float eaves, float rise)
{
    // The slopes reach 0.4 past the walls on each side. The roof takes whatever colour was painted
    // last, gables included, so the caller paints before calling.
    const float x0 = centre.x - size.x * 0.5f - 0.4f, x1 = centre.x + size.x * 0.5f + 0.4f;
    const float z0 = centre.z - size.z * 0.5f - 0.4f, z1 = centre.z + size.z * 0.5f + 0.4f;
    const float ridge = eaves + rise;
    const Vector3 south[] = {{x0, eaves, z0}, {x0, ridge, centre.z}, {x1, ridge, centre.z}, {x1, eaves, z0}};
    const Vector3 north[] = {{x1, eaves, z1}, {x1, ridge, centre.z}, {x0, ridge, centre.z}, {x0, eaves, z1}};
    mesh.Polygon(south, Vector3(0.0f, size.z * 0.5f, -rise).normalized());
    mesh.Polygon(north, Vector3(0.0f, size.z * 0.5f, rise).normalized());
    // The gables step back by the 0.4 overhang to stand in the wall's own plane, and their tip
    // stops 0.2 below the ridge to stay under the slopes.
    const Vector3 westGable[] = {{x0 + 0.4f, eaves, z0 + 0.4f}, {x0 + 0.4f, eaves, z1 - 0.4f}, {x0 + 0.4f, ridge - 0.2f, centre.z}};
    const Vector3 eastGable[] = {{x1 - 0.4f, eaves, z1 - 0.4f}, {x1 - 0.4f, eaves, z0 + 0.4f}, {x1 - 0.4f, ridge - 0.2f, centre.z}};
    mesh.Polygon(westGable, Vector3::left());
    mesh.Polygon(eastGable, Vector3::right());
}

// A farmhouse, a barn and a silo in the field's corner, the yard's gravel under them.
void FarmlandFarmstead(CityMeshBuilder& mesh, const Vector3& corner, unsigned hash)
{
    mesh.Paint(Color(0.6f, 0.56f, 0.48f, 1.0f));
    // At 0.03 the yard lies over both the crop at 0 and the furrows at 0.02, so neither shows
    // through. House, barn and silo all fit inside its 46 by 34.
    mesh.Flat(corner.x, corner.x + 46.0f, corner.z, corner.z + 34.0f, 0.03f);
    const Vector3 house{corner.x + 10.0f, 0.0f, corner.z + 10.0f};
    const Vector3 houseSize{11.0f, 5.0f, 7.0f};
    // This is the hash that also chose the crop out of six, so a field with an even crop index
    // gets the paler walls and an odd one, ploughed land included, the darker.
    mesh.Paint(hash % 2 == 0 ? Color(0.9f, 0.86f, 0.76f, 1.0f) : Color(0.8f, 0.7f, 0.56f, 1.0f));
    mesh.Box(house + Vector3(0.0f, houseSize.y * 0.5f, 0.0f), houseSize);
    mesh.Paint(Color(0.5f, 0.24f, 0.18f, 1.0f));
    FarmlandRoof(mesh, house, houseSize, houseSize.y, 3.0f);
    mesh.Paint(Color(0.22f, 0.26f, 0.32f, 1.0f));
    // The panes are 0.06 thick and centred 0.03 in front of the wall, so their backs touch it and
    // their faces stand clear of it. The barn door below is placed the same way.
    for (const float dx : {-3.0f, 0.0f, 3.0f}) mesh.Box(house + Vector3(dx, 2.8f, -houseSize.z * 0.5f - 0.03f), {1.2f, 1.3f, 0.06f});
    const Vector3 barn{corner.x + 30.0f, 0.0f, corner.z + 20.0f};
    const Vector3 barnSize{18.0f, 7.0f, 11.0f};
    mesh.Paint(Color(0.62f, 0.16f, 0.12f, 1.0f));
    mesh.Box(barn + Vector3(0.0f, barnSize.y * 0.5f, 0.0f), barnSize);
    mesh.Paint(Color(0.9f, 0.9f, 0.86f, 1.0f));
    mesh.Box(barn + Vector3(0.0f, 2.5f, -barnSize.z * 0.5f - 0.04f), {5.0f, 5.0f, 0.08f});
    mesh.Paint(Color(0.3f, 0.3f, 0.32f, 1.0f));
    FarmlandRoof(mesh, barn, barnSize, barnSize.y, 4.0f);
    const Vector2 silo[] = {{0.0f, 0.0f}, {2.6f, 0.0f}, {2.6f, 13.0f}, {1.8f, 14.6f}, {0.0f, 15.2f}};
    mesh.Paint(Color(0.72f, 0.74f, 0.76f, 1.0f));
    mesh.Lathe({corner.x + 42.0f, 0.0f, corner.z + 6.0f}, silo, 10);
}

// One field of a strip: its crop (ploughed ones in furrows), hedges along its south and west edges with a gate
// gap, trees in the hedges, and now and then a farm.
void FarmlandField(CityMeshBuilder& mesh, const Area& cell, int column, int row)
{
    // Despite their names, column and row arrive as the cell's south-west corner in rounded world
    // units, so fields in different strips do not repeat one another's pattern.
    const unsigned hash = FarmlandHash(column, row, 1u);
    const std::size_t crop = hash % kFarmCrops.size();
    mesh.Paint(kFarmCrops[crop]);
    mesh.Flat(cell.minX, cell.maxX, cell.minZ, cell.maxZ, 0.0f);
    if (crop == kFarmPloughed) {
        mesh.Paint(kFarmFurrow);
        // The test keeps a whole furrow at least 3 short of the north edge. A cell from 0 to 40
        // gets furrows at 4, 10, 16, 22, 28 and 34; the next would end at 41.5, past the limit of
        // 37.
        for (float z = cell.minZ + 4.0f; z + 1.5f < cell.maxZ - 3.0f; z += 6.0f) {
            mesh.Flat(cell.minX + 3.0f, cell.maxX - 3.0f, z, z + 1.5f, 0.02f);
        }
    }
    mesh.Paint(kFarmHedge);
    // The gate's middle falls between a quarter and three quarters of the way along, so both hedge
    // pieces keep a positive length as long as the field is over 16 long.
    const float gate = 0.25f + 0.5f * FarmlandShare(FarmlandHash(column, row, 2u));
    const float gateX = cell.minX + (cell.maxX - cell.minX) * gate;
    const float midZ = 0.5f * (cell.minZ + cell.maxZ);
    const float y = kFarmHedgeHeight * 0.5f;
    // The opening is 8 wide: in a field from 0 to 200 with the gate at 0.5, the hedges run 0 to 96
    // and 104 to 200. Neighbouring fields supply the north and east hedges, so shared edges are
    // not doubled and a strip's own outer north and east sides stay open.
    mesh.Box({0.5f * (cell.minX + gateX - 4.0f), y, cell.minZ}, {gateX - 4.0f - cell.minX, kFarmHedgeHeight, kFarmHedgeWidth}, 0.3f);
    mesh.Box({0.5f * (gateX + 4.0f + cell.maxX), y, cell.minZ}, {cell.maxX - gateX - 4.0f, kFarmHedgeHeight, kFarmHedgeWidth}, 0.3f);
    // The west hedge leaves a 6 wide opening just north of the middle, which needs a field more
    // than 12 deep.
    mesh.Box({cell.minX, y, 0.5f * (cell.minZ + midZ)}, {kFarmHedgeWidth, kFarmHedgeHeight, midZ - cell.minZ}, 0.3f);
    mesh.Box({cell.minX, y, 0.5f * (midZ + 6.0f + cell.maxZ)}, {kFarmHedgeWidth, kFarmHedgeHeight, cell.maxZ - midZ - 6.0f}, 0.3f);
    const int trees = static_cast<int>(FarmlandHash(column, row, 3u) % 4u);
    for (int i = 0; i < trees; ++i) {
        const unsigned spot = FarmlandHash(column, row, 10u + static_cast<unsigned>(i));
        const float along = 0.1f + 0.8f * FarmlandShare(spot);
        // Even trees go in the south hedge and odd ones in the west, kept a tenth of the edge away
        // from its ends.
        const Vector3 at = i % 2 == 0 ? Vector3{cell.minX + (cell.maxX - cell.minX) * along, 0.0f, cell.minZ}
                                      : Vector3{cell.minX, 0.0f, cell.minZ + (cell.maxZ - cell.minZ) * along};
        // The shifted bits set the size apart from the position, giving scales from 0.9 to just
        // under 1.4.
        FarmlandTree(mesh, at, 0.9f + 0.5f * FarmlandShare(spot >> 10), spot);
    }
    // About one field in nine gets a farm. With this offset the yard reaches 58 in from the west
    // edge and 44 from the south, so smaller fields would let it spill over.
    if (FarmlandHash(column, row, 4u) % 9u == 0u) FarmlandFarmstead(mesh, {cell.minX + 12.0f, 0.0f, cell.minZ + 10.0f}, hash);
}

void DrawFarmland(Engine& engine, const std::string& name, const CityMeshBuilder& mesh,
                  const std::shared_ptr<Material>& material)
{
    if (mesh.empty()) return;
    GameObject& object = engine.CreateGameObject(name);
    object.AddComponent<MeshFilter>().SetSharedMesh(mesh.Build(name));
    object.AddComponent<MeshRenderer>().SetSharedMaterial(material);
}

// A strip of fields tiling the area exactly, drawn a few fields at a time; alongX: the strip runs along x.
void FarmlandFieldStrip(Engine& engine, const std::string& name, const Area& area, bool alongX,
                const std::shared_ptr<Material>& material)
{
    // Rounds to the nearest whole number of fields and then stretches them to fit: an area 2.6
    // field lengths long gets 3 columns of about 0.87 each. The minimum of 1 keeps the divisions
    // below from dividing by zero.
    const int columns = std::max(1, static_cast<int>(std::lround((area.maxX - area.minX) / Farmland::kFieldLength)));
    const int rows = std::max(1, static_cast<int>(std::lround((area.maxZ - area.minZ) / Farmland::kFieldWidth)));
    const float width = (area.maxX - area.minX) / static_cast<float>(columns);
    const float depth = (area.maxZ - area.minZ) / static_cast<float>(rows);
    // Rounds up so a short last group still gets a mesh: 9 fields along the strip make 3 chunks,
    // of 4, 4 and 1.
    const int chunks = ((alongX ? columns : rows) + kFarmCellsPerChunk - 1) / kFarmCellsPerChunk;
    for (int chunk = 0; chunk < chunks; ++chunk) {
        CityMeshBuilder mesh;
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                if ((alongX ? c : r) / kFarmCellsPerChunk != chunk) continue;
                const Area cell{area.minX + width * static_cast<float>(c), area.minZ + depth * static_cast<float>(r),
                                area.minX + width * static_cast<float>(c + 1), area.minZ + depth * static_cast<float>(r + 1)};
                FarmlandField(mesh, cell, static_cast<int>(std::lround(cell.minX)), static_cast<int>(std::lround(cell.minZ)));
            }
        }
        DrawFarmland(engine, name + " " + std::to_string(chunk), mesh, material);
    }
}

// The four strips of a ring between an inner and an outer rectangle.
std::array<Area, 4> FarmlandRing(const Area& inner, const Area& outer)
{
    // South and north take the full outer width, corners included, while west and east fill just
    // the inner rectangle's depth, so the strips meet without overlapping. Build's names and strip
    // directions rely on this order.
    return {Area{outer.minX, outer.minZ, outer.maxX, inner.minZ}, Area{outer.minX, inner.maxZ, outer.maxX, outer.maxZ},
            Area{outer.minX, inner.minZ, inner.minX, inner.maxZ}, Area{inner.maxX, inner.minZ, outer.maxX, inner.maxZ}};
}

Area FarmlandGrown(const Area& area, float by) { return {area.minX - by, area.minZ - by, area.maxX + by, area.maxZ + by}; }

// Bounds of the sectors together: west and south come from the city, east from the airport, north
// from the offroad area. A sector moved past one of these sides needs this changed too.
constexpr Area kFarmWorld{WorldLayout::kCity.minX, WorldLayout::kCity.minZ, WorldLayout::kAirport.maxX,
                      WorldLayout::kOffroad.maxZ};

// The grass between the sectors and the fields, solid out to the hedge that closes the world, so a car that
// leaves a sector's ground stands on grass and stops at the hedge.
void FarmlandVergeAndBoundary(Engine& engine, const std::shared_ptr<Material>& material)
{
    CityMeshBuilder mesh;
    mesh.Paint(kFarmVerge);
    GameObject& solid = engine.CreateGameObject("FarmlandVerge");
    solid.SetLayer(SectorKit::kGroundLayer);
    PhysicsWorld* world = PhysicsWorld::Of(engine);
    const auto grass = world ? world->SharedMaterial("Grass") : std::make_shared<PhysicMaterial>("Grass");
    for (const Area& strip : FarmlandRing(kFarmWorld, Farmland::kInner)) {
        // Drawn slightly below 0 so that surfaces laid at 0 cover it where they meet.
        mesh.Flat(strip.minX, strip.maxX, strip.minZ, strip.maxZ, -0.01f);
        // In tiles: the convex tests lose precision on one long box.
        for (float x = strip.minX; x < strip.maxX; x += SectorKit::kTileSize) {
            for (float z = strip.minZ; z < strip.maxZ; z += SectorKit::kTileSize) {
                const float x1 = std::min(x + SectorKit::kTileSize, strip.maxX);
                const float z1 = std::min(z + SectorKit::kTileSize, strip.maxZ);
                BoxCollider& ground = solid.AddComponent<BoxCollider>();
                // Centred at -0.5 with a height of 1, so the top a car stands on is at 0. The min
                // above cuts the last tile to the strip's edge.
                ground.SetCenter({0.5f * (x + x1), -0.5f, 0.5f * (z + z1)});
                ground.SetSize({x1 - x, 1.0f, z1 - z});
                ground.SetSharedMaterial(grass);
            }
        }
    }
    GameObject& hedge = engine.CreateGameObject("FarmlandBoundaryHedge");
    hedge.SetLayer(SectorKit::kObstacleLayer);
    mesh.Paint(kFarmHedge);
    // The hedge's inner face stands 14 outside the sectors, so the verge reaches it as long as
    // Farmland::kInner lies at least that far out. It has its own object because its layer differs
    // from the ground's.
    const Area line = FarmlandGrown(kFarmWorld, kFarmBoundaryOffset);
    for (const Area& side : FarmlandRing(line, FarmlandGrown(line, kFarmHedgeWidth))) {
        const Vector3 centre{0.5f * (side.minX + side.maxX), kFarmBoundaryHeight * 0.5f, 0.5f * (side.minZ + side.maxZ)};
        const Vector3 size{side.maxX - side.minX, kFarmBoundaryHeight, side.maxZ - side.minZ};
        mesh.Box(centre, size, 0.3f);
        // This collider matters: the fields outside have none, so a car getting past would find no
        // ground.
        BoxCollider& box = hedge.AddComponent<BoxCollider>();
        box.SetCenter(centre);
        box.SetSize(size);
    }
    DrawFarmland(engine, "FarmlandVergeLooks", mesh, material);
}

// Low wooded hills in a ring through the middle of the fields, near enough that the fog leaves them a skyline.
void FarmlandHills(CityMeshBuilder& mesh)
{
    const Area ring = FarmlandGrown(Farmland::kInner, 0.55f * Farmland::kDepth);
    const float width = ring.maxX - ring.minX, depth = ring.maxZ - ring.minZ;
    const float perimeter = 2.0f * (width + depth);
    int index = 0;
    // Walks the ring from its south-west corner: east, north, west, then south back to the start.
    // Hills stand 170 apart and are at least 110 in radius, so neighbours run into each other and
    // form a continuous ridge.
    for (float t = 0.0f; t < perimeter; t += 170.0f, ++index) {
        const unsigned hash = FarmlandHash(index, 7, 5u);
        Vector3 at;
        if (t < width) at = {ring.minX + t, 0.0f, ring.minZ};
        else if (t < width + depth) at = {ring.maxX, 0.0f, ring.minZ + t - width};
        else if (t < 2.0f * width + depth) at = {ring.maxX - (t - width - depth), 0.0f, ring.maxZ};
        else at = {ring.minX, 0.0f, ring.maxZ - (t - 2.0f * width - depth)};
        const float radius = 110.0f + 90.0f * FarmlandShare(hash);
        const float height = 22.0f + 40.0f * FarmlandShare(hash >> 10);
        // Radius and height pairs from foot to top. A hill of radius 150 and height 42 narrows to
        // 105 at 23.1 and 52.5 at 38.6, then closes at the summit.
        const Vector2 profile[] = {{radius, 0.0f}, {radius * 0.7f, height * 0.55f}, {radius * 0.35f, height * 0.92f}, {0.0f, height}};
        mesh.Paint(kFarmCrowns[hash % kFarmCrowns.size()]);
        mesh.Lathe(at, profile, 9);
    }
}

void FarmlandFarGrass(Engine& engine, const Area& from, const std::shared_ptr<Material>& material)
{
    CityMeshBuilder mesh;
    mesh.Paint(kFarmFarGrass);
    for (const Area& strip : FarmlandRing(from, FarmlandGrown(from, Farmland::kFarReach))) mesh.Flat(strip.minX, strip.maxX, strip.minZ, strip.maxZ, 0.0f);
    FarmlandHills(mesh);
    DrawFarmland(engine, "FarmlandFarGrass", mesh, material);
}
}  // namespace

void Farmland::Build(Engine& engine)
{
    // One white material serves every mesh here; the different colours come from what each builder
    // was painted with.
    auto material = SectorKit::Surface(Color::white(), 0.05f);
    material->SetName("Farmland");
    FarmlandVergeAndBoundary(engine, material);
    const Area outer = FarmlandGrown(kInner, kDepth);
    const std::array<Area, 4> strips = FarmlandRing(kInner, outer);
    const char* names[] = {"FarmlandSouth", "FarmlandNorth", "FarmlandWest", "FarmlandEast"};
    // The first two strips, south and north, run along x and are chunked by column; west and east
    // are chunked by row.
    for (std::size_t i = 0; i < strips.size(); ++i) FarmlandFieldStrip(engine, names[i], strips[i], i < 2, material);
    FarmlandFarGrass(engine, outer, material);
}
