/*
 * Turns CityPlan's streets and blocks into drawn meshes and box colliders. Build first makes the
 * two parents that lamp lights and lit windows hang from, then lays the ground, streets, blocks,
 * outer edge and eastward avenue, and last hands the night parts to a NightLook. Shapes gather in
 * a CityMeshBuilder, where Paint sets the colour for what follows, and Drawn makes an object of
 * them; Solid adds the collision boxes separately. Meshes and boxes use world coordinates, so the
 * objects carrying them must stay at the origin. The constructor makes the shared materials once;
 * only the pond gets its own.
 */
#include "content/city/CityBuilder.h"

#include <string>

#include "content/testscenes/TestTrack.h"
#include "content/city/CityMeshBuilder.h"
#include "content/city/CityPlan.h"
#include "content/lighting/NightLook.h"
#include "platform/game_object.h"
#include "platform/light.h"
#include "platform/transform.h"
#include "platform/engine.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"
#include "platform/shader.h"
#include "platform/texture.h"
#include "world/lighting/LakeSkybox.h"

namespace {
using WorldLayout::kBlockSize;
using WorldLayout::kLaneWidth;
using WorldLayout::kPavementWidth;
using WorldLayout::kRoadHalfWidth;
using WorldLayout::kStreetCount;

constexpr float kKerb = CityPlan::kKerbHeight;
// Drawn asphalt lies just above the ground colliders' top at 0, and the markings lie 0.015 above
// the asphalt, so that the flat layers do not flicker against each other.
constexpr float kAsphaltTop = 0.005f;
constexpr float kMarkTop = 0.02f;
constexpr float kKerbStone = 0.3f;            // the lighter stone along a pavement's edge
constexpr float kGroundTile = 100.0f;
// Taken from the east side alone and used with both signs on both axes, so the city has to be a
// square centred on the origin.
constexpr float kCityEdge = WorldLayout::kCity.maxX + kRoadHalfWidth;   // outer kerb of the border streets
constexpr float kHedgeWidth = 1.5f;
constexpr float kHedgeHeight = 2.4f;
constexpr float kAvenueGroundWidth = 80.0f;

const Color kAsphalt{0.17f, 0.17f, 0.19f, 1.0f};
const Color kWhiteMark{0.92f, 0.92f, 0.9f, 1.0f};
const Color kYellowMark{0.95f, 0.75f, 0.15f, 1.0f};
const Color kPavement{0.62f, 0.61f, 0.58f, 1.0f};
const Color kKerbColour{0.8f, 0.79f, 0.75f, 1.0f};
const Color kLawn{0.3f, 0.5f, 0.2f, 1.0f};
// A lamp head by day (unlit, a pale shade) and lit at night; a lit window's warm light at night.
const Color kLampHeadByDay{0.62f, 0.6f, 0.55f, 1.0f};
const Color kLampHeadAtNight{1.0f, 0.88f, 0.6f, 1.0f};
const Color kLitWindowAtNight{1.0f, 0.78f, 0.42f, 1.0f};
constexpr float kLampLightRange = 16.0f;
constexpr float kLampLightIntensity = 1.6f;
const Color kCourtyard{0.5f, 0.49f, 0.46f, 1.0f};
const Color kConcrete{0.66f, 0.65f, 0.62f, 1.0f};
const Color kTreeGreens[] = {{0.2f, 0.42f, 0.16f, 1.0f}, {0.26f, 0.48f, 0.18f, 1.0f}, {0.17f, 0.36f, 0.2f, 1.0f}};

// The base colour is left white so that it does not tint the vertex colours or the texture;
// callers that want a flat colour set it afterwards. Each call makes a new material, so keep the
// result where it is to be shared.
std::shared_ptr<Material> Surface(const char* shader, const char* name, float glossiness)
{
    auto material = std::make_shared<Material>(ShaderLibrary().Find(shader));
    material->SetName(name);
    material->SetColor(Color::white());
    material->SetFloat("_Glossiness", glossiness);
    return material;
}

// One window bay by one floor, white where the wall is (the vertex colour tints it): a framed pane with a
// sill, lighter towards its top where it catches the sky.
std::shared_ptr<Texture2D> MakeWindowTexture()
{
    constexpr int kSize = 32;
    auto texture = std::make_shared<Texture2D>(kSize, kSize);
    texture->SetName("CityWindows");
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The frame's rectangle contains the pane's and is one texel larger on each side. The
            // pane is coloured last, so only that one-texel border keeps the frame's grey.
            const bool frame = x >= 6 && x <= 25 && y >= 9 && y <= 27;
            const bool pane = x >= 7 && x <= 24 && y >= 10 && y <= 26;
            const bool sill = x >= 5 && x <= 26 && y == 8;
            // Runs from 0 at the pane's lowest row, y = 10, to 1 at its highest, y = 26, which
            // takes red from 0.22 to 0.42. It is only used inside the pane, where it stays within
            // that range.
            const float sky = static_cast<float>(y - 10) / 16.0f;
            Color colour = Color::white();
            if (sill || frame) colour = Color(0.7f, 0.7f, 0.7f, 1.0f);
            if (pane) colour = Color(0.22f + 0.2f * sky, 0.28f + 0.2f * sky, 0.36f + 0.22f * sky, 1.0f);
            texture->SetPixel(x, y, colour);
        }
    }
    texture->Apply();
    return texture;
}

