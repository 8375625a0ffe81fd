/*
 * Gathers boxes, flats, lathes and whole buildings into one growing shape, then turns it into a
 * mesh with vertex colours and facade texture coordinates. Every shape follows the same path: Use
 * picks the submesh, the shape's vertices are appended, and Fill records the current paint and
 * facade map for them. The public calls choose the slot, while the private Add helpers keep the
 * one in force, which lets facades, plain surfaces and glow share them. Build derives the texture
 * coordinates last, from the finished positions and normals.
 */
#include "content/city/CityMeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "content/city/CityPlan.h"
#include "platform/mesh.h"

namespace {
constexpr float kPlantRoomHeight = 2.4f;

// Rounds to the nearest whole number of bays, with at least one, so no window is cut at a corner.
// A 20 m wall gives 6.67, hence 7 bays.
int Bays(float wall)
{
    return static_cast<int>(std::max(1.0f, std::round(wall / CityMeshBuilder::kWindowBay)));
}

// The bay stretched or squeezed to fill the wall exactly: 20 m over 7 bays is about 2.86 m each.
float Bay(float wall)
{
    return wall / static_cast<float>(Bays(wall));
}

// The pane of the window texture's tile, as shares of the bay across and of the floor upwards.
constexpr float kPaneFrom = 7.0f / 32.0f, kPaneTo = 25.0f / 32.0f;
// With floors of 3.2 m the pane runs from 1.0 m to 2.7 m above its floor.
constexpr float kPaneBottom = 10.0f / 32.0f, kPaneTop = 27.0f / 32.0f;
constexpr float kPaneLift = 0.03f;   // metres in front of the facade

// A fixed scatter: whether the window of this bay and floor of this facade is lit.
bool Lit(unsigned seed, int bay, int floor)
{
    // Unsigned arithmetic wraps on overflow, so the mix gives the same windows on every run.
    unsigned h = seed * 2654435761u ^ static_cast<unsigned>(bay) * 40503u ^ static_cast<unsigned>(floor) * 9973u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // With a share of 0.3, remainders 0 to 299 out of 1000 count as lit.
    return static_cast<float>(h % 1000u) < CityMeshBuilder::kLitShare * 1000.0f;
}
// A building's ground rectangle (west, east, south and north edges) and the height of its base.
struct CityMeshBuilderFootprintEdges {
    float x0, x1, z0, z1, base;
};

// The building's centre lies at ground level, so only x and z are halved and y is taken as the
// base itself.
CityMeshBuilderFootprintEdges CityMeshBuilderFootprint(const CityBuilding& building)
{
    const Vector3 half = building.size * 0.5f;
    return {building.centre.x - half.x, building.centre.x + half.x, building.centre.z - half.z,
            building.centre.z + half.z, building.centre.y};
}
}  // namespace


void CityMeshBuilder::Flat(float x0, float x1, float z0, float z1, float y)
{
    Use(kPlain);
    AddFlat(x0, x1, z0, z1, y);
}

void CityMeshBuilder::Polygon(std::span<const Vector3> corners, const Vector3& normal)
{
    Use(kPlain);
    AddFace(corners, normal);
}

void CityMeshBuilder::Box(const Vector3& centre, const Vector3& size, float bevel)
{
    Use(kPlain);
    // Both branches must end in Fill: AddBox reaches it through AddFace, the chamfered box calls
    // it directly.
    if (bevel <= 0.0f) {
        AddBox(centre, size);
        return;
    }
    shape.AddBeveledBox(centre, size, bevel);
    Fill();
}

void CityMeshBuilder::KerbSides(float x0, float x1, float z0, float z1, float bottom, float top)
{
    Use(kPlain);
    AddSides(x0, x1, z0, z1, bottom, top);
}

void CityMeshBuilder::Lathe(const Vector3& centre, std::span<const Vector2> profile, int segments)
{
    Use(kPlain);
    shape.AddLathe(centre, Vector3::up(), profile, segments);
    Fill();
}

