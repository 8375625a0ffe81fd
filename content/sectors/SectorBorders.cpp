/*
 * Lays out what the driving scene holds at the sector borders: pairs of trigger boxes across the
 * border roads, and a distant silhouette for each sector. Border turns one point on the line into
 * two Trigger calls, each given a scene and its zone. A silhouette is first gathered into
 * MeshBuilders, then drawn as objects that a DisableOnMapZone component keeps in its list.
 * Triggers and silhouettes are linked only by the zone value, so both must use the same one for a
 * sector.
 */
#include "content/sectors/SectorBorders.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "content/sectors/WorldLayout.h"
#include "content/city/CityPlan.h"
#include "content/sectors/AirportSector.h"
#include "content/sectors/Farmland.h"
#include "content/sectors/SectorKit.h"
#include "content/props/PropLibrary.h"
#include "frame/Scenes.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/mesh_builder.h"
#include "platform/mesh_renderer.h"
#include "platform/physics_collider.h"
#include "world/streaming/DisableOnMapZone.h"
#include "world/streaming/LoadAdditiveSceneTrigger.h"

namespace {
// The scene to load and the zone that goes with it; a mismatched pair would load one sector and
// hide the silhouette of another.
struct Side {
    Scenes sector;
    Zone zone;
};

Side CitySide() { return {Scenes::LA_02_SceneCITY, Zone::City}; }
Side AirportSide() { return {Scenes::LA_02_SceneAIRPORT, Zone::Airport}; }
// The off-road scene goes with Zone::Forest, the zone its silhouette is also given.
Side OffroadSide() { return {Scenes::LA_02_SceneOFFROAD, Zone::Forest}; }

// Places one box with its thin side along the direction of travel: 10 by 6 by 60 when alongX is
// true, 60 by 6 by 10 otherwise.
void Trigger(Engine& engine, const Side& side, const Vector3& centre, bool alongX)
{
    GameObject& object = engine.CreateGameObject("LoadAdditiveSceneTrigger_" + SceneName(side.sector));
    // Lifting the 6 m high box by 2 m makes it span y = -1 to 5 on a border at y = 0, so it also
    // reaches below the road surface.
    object.transform().SetPosition(centre + Vector3(0.0f, 2.0f, 0.0f));
    BoxCollider& volume = object.AddComponent<BoxCollider>();
    volume.SetSize(alongX ? Vector3(SectorBorders::kTriggerDepth, 6.0f, SectorBorders::kTriggerWidth)
                          : Vector3(SectorBorders::kTriggerWidth, 6.0f, SectorBorders::kTriggerDepth));
    volume.SetIsTrigger(true);
    auto& trigger = object.AddComponent<LoadAdditiveSceneTrigger>();
    trigger._sceneName = side.sector;
    trigger.zone = side.zone;
}

// A border crossed along x (east-west road) or along z, with a trigger set back on each side.
void Border(Engine& engine, const Vector3& line, bool alongX, const Side& before, const Side& after)
{
    // before must be the side with the smaller x or z. At the city-airport line, x = 500, the
    // boxes cover x = 480 to 490 and 510 to 520, which leaves 20 m between them that belongs to
    // neither.
    const Vector3 step = alongX ? Vector3(SectorBorders::kTriggerSetBack, 0.0f, 0.0f)
                                : Vector3(0.0f, 0.0f, SectorBorders::kTriggerSetBack);
    Trigger(engine, before, line - step, alongX);
    Trigger(engine, after, line + step, alongX);
}
// A flat piece of a silhouette's ground, under the ground of a loaded sector.
void SectorBordersFlat(MeshBuilder& ground, const WorldLayout::Area& area, float y)
{
    const Vector3 corners[] = {{area.minX, y, area.minZ}, {area.maxX, y, area.minZ}, {area.maxX, y, area.maxZ},
                               {area.minX, y, area.maxZ}};
    ground.AddPolygon(corners, Vector3::up());
}

struct SilhouetteGround {
    Color colour;
    std::vector<WorldLayout::Area> strips;   // roads or runways drawn darker over it
};

// Adds no collider and leaves the transform alone, so shape must already be in world coordinates.
GameObject& DrawnOnly(Engine& engine, const std::string& name, const MeshBuilder& shape, const Color& colour)
{
    GameObject& object = engine.CreateGameObject(name);
    object.AddComponent<MeshFilter>().SetSharedMesh(shape.Build(name));
    object.AddComponent<MeshRenderer>().SetSharedMaterial(SectorKit::Surface(colour, 0.0f));
    return object;
}

// A sector's far silhouette, drawn only, kept in the driving scene so the sector shows on the horizon while
// another is loaded, standing on a flat ground of its own, so the world never ends at a border; it hides while
// its own sector is there.
void Silhouette(Engine& engine, const std::string& name, Zone zone, const MeshBuilder& shape, const Color& colour,
                const WorldLayout::Area& area, const SilhouetteGround& look)
{
    // Far enough apart that the depth buffer keeps the roads over the ground to the horizon.
    constexpr float kGroundY = -0.15f;
    constexpr Color kStrip{0.26f, 0.26f, 0.27f, 1.0f};
    MeshBuilder ground;
    SectorBordersFlat(ground, area, kGroundY);
    MeshBuilder strips;
    // Strips lie at y = -0.05, above the silhouette's ground but still under the -0.01 at which
    // SectorKit::Ground draws its tiles.
    for (const WorldLayout::Area& strip : look.strips) SectorBordersFlat(strips, strip, kGroundY + 0.1f);
    // The component sits on an object of its own, outside its list, so hiding the drawn objects
    // does not switch it off with them.
    GameObject& switcher = engine.CreateGameObject(name + "Switch");
    auto& hide = switcher.AddComponent<DisableOnMapZone>();
    hide.zone = zone;
    hide.objectsToDisable = {&DrawnOnly(engine, name, shape, colour), &DrawnOnly(engine, name + "Ground", ground, look.colour)};
    // With no strips, as for the off-road sector, no object is made for an empty mesh.
    if (!look.strips.empty()) hide.objectsToDisable.emplace_back(&DrawnOnly(engine, name + "Roads", strips, kStrip));
}

void BuildSilhouettes(Engine& engine)
{
    MeshBuilder skyline;
    const int middle = CityPlan::kBlockCount / 2;
    for (const CityBlock& block : CityPlan::Instance().blocks()) {
        // Keeps at most five columns and five rows round the middle: if middle is 5, blocks 3 to 7
        // pass and 2 and 8 are skipped.
        if (std::abs(block.column - middle) > 2 || std::abs(block.row - middle) > 2) continue;
        for (const CityBuilding& building : block.buildings) {
            if (building.floors < 6) continue;
            // The building's centre is taken at ground level, so the box is raised by half its
            // height to stand on it.
            skyline.AddBeveledBox(building.centre + Vector3(0.0f, building.size.y * 0.5f, 0.0f), building.size, 0.0f);
        }
    }
    const float road = WorldLayout::kRoadHalfWidth;
    const float avenue = WorldLayout::kMainAvenueZ;
    const WorldLayout::Area cityAvenue{WorldLayout::kCity.minX, avenue - road, WorldLayout::kCity.maxX, avenue + road};
    Silhouette(engine, "CitySilhouette", Zone::City, skyline, Color(0.6f, 0.62f, 0.66f, 1.0f), WorldLayout::kCity,
               {Color(0.4f, 0.4f, 0.41f, 1.0f), {cityAvenue}});
    MeshBuilder airport;
    // Boxes centred at x = 1280, 1370 and 1460, 62 m wide, leave 28 m gaps; a centre height of 10
    // stands their 20 m on y = 0.
    for (int i = 0; i < 3; ++i) airport.AddBeveledBox({1280.0f + 90.0f * static_cast<float>(i), 10.0f, 120.0f}, {62.0f, 20.0f, 47.0f}, 0.0f);
    airport.AddBeveledBox({1180.0f, 17.0f, 60.0f}, {12.0f, 34.0f, 12.0f}, 0.0f);
    const WorldLayout::Area airportAvenue{WorldLayout::kAirport.minX, avenue - road, AirportSector::kAvenueEndX, avenue + road};
    const WorldLayout::Area runway{AirportSector::kRunwayStartX, AirportSector::kRunwayZ - AirportSector::kRunwayHalfWidth,
                                   AirportSector::kRunwayEndX, AirportSector::kRunwayZ + AirportSector::kRunwayHalfWidth};
    Silhouette(engine, "AirportSilhouette", Zone::Airport, airport, Color(0.6f, 0.62f, 0.66f, 1.0f), WorldLayout::kAirport,
               {Color(0.36f, 0.5f, 0.22f, 1.0f), {airportAvenue, runway}});
    MeshBuilder hills;
    for (const Vector3& at : {Vector3{-300.0f, 0.0f, 900.0f}, Vector3{250.0f, 0.0f, 1500.0f}, Vector3{1400.0f, 0.0f, 850.0f},
                              Vector3{900.0f, 0.0f, 1550.0f}, Vector3{-250.0f, 0.0f, 1450.0f}}) {
        // Each hill is three stacked slabs 80, 58 and 36 m wide, centred at y = 3, 9 and 15, so
        // they meet without gaps and top out at 18 m.
        for (int layer = 0; layer < 3; ++layer) {
            const float size = 80.0f - 22.0f * static_cast<float>(layer);
            hills.AddBeveledBox(at + Vector3(0.0f, 3.0f + 6.0f * static_cast<float>(layer), 0.0f), {size, 6.0f, size}, 0.0f);
        }
    }
    Silhouette(engine, "OffroadSilhouette", Zone::Forest, hills, Color(0.36f, 0.44f, 0.3f, 1.0f), WorldLayout::kOffroad,
               {Color(0.3f, 0.46f, 0.2f, 1.0f), {}});
}
}  // namespace

void SectorBorders::Build(Engine& engine)
{
    PropLibrary::BuildPools(engine);
    // The flag tells whether the road crosses the line along x; the sector on the lower side comes
    // first.
    Border(engine, WorldLayout::kCityAirportBorder, true, CitySide(), AirportSide());
    Border(engine, WorldLayout::kCityOffroadBorder, false, CitySide(), OffroadSide());
    Border(engine, WorldLayout::kAirportOffroadBorder, false, AirportSide(), OffroadSide());
    BuildSilhouettes(engine);
    Farmland::Build(engine);
}