// The name goes to both the object and its mesh. The materials are matched to the mesh's submeshes
// by position, so their order in the list matters.
GameObject& Drawn(Engine& engine, const std::string& name, const CityMeshBuilder& mesh,
                  const std::vector<std::shared_ptr<Material>>& materials)
{
    GameObject& object = engine.CreateGameObject(name);
    object.AddComponent<MeshFilter>().SetSharedMesh(mesh.Build(name));
    object.AddComponent<MeshRenderer>().SetSharedMaterials(materials);
    return object;
}

// Can be called repeatedly on one object, adding another box each time, which is how a whole row
// of tiles or buildings shares an object and its layer. Without a material the box keeps its
// default one.
BoxCollider& Solid(GameObject& object, const Vector3& centre, const Vector3& size,
                   const std::shared_ptr<PhysicMaterial>& material = nullptr)
{
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.SetCenter(centre);
    box.SetSize(size);
    if (material) box.SetSharedMaterial(material);
    return box;
}

// Rectangles across and along a street: across from its centre line, along its length.
class StreetMarks {
public:
    StreetMarks(CityMeshBuilder& into, bool isEastWest, float centreLine) : mesh(into), eastWest(isEastWest), centre(centreLine) {}

    void Rect(float acrossFrom, float acrossTo, float alongFrom, float alongTo, float y) const
    {
        // An east-west street runs along x, so its across values are offsets in z from the centre
        // line; a north-south street swaps the two. Flat takes the x range first in both cases.
        if (eastWest)
            mesh.Flat(alongFrom, alongTo, centre + acrossFrom, centre + acrossTo, y);
        else
            mesh.Flat(centre + acrossFrom, centre + acrossTo, alongFrom, alongTo, y);
    }

    // The piece of street between two junction edges. Traffic keeps right: the lanes heading along the
    // street's positive direction lie across on the negative side of an east-west street and on the
    // positive side of a north-south one.
    void Piece(float from, float to, bool crossings) const
    {
        // Picks the side of the centre line used by traffic in the positive direction. East-west,
        // across(-1) gives the range from -kRoadHalfWidth to 0, so the stop line at the far end
        // covers the negative half only.
        const float right = eastWest ? -1.0f : 1.0f;
        mesh.Paint(kYellowMark);
        // From a junction edge inwards come the zebra stripes at 0.5 to 3.5, the stop line at 4.0
        // to 4.4 and then the yellow lines from 4.5. Moving one of them means checking the others.
        Rect(-0.22f, -0.1f, from + 4.5f, to - 4.5f, kMarkTop);
        Rect(0.1f, 0.22f, from + 4.5f, to - 4.5f, kMarkTop);
        mesh.Paint(kWhiteMark);
        for (const float side : {-1.0f, 1.0f}) {
            Rect(side * kRoadHalfWidth * 0.94f - 0.08f, side * kRoadHalfWidth * 0.94f + 0.08f, from, to, kMarkTop);
            // Dashes are 3 long with gaps of 6. The test looks at a dash's far end, so a dash that
            // would reach into the last 5 before the junction is left out rather than cut short.
            for (float at = from + 6.0f; at + 3.0f < to - 5.0f; at += 9.0f)
                Rect(side * kLaneWidth - 0.06f, side * kLaneWidth + 0.06f, at, at + 3.0f, kMarkTop);
        }
        if (!crossings) return;
        // Orders the two bounds for either sign, so that Rect gets the smaller across value first.
        const auto across = [&](float sign) { return std::pair{std::min(0.0f, sign * kRoadHalfWidth), std::max(0.0f, sign * kRoadHalfWidth)}; };
        const auto [aheadFrom, aheadTo] = across(right);
        const auto [backFrom, backTo] = across(-right);
        Rect(aheadFrom, aheadTo, to - 4.4f, to - 4.0f, kMarkTop);     // stop line before the junction ahead
        Rect(backFrom, backTo, from + 4.0f, from + 4.4f, kMarkTop);   // and for the other way
        for (float stripe = -kRoadHalfWidth + 0.5f; stripe < kRoadHalfWidth; stripe += 1.0f) {
            Rect(stripe, stripe + 0.5f, from + 0.5f, from + 3.5f, kMarkTop);
            Rect(stripe, stripe + 0.5f, to - 3.5f, to - 0.5f, kMarkTop);
        }
    }

private:
    CityMeshBuilder& mesh;
    bool eastWest;
    float centre;
};