void CityMeshBuilder::Building(const CityBuilding& building)
{
    const auto [x0, x1, z0, z1, base] = CityMeshBuilderFootprint(building);
    // The plan makes size.y 0.6 m more than the floors need. Five floors on a base of 0.15 put the
    // last window row's end at 16.15 and the top at 16.75.
    const float walls = base + static_cast<float>(building.floors) * CityPlan::kFloorHeight;
    const float top = base + building.size.y;
    // Must come before the facades are added, because Fill marks their vertices with the last map
    // in the list.
    maps.push_back({{x0, base, z0}, Bay(building.size.x), Bay(building.size.z), CityPlan::kFloorHeight});

    Paint(building.colour);
    Use(kFacade);
    AddSides(x0, x1, z0, z1, base, walls);

    // A band of plain wall above the top floor capped as the roof, and a plant room on the roof.
    Paint(Color::Lerp(building.colour, Color(0.5f, 0.5f, 0.5f, 1.0f), 0.35f));
    // The extra 0.2 m makes the band stand out 0.1 m on each side. Box also switches back to the
    // plain slot, so neither the band nor the plant room takes window texture.
    Box({building.centre.x, (walls + top) * 0.5f, building.centre.z}, {building.size.x + 0.2f, top - walls, building.size.z + 0.2f});
    Paint(Color(0.55f, 0.55f, 0.56f, 1.0f));
    // Three tenths of the footprint, capped at 6 by 5 m: a 15 m wide building gets a 4.5 m wide
    // room.
    const Vector3 plant{std::min(6.0f, building.size.x * 0.3f), kPlantRoomHeight, std::min(5.0f, building.size.z * 0.3f)};
    Box({building.centre.x, top + plant.y * 0.5f, building.centre.z}, plant);
}

void CityMeshBuilder::LitWindows(const CityBuilding& building)
{
    const auto [x0, x1, z0, z1, base] = CityMeshBuilderFootprint(building);
    // Multiplying by four leaves the seeds +0 to +3 free for the four facades, so each has its own
    // pattern.
    const unsigned seed = static_cast<unsigned>(std::lround(building.centre.x * 7.0f + building.centre.z * 13.0f)) * 4u;
    const int floors = building.floors;
    // Corners, directions and bay widths match the facade maps made in Building, which keeps the
    // panes over the painted windows.
    LitPanes({x0, 0.0f, z0}, Vector3::right(), Vector3::back(), Bays(building.size.x), Bay(building.size.x), base, floors, seed);
    LitPanes({x0, 0.0f, z1}, Vector3::right(), Vector3::forward(), Bays(building.size.x), Bay(building.size.x), base, floors,
             seed + 1u);
    LitPanes({x0, 0.0f, z0}, Vector3::forward(), Vector3::left(), Bays(building.size.z), Bay(building.size.z), base, floors,
             seed + 2u);
    LitPanes({x1, 0.0f, z0}, Vector3::forward(), Vector3::right(), Bays(building.size.z), Bay(building.size.z), base, floors,
             seed + 3u);
}

void CityMeshBuilder::LitPanes(const Vector3& corner, const Vector3& along, const Vector3& outwards, int bays, float bay,
                               float base, int floors, unsigned seed)
{
    Use(kPlain);
    // The panes are white whatever the paint, and the caller's colour is put back afterwards. Fill
    // has already copied white to the panes by then.
    const Color kept = current;
    current = Color::white();
    for (int floor = 0; floor < floors; ++floor) {
        const float bottom = base + (static_cast<float>(floor) + kPaneBottom) * CityPlan::kFloorHeight;
        const float top = base + (static_cast<float>(floor) + kPaneTop) * CityPlan::kFloorHeight;
        for (int b = 0; b < bays; ++b) {
            if (!Lit(seed, b, floor)) continue;
            // The small lift keeps the pane out of the wall's own plane, where the two would
            // flicker against each other.
            const Vector3 left = corner + along * ((static_cast<float>(b) + kPaneFrom) * bay) + outwards * kPaneLift;
            const Vector3 right = corner + along * ((static_cast<float>(b) + kPaneTo) * bay) + outwards * kPaneLift;
            const Vector3 pane[] = {{left.x, bottom, left.z}, {right.x, bottom, right.z}, {right.x, top, right.z},
                                    {left.x, top, left.z}};
            AddFace(pane, outwards);
        }
    }
    current = kept;
}