// The crown is a profile of radius and height turned round the trunk in 7 sides. It starts at 2.2,
// below the trunk's top at 2.6, so no gap shows between them. The index picks the green by
// remainder and must not be negative.
void Tree(CityMeshBuilder& mesh, const Vector3& at, int index)
{
    static constexpr Vector2 kCrown[] = {{0.0f, 2.2f}, {1.7f, 2.6f}, {2.3f, 3.8f}, {1.8f, 5.0f}, {0.0f, 5.7f}};
    mesh.Paint(Color(0.36f, 0.26f, 0.17f, 1.0f));
    mesh.Box(at + Vector3(0.0f, 1.3f, 0.0f), {0.3f, 2.6f, 0.3f});
    mesh.Paint(kTreeGreens[index % 3]);
    mesh.Lathe(at, kCrown, 7);
}

void Lamp(CityMeshBuilder& mesh, const CityLamp& lamp)
{
    // The arm and head are boxes along an axis, so overRoad has to point along x or z. With a
    // length of 1 the arm reaches from the pole to 1.4 over the road, and the head is centred at
    // 1.25.
    const bool alongX = lamp.overRoad.x != 0.0f;
    mesh.Paint(Color(0.22f, 0.24f, 0.27f, 1.0f));
    mesh.Box(lamp.foot + Vector3(0.0f, 3.0f, 0.0f), {0.16f, 6.0f, 0.16f});
    mesh.Box(lamp.foot + lamp.overRoad * 0.7f + Vector3(0.0f, 5.95f, 0.0f), alongX ? Vector3(1.4f, 0.1f, 0.1f) : Vector3(0.1f, 0.1f, 1.4f));
    mesh.Glow(lamp.foot + lamp.overRoad * 1.25f + Vector3(0.0f, 5.83f, 0.0f), alongX ? Vector3(0.6f, 0.12f, 0.3f) : Vector3(0.3f, 0.12f, 0.6f));
}

// A convex ring of points round an oval, at height y.
std::vector<Vector3> Oval(const Vector3& centre, float radiusX, float radiusZ, float y)
{
    constexpr int kPoints = 24;
    std::vector<Vector3> points;
    for (int k = 0; k < kPoints; ++k) {
        // The 24 points are 15 degrees apart and end at 345, so the first point is not repeated.
        const float angle = 2.0f * Mathf::kPI * static_cast<float>(k) / kPoints;
        points.push_back({centre.x + std::cos(angle) * radiusX, y, centre.z + std::sin(angle) * radiusZ});
    }
    return points;
}

void Park(CityMeshBuilder& mesh, const CityBlock& block, float x0, float x1, float z0, float z1)
{
    mesh.Paint(kLawn);
    mesh.Flat(x0, x1, z0, z1, kKerb);
    const CityPond& pond = block.pond;
    mesh.Paint(Color(0.72f, 0.66f, 0.52f, 1.0f));
    // The park is stacked in steps of 0.02: lawn at kerb height, then the paths, the pond's stone
    // rim and, from BuildPond, the water. The two paths share a height where they cross, which
    // does not show because they share a colour.
    mesh.Flat(pond.centre.x - 2.0f, pond.centre.x + 2.0f, z0, z1, kKerb + 0.02f);
    mesh.Flat(x0, x1, pond.centre.z - 2.0f, pond.centre.z + 2.0f, kKerb + 0.02f);
    mesh.Paint(Color(0.7f, 0.68f, 0.62f, 1.0f));
    mesh.Polygon(Oval(pond.centre, pond.radiusX + 1.2f, pond.radiusZ + 1.2f, kKerb + 0.04f), Vector3::up());
}
}  // namespace

const std::shared_ptr<Texture2D>& CityBuilder::WindowTexture()
{
    // Made on the first call and kept for the rest of the run, so every caller gets the same
    // texture object.
    static const std::shared_ptr<Texture2D> texture = MakeWindowTexture();
    return texture;
}

CityBuilder::CityBuilder(Engine& target)
    : engine(target),
      plain(Surface("Standard", kPlainMaterial, 0.05f)),
      facades(Surface("Standard", kFacadesMaterial, 0.2f)),
      glow(Surface("Unlit/Color", "CityLampGlow", 0.0f)),
      litWindows(Surface("Standard", "CityLitWindows", 0.3f))
{
    facades->SetMainTexture(WindowTexture());
    glow->SetColor(kLampHeadByDay);
    litWindows->SetColor(Color(0.3f, 0.36f, 0.46f, 1.0f));
    PhysicsWorld* world = PhysicsWorld::Of(target);
    // Without a physics world the builder makes its own material of the same name, so the
    // colliders still have one to use.
    asphalt = world ? world->SharedMaterial("Asphalt") : std::make_shared<PhysicMaterial>("Asphalt");
    grass = world ? world->SharedMaterial("Grass") : std::make_shared<PhysicMaterial>("Grass");
}

void CityBuilder::Build()
{
    // Both parents must exist before any block is built: AddLampLight and BuildBlock use these
    // pointers without checking them, and so does BuildNightLook.
    lampLights = &engine.CreateGameObject("CityLampLights");
    nightWindows = &engine.CreateGameObject("CityLitWindows");
    BuildGround();
    BuildStreets();
    for (const CityBlock& block : CityPlan::Instance().blocks()) BuildBlock(block);
    BuildEdge();
    BuildAvenueOut();
    BuildNightLook();
}

// Lamp heads brighten, a share of the windows light up and the lamps light the street round them towards night.
void CityBuilder::BuildNightLook()
{
    NightLook& night = engine.CreateGameObject("CityNightLook").AddComponent<NightLook>();
    // The entry holds the same material object that the blocks draw with, so a change to it shows
    // on all lamp heads at once. This entry names the property to change, while the window entry
    // leaves that to its default.
    night.glows.push_back({glow, kLampHeadByDay, kLampHeadAtNight, "_Color"});
    night.glows.push_back({litWindows, Color::black(), kLitWindowAtNight});
    night.nightOnly.emplace_back(*lampLights);
    night.nightOnly.emplace_back(*nightWindows);
    // Hiding the parent hides everything hung under it, so the city starts in its daytime state
    // without touching single lamps or panes.
    lampLights->SetActive(false);
    nightWindows->SetActive(false);
}

void CityBuilder::AddLampLight(const CityLamp& lamp)
{
    GameObject& object = engine.CreateGameObject("LampLight", lampLights->transform());
    // Uses the same 1.25 reach as the head drawn by Lamp, but sits at 5.5, just below the head's
    // underside at 5.77. Change the two together.
    object.transform().SetPosition(lamp.foot + lamp.overRoad * 1.25f + Vector3(0.0f, 5.5f, 0.0f));
    Light& light = object.AddComponent<Light>();
    light.SetType(LightType::Point);
    light.SetColor(Color(1.0f, 0.84f, 0.6f, 1.0f));
    light.SetIntensity(kLampLightIntensity);
    light.SetRange(kLampLightRange);
}

// Colliders in 100 m tiles (general convex tests lose precision on one huge box); the country round the
// city is the farmland's.
void CityBuilder::BuildGround()
{
    GameObject& ground = engine.CreateGameObject("CityGround");
    ground.SetLayer(TestTrack::kGroundLayer);
    // Tiles are laid until the far side is covered, so the last may stick out. With a reach of
    // 230, for instance, they would start at -230, -130, -30, 70 and 170, and the last would end
    // at 270.
    const float reach = WorldLayout::kCity.maxX + 50.0f;
    for (float x = -reach; x < reach; x += kGroundTile)
        for (float z = -reach; z < reach; z += kGroundTile)
            Solid(ground, {x + kGroundTile * 0.5f, -0.5f, z + kGroundTile * 0.5f}, {kGroundTile, 1.0f, kGroundTile}, asphalt);
}