void CityMeshBuilder::Glow(const Vector3& centre, const Vector3& size)
{
    Use(kGlow);
    const Color kept = current;
    current = Color::white();
    AddBox(centre, size);
    current = kept;
}

void CityMeshBuilder::AddFace(std::span<const Vector3> corners, const Vector3& normal)
{
    shape.AddPolygon(corners, normal);
    Fill();
}

void CityMeshBuilder::AddFlat(float x0, float x1, float z0, float z1, float y)
{
    const Vector3 corners[] = {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}};
    AddFace(corners, Vector3::up());
}

void CityMeshBuilder::AddSides(float x0, float x1, float z0, float z1, float bottom, float top)
{
    // South and north list their corners in the same order, as do west and east, so the normal
    // passed along is what tells opposite walls apart.
    const Vector3 south[] = {{x0, bottom, z0}, {x1, bottom, z0}, {x1, top, z0}, {x0, top, z0}};
    const Vector3 north[] = {{x0, bottom, z1}, {x1, bottom, z1}, {x1, top, z1}, {x0, top, z1}};
    const Vector3 west[] = {{x0, bottom, z0}, {x0, bottom, z1}, {x0, top, z1}, {x0, top, z0}};
    const Vector3 east[] = {{x1, bottom, z0}, {x1, bottom, z1}, {x1, top, z1}, {x1, top, z0}};
    AddFace(south, Vector3::back());
    AddFace(north, Vector3::forward());
    AddFace(west, Vector3::left());
    AddFace(east, Vector3::right());
}

void CityMeshBuilder::AddBox(const Vector3& centre, const Vector3& size)
{
    const Vector3 h = size * 0.5f;
    AddSides(centre.x - h.x, centre.x + h.x, centre.z - h.z, centre.z + h.z, centre.y - h.y, centre.y + h.y);
    AddFlat(centre.x - h.x, centre.x + h.x, centre.z - h.z, centre.z + h.z, centre.y + h.y);
}

void CityMeshBuilder::Use(Slot next)
{
    // The slot is kept here as well as in the shape, because Fill needs it to tell facade vertices
    // from the rest.
    slot = next;
    shape.SetSubMesh(slot);
}

void CityMeshBuilder::Fill()
{
    // Resizing only appends, so earlier vertices keep their colour and mark. It has to run after
    // each shape, before paint or slot changes, or the new vertices would take the next shape's
    // values.
    const auto count = static_cast<std::size_t>(shape.vertexCount());
    colours.resize(count, current);
    facadeOf.resize(count, slot == kFacade ? static_cast<int>(maps.size()) - 1 : -1);
}

std::shared_ptr<Mesh> CityMeshBuilder::Build(std::string name) const
{
    std::shared_ptr<Mesh> mesh = shape.Build(std::move(name));
    mesh->SetColors(colours);
    const std::vector<Vector3>& positions = mesh->vertices();
    const std::vector<Vector3>& normals = mesh->normals();
    std::vector<Vector2> uvs(positions.size(), Vector2::zero());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Vertices off the facades keep the zero coordinates.
        if (facadeOf[i] < 0) continue;
        const FacadeMap& map = maps[static_cast<std::size_t>(facadeOf[i])];
        const Vector3 from = positions[i] - map.origin;
        // A wall facing east or west runs along z, so its bays are counted in z; the other two
        // count in x.
        const bool facesEastOrWest = std::fabs(normals[i].x) > std::fabs(normals[i].z);
        const float u = facesEastOrWest ? from.z / map.bayZ : from.x / map.bayX;
        // Coordinates count whole tiles from the base corner: the far top corner of a 20 m wall
        // with five floors gets (7, 5).
        uvs[i] = {u, from.y / map.floor};
    }
    mesh->SetUVs(0, std::move(uvs));
    return mesh;
}