// One mesh per street line: the east-west streets' asphalt runs through the junctions, the north-south
// streets' stops at their edges.
void CityBuilder::BuildStreets()
{
    for (int line = 0; line < kStreetCount; ++line) {
        for (const bool eastWest : {true, false}) {
            const float centre = eastWest ? CityPlan::StreetZ(line) : CityPlan::StreetX(line);
            CityMeshBuilder mesh;
            const StreetMarks marks(mesh, eastWest, centre);
            mesh.Paint(kAsphalt);
            // This single strip already covers the junctions. North-south asphalt is laid piece by
            // piece between them, because a second layer at the same height would flicker.
            if (eastWest) marks.Rect(-kRoadHalfWidth, kRoadHalfWidth, -kCityEdge, kCityEdge, kAsphaltTop);
            for (int piece = 0; piece + 1 < kStreetCount; ++piece) {
                const float from = (eastWest ? CityPlan::StreetX(piece) : CityPlan::StreetZ(piece)) + kRoadHalfWidth;
                // kBlockSize is measured between street centre lines, so half a road comes off at
                // each end to leave the stretch between junction edges.
                const float to = from + kBlockSize - 2.0f * kRoadHalfWidth;
                // Needed for each piece, since Piece leaves the builder painting white.
                mesh.Paint(kAsphalt);
                if (!eastWest) marks.Rect(-kRoadHalfWidth, kRoadHalfWidth, from, to, kAsphaltTop);
                marks.Piece(from, to, true);
            }
            Drawn(engine, std::string(eastWest ? "StreetEastWest " : "StreetNorthSouth ") + std::to_string(line), mesh, {plain});
        }
    }
}

void CityBuilder::BuildBlock(const CityBlock& block)
{
    const WorldLayout::Area& k = block.kerb;
    const std::string name = std::to_string(block.column) + "," + std::to_string(block.row);
    CityMeshBuilder mesh;
    mesh.Paint(kKerbColour);
    mesh.KerbSides(k.minX, k.maxX, k.minZ, k.maxZ, 0.0f, kKerb);
    mesh.Flat(k.minX, k.maxX, k.minZ, k.minZ + kKerbStone, kKerb);
    mesh.Flat(k.minX, k.maxX, k.maxZ - kKerbStone, k.maxZ, kKerb);
    // The west and east stones stop short by a stone's width at both ends, where the south and
    // north ones already cover the corners. The pavement below is divided in the same way, so no
    // two flats overlap.
    mesh.Flat(k.minX, k.minX + kKerbStone, k.minZ + kKerbStone, k.maxZ - kKerbStone, kKerb);
    mesh.Flat(k.maxX - kKerbStone, k.maxX, k.minZ + kKerbStone, k.maxZ - kKerbStone, kKerb);
    const float x0 = k.minX + kPavementWidth;
    const float x1 = k.maxX - kPavementWidth;
    const float z0 = k.minZ + kPavementWidth;
    const float z1 = k.maxZ - kPavementWidth;
    mesh.Paint(kPavement);
    mesh.Flat(k.minX + kKerbStone, k.maxX - kKerbStone, k.minZ + kKerbStone, z0, kKerb);
    mesh.Flat(k.minX + kKerbStone, k.maxX - kKerbStone, z1, k.maxZ - kKerbStone, kKerb);
    mesh.Flat(k.minX + kKerbStone, x0, z0, z1, kKerb);
    mesh.Flat(x1, k.maxX - kKerbStone, z0, z1, kKerb);
    if (block.park) {
        Park(mesh, block, x0, x1, z0, z1);
        BuildPond(block.pond, name);
    } else {
        mesh.Paint(kCourtyard);
        mesh.Flat(x0, x1, z0, z1, kKerb);
    }
    for (const CityBuilding& building : block.buildings) mesh.Building(building);
    // Adding the column shifts the sequence of greens, so neighbouring blocks in a row do not
    // begin with the same one.
    for (std::size_t t = 0; t < block.trees.size(); ++t) Tree(mesh, block.trees[t], static_cast<int>(t) + block.column);
    for (const CityLamp& lamp : block.lamps) {
        Lamp(mesh, lamp);
        AddLampLight(lamp);
    }

    // The order is fixed by the mesh's parts: plain surfaces, facades, lamp heads.
    GameObject& drawn = Drawn(engine, "Block " + name, mesh, {plain, facades, glow});
    CityMeshBuilder panes;
    for (const CityBuilding& building : block.buildings) panes.LitWindows(building);
    // The panes need a mesh and object of their own because they are shown and hidden apart from
    // the block. A block without any gets no object.
    if (!panes.empty()) {
        GameObject& lit = Drawn(engine, "LitWindows " + name, panes, {litWindows});
        lit.transform().SetParent(&nightWindows->transform());
        lit.GetComponent<MeshRenderer>()->SetShadowCastingMode(ShadowCastingMode::Off);
    }
    drawn.SetLayer(TestTrack::kGroundLayer);
    // The box is 1 thick and centred 0.5 below the kerb height, so its top is level with the drawn
    // pavement.
    const Vector3 middle{(k.minX + k.maxX) * 0.5f, kKerb - 0.5f, (k.minZ + k.maxZ) * 0.5f};
    Solid(drawn, middle, {k.maxX - k.minX, 1.0f, k.maxZ - k.minZ}, block.park ? grass : asphalt);
    if (block.buildings.empty()) return;
    // Separate from the drawn block because a layer belongs to a whole object: the block is
    // ground, its buildings are obstacles.
    GameObject& walls = engine.CreateGameObject("Buildings " + name);
    walls.SetLayer(TestTrack::kObstacleLayer);
    // A building's centre lies at its foot, so the box is raised by half the height to stand on
    // it.
    for (const CityBuilding& building : block.buildings)
        Solid(walls, building.centre + Vector3(0.0f, building.size.y * 0.5f, 0.0f), building.size);
}

// The park's water, a drawn mesh of its own whose glossy material mirrors the sky pair of the time of day.
void CityBuilder::BuildPond(const CityPond& pond, const std::string& name)
{
    CityMeshBuilder mesh;
    mesh.Paint(Color(0.16f, 0.34f, 0.44f, 1.0f));
    mesh.Polygon(Oval(pond.centre, pond.radiusX, pond.radiusZ, kKerb + 0.06f), Vector3::up());
    // The water has no collider of its own; the block's box, 0.06 lower, lies beneath it.
    GameObject& water = Drawn(engine, "Pond " + name, mesh, {Surface("Standard", "CityPond", 0.9f)});
    water.SetLayer(TestTrack::kGroundLayer);
    water.AddComponent<LakeSkybox>().lakeRender = water.GetComponent<MeshRenderer>();
}

// A pavement and a hedge round the city, open only where its roads leave it: the main avenue eastwards and the
// street north to the off-road track. In the north opening the street's asphalt runs on to the hedge's rim.
void CityBuilder::BuildEdge()
{
    CityMeshBuilder mesh;
    GameObject& edge = engine.CreateGameObject("CityEdge");
    edge.SetLayer(TestTrack::kObstacleLayer);
    const float outer = kCityEdge + kPavementWidth;
    const float gap = kRoadHalfWidth;
    const float westOfNorth = WorldLayout::kCityOffroadBorder.x - gap;
    const float eastOfNorth = WorldLayout::kCityOffroadBorder.x + gap;
    struct Strip {
        float x0, x1, z0, z1;
    };
    // South and west are single strips, while north and east are two each, leaving the openings.
    // The west and east strips stop at kCityEdge because the south and north ones run through the
    // corners. The east opening is centred on z = 0.
    const Strip strips[] = {{-outer, outer, -outer, -kCityEdge}, {-outer, westOfNorth, kCityEdge, outer},
                            {eastOfNorth, outer, kCityEdge, outer}, {-outer, -kCityEdge, -kCityEdge, kCityEdge},
                            {kCityEdge, outer, -kCityEdge, -gap}, {kCityEdge, outer, gap, kCityEdge}};
    for (const Strip& s : strips) {
        mesh.Paint(kKerbColour);
        mesh.KerbSides(s.x0, s.x1, s.z0, s.z1, 0.0f, kKerb);
        mesh.Paint(kPavement);
        mesh.Flat(s.x0, s.x1, s.z0, s.z1, kKerb);
        Solid(edge, {(s.x0 + s.x1) * 0.5f, kKerb - 0.5f, (s.z0 + s.z1) * 0.5f}, {s.x1 - s.x0, 1.0f, s.z1 - s.z0}, asphalt);
    }
    // The hedge just outside the pavement: its rim outside the city, each side as a footprint of x and z.
    const float inner = outer;
    const float rim = outer + kHedgeWidth;
    // The same six-part layout moved outwards by the pavement's width, with the same openings, so
    // a change to a gap has to be made in both lists.
    const Strip hedges[] = {{-rim, rim, -rim, -inner}, {-rim, westOfNorth, inner, rim}, {eastOfNorth, rim, inner, rim},
                            {-rim, -inner, -inner, inner}, {inner, rim, -inner, -gap}, {inner, rim, gap, inner}};
    mesh.Paint(Color(0.16f, 0.33f, 0.14f, 1.0f));
    for (const Strip& s : hedges) {
        const Vector3 centre{(s.x0 + s.x1) * 0.5f, kHedgeHeight * 0.5f, (s.z0 + s.z1) * 0.5f};
        const Vector3 size{s.x1 - s.x0, kHedgeHeight, s.z1 - s.z0};
        mesh.Box(centre, size, 0.3f);
        Solid(edge, centre, size);
    }
    mesh.Paint(kAsphalt);
    mesh.Flat(westOfNorth, eastOfNorth, kCityEdge, rim, kAsphaltTop);
    Drawn(engine, "CityEdgeLooks", mesh, {plain});
}

// The avenue's straight goes on out of the city between barriers to a wall across it.
void CityBuilder::BuildAvenueOut()
{
    const float z = WorldLayout::kMainAvenueZ;
    const float from = kCityEdge;
    CityMeshBuilder mesh;
    const StreetMarks marks(mesh, true, z);
    mesh.Paint(kAsphalt);
    marks.Rect(-kRoadHalfWidth, kRoadHalfWidth, from, kAvenueEndX, kAsphaltTop);
    marks.Piece(from, kAvenueEndX, false);

    GameObject& road = engine.CreateGameObject("AvenueOut");
    road.SetLayer(TestTrack::kGroundLayer);
    // The ground runs 20 past the wall's near face, rounded up to whole tiles. Its top is at 0
    // like the city's ground, so there is no step where the two meet.
    const float length = kAvenueEndX + 20.0f - from;
    for (float x = from; x < from + length; x += kGroundTile)
        Solid(road, {x + kGroundTile * 0.5f, -0.5f, z}, {kGroundTile, 1.0f, kAvenueGroundWidth}, asphalt);

    GameObject& barriers = engine.CreateGameObject("AvenueBarriers");
    barriers.SetLayer(TestTrack::kObstacleLayer);
    const float barrierZ = kRoadHalfWidth + 1.5f;
    // Leaves out the pavement and hedge widths, so the barriers begin at the hedge's outer rim and
    // end at the wall.
    const float barrierLength = kAvenueEndX - from - kPavementWidth - kHedgeWidth;
    for (const float side : {-1.0f, 1.0f}) {
        const Vector3 centre{kAvenueEndX - barrierLength * 0.5f, 0.45f, z + side * barrierZ};
        mesh.Paint(kConcrete);
        mesh.Box(centre, {barrierLength, 0.9f, 0.6f}, 0.15f);
        Solid(barriers, centre, {barrierLength, 0.9f, 0.6f});
    }
    const Vector3 wallCentre{kAvenueEndX + 0.5f, 1.5f, z};
    // Half a unit wider than the barriers' centre lines on each side. Barriers are 0.6 thick, so
    // the wall reaches 0.2 past their outer faces and closes the corners.
    const Vector3 wallSize{1.0f, 3.0f, 2.0f * barrierZ + 1.0f};
    mesh.Paint(kConcrete);
    mesh.Box(wallCentre, wallSize, 0.05f);
    for (int band = 0; band < 6; ++band) {
        mesh.Paint(band % 2 == 0 ? Color(0.8f, 0.12f, 0.1f, 1.0f) : Color::white());
        // Centres each band in its sixth of the wall: band 0 lies 5/12 of the width to one side of
        // the avenue's centre line and band 5 equally far to the other.
        const float bandZ = z - wallSize.z * 0.5f + wallSize.z * (static_cast<float>(band) + 0.5f) / 6.0f;
        // Stands 0.05 out from the wall's near face and reaches 0.01 into it, so the faces do not
        // coincide.
        mesh.Box({kAvenueEndX - 0.02f, 2.2f, bandZ}, {0.06f, 0.8f, wallSize.z / 6.0f});
    }
    Solid(barriers, wallCentre, wallSize);
    Drawn(engine, "AvenueOutLooks", mesh, {plain});
}
