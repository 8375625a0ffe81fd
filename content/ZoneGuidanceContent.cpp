/*
 * Places the beacons that guide the player and builds the paint garages they lead to.
 * BuildGuidance fills one controller with beacons for all sectors at once, while BuildGarages
 * makes just the garages of the sector it is given; both read garage positions from the same table
 * of places. A garage is built in local space: the origin is the middle of the doorway at ground
 * level, +z points out to the road and the building extends into -z. Its highlight and interior
 * are made before the triggers that receive them.
 */
#include "content/ZoneGuidanceContent.h"

#include <memory>
#include <string>

#include "content/DrivableCarTemplates.h"
#include "content/TutorialGaragePlaces.h"
#include "content/UiBuild.h"
#include "content/WorldLayout.h"
#include "content/city/CityPlan.h"
#include "content/sectors/SectorKit.h"
#include "frame/BuildFlavour.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/light.h"
#include "platform/material.h"
#include "platform/mesh_builder.h"
#include "platform/mesh_renderer.h"
#include "platform/physics_collider.h"
#include "platform/shader.h"
#include "platform/ui_widgets.h"
#include "tutorial/guidance/Beacon.h"
#include "tutorial/guidance/SkipBeaconsCheto.h"
#include "tutorial/guidance/ZAV_ExteriorPaintGarage_SceneTrigger.h"
#include "tutorial/guidance/ZAV_ExteriorPaintPGarage_Door.h"
#include "tutorial/guidance/ZoneCinematicsController.h"

using ZUNO::FTUE::ZAV_ExteriorPaintGarage_SceneTrigger;
using ZUNO::FTUE::ZoneCinematicsController;
namespace Places = TutorialGaragePlaces;

namespace {
constexpr float kZoneBeaconRadius = 20.0f;
constexpr float kGarageBeaconRadius = 9.0f;
// Less than the beacon's radius of 9, so the sphere still reaches about 4 m behind the doorway and
// covers the entrance volume.
constexpr float kGarageBeaconOut = 5.0f;   // before the doorway, on the pavement or the verge
// Wall thickness. The interior also uses it to place its pieces against the inner faces, so both
// change together.
constexpr float kWall = 0.3f;

// The glow is added to the lit colour whatever the light, so these parts stay visible in the dark.
std::shared_ptr<Material> Lit(const Color& colour, const Color& glow, float glossiness = 0.2f)
{
    auto material = SectorKit::Surface(colour, glossiness);
    material->SetColor("_EmissionColor", glow);
    return material;
}

// --- beacons ---------------------------------------------------------------------------------------------------

Ref<Beacon> PlaceBeacon(Engine& engine, const std::string& name, const Vector3& at, BeaconType type, float radius)
{
    GameObject& object = engine.CreateGameObject(name);
    // The sphere's centre is lifted 1 m above the given point.
    object.transform().SetPosition(at + Vector3(0.0f, 1.0f, 0.0f));
    object.SetLayer(DrivableCars::kDetectPlayerLayer);
    SphereCollider& sphere = object.AddComponent<SphereCollider>();
    sphere.SetIsTrigger(true);
    sphere.SetRadius(radius);
    Beacon& beacon = object.AddComponent<Beacon>();
    // Not the layer the beacon itself is on: the object sits on the detection layer, and this
    // field names the car's layer.
    beacon.playerLayer = DrivableCars::kPlayerLayer;
    beacon.trigger = sphere;
    beacon.data.type = type;
    // Holds the same value as the collider's radius above; a change to one of them alone would
    // make the data disagree with the volume.
    beacon.data.radius = radius;
    beacon.data.autoDestroy = false;   // the guidance offers the same beacons again
    beacon.data.sonar = true;
    return Ref<Beacon>(beacon);
}

// Looks the place up by its id, not by its position in the table, and goes outward from the door.
// An id the table does not hold gives the world origin, without any error.
Vector3 BeforeGarage(int id)
{
    for (const Places::Place& place : Places::kPlaces)
        if (place.id == id) return place.door + place.outward * kGarageBeaconOut;
    return Vector3::zero();
}

// --- garages ---------------------------------------------------------------------------------------------------

struct GarageLooks {
    // Looks() fills these by position, so the order here is the order of its list. A material
    // inserted in the middle of one must go to the same place in the other, or the later parts get
    // their neighbour's look.
    std::shared_ptr<Material> walls, plinth, trim, roof, frame, door, slat, sign, signText, lamp, floor, bench,
        rack, tyre, lift, halo;
};

// Made on the first call and kept until the program ends, so all garages share one set of
// materials and rebuilding a sector creates no new ones.
const GarageLooks& Looks()
{
    static const GarageLooks looks{
        SectorKit::Surface({0.78f, 0.74f, 0.66f, 1.0f}, 0.1f),
        SectorKit::Surface({0.42f, 0.4f, 0.38f, 1.0f}, 0.05f),
        SectorKit::Surface({0.16f, 0.32f, 0.58f, 1.0f}, 0.3f),
        SectorKit::Surface({0.3f, 0.31f, 0.33f, 1.0f}, 0.1f),
        SectorKit::Surface({0.95f, 0.72f, 0.1f, 1.0f}, 0.4f),
        SectorKit::Surface({0.62f, 0.65f, 0.68f, 1.0f}, 0.5f),
        SectorKit::Surface({0.5f, 0.53f, 0.56f, 1.0f}, 0.5f),
        Lit({0.12f, 0.24f, 0.5f, 1.0f}, {0.05f, 0.12f, 0.3f, 1.0f}),
        Lit({1.0f, 1.0f, 1.0f, 1.0f}, {0.9f, 0.9f, 0.85f, 1.0f}),
        Lit({1.0f, 0.95f, 0.8f, 1.0f}, {1.0f, 0.9f, 0.65f, 1.0f}),
        SectorKit::Surface({0.36f, 0.37f, 0.38f, 1.0f}, 0.3f),
        SectorKit::Surface({0.55f, 0.35f, 0.2f, 1.0f}, 0.2f),
        SectorKit::Surface({0.75f, 0.15f, 0.12f, 1.0f}, 0.4f),
        SectorKit::Surface({0.08f, 0.08f, 0.08f, 1.0f}, 0.1f),
        SectorKit::Surface({0.9f, 0.55f, 0.08f, 1.0f}, 0.4f),
        Lit({0.2f, 1.0f, 0.45f, 1.0f}, {0.15f, 0.9f, 0.4f, 1.0f}, 0.0f),
    };
    return looks;
}

constexpr float kHalfWidth = Places::kWidth * 0.5f;
constexpr float kHalfDoor = Places::kDoorWidth * 0.5f;

// The shell: walls with the doorway in the front (local +z, the road side), plinth, cornice, roof and a sign
// board over the door. Everything solid keeps the chase camera out.
void BuildShell(Engine& engine, Transform& root)
{
    const GarageLooks& look = Looks();
    const int obstacle = SectorKit::kObstacleLayer;
    const float h = Places::kHeight;
    const float d = Places::kDepth;
    // Centred half a thickness inside the depth, so the outer face lies exactly at -d. The other
    // walls are set inward the same way and the footprint stays kWidth by kDepth.
    SectorKit::Solid(engine, "BackWall", {0.0f, h * 0.5f, -d + kWall * 0.5f}, {Places::kWidth, h, kWall}, look.walls,
                     obstacle, Quaternion::identity(), &root);
    // Mirrors the left and right parts: `side` only flips the sign of x.
    for (const float side : {-1.0f, 1.0f}) {
        SectorKit::Solid(engine, "SideWall", {side * (kHalfWidth - kWall * 0.5f), h * 0.5f, -d * 0.5f}, {kWall, h, d},
                         look.walls, obstacle, Quaternion::identity(), &root);
        // The strip of front wall between the doorway and the corner. Centring it at half the door
        // plus half its own width makes it begin at the door's edge and end at the outside of the
        // side wall.
        const float pier = kHalfWidth - kHalfDoor;
        SectorKit::Solid(engine, "FrontWall", {side * (kHalfDoor + pier * 0.5f), h * 0.5f, -kWall * 0.5f},
                         {pier, h, kWall}, look.walls, obstacle, Quaternion::identity(), &root);
        SectorKit::Drawn(engine, "DoorPost", {side * (kHalfDoor + 0.15f), Places::kDoorHeight * 0.5f, 0.06f},
                         {0.3f, Places::kDoorHeight, 0.12f}, look.frame, &root);
        SectorKit::Drawn(engine, "Window", {side * (kHalfDoor + 2.0f), 2.6f, 0.02f}, {2.2f, 1.3f, 0.05f}, look.sign,
                         &root);
    }
    // Fills the gap above the doorway. With a wall of 6 m and a door of 4 m, for example, it would
    // be 2 m high and centred at 5 m.
    SectorKit::Solid(engine, "Lintel", {0.0f, (h + Places::kDoorHeight) * 0.5f, -kWall * 0.5f},
                     {Places::kDoorWidth, h - Places::kDoorHeight, kWall}, look.walls, obstacle, Quaternion::identity(),
                     &root);
    SectorKit::Drawn(engine, "DoorHeader", {0.0f, Places::kDoorHeight + 0.12f, 0.06f}, {Places::kDoorWidth + 0.6f, 0.24f, 0.12f},
                     look.frame, &root);
    SectorKit::Drawn(engine, "Plinth", {0.0f, 0.3f, -d * 0.5f}, {Places::kWidth + 0.1f, 0.6f, d + 0.1f}, look.plinth, &root);
    // Stands out 10 cm beyond the walls on each side, so its faces do not flicker in the same
    // plane as theirs. Its top ends at the wall's height, where the roof begins.
    SectorKit::Drawn(engine, "Cornice", {0.0f, h - 0.3f, -d * 0.5f}, {Places::kWidth + 0.2f, 0.6f, d + 0.2f}, look.trim,
                     &root);
    SectorKit::Solid(engine, "Roof", {0.0f, h + 0.15f, -d * 0.5f}, {Places::kWidth + 0.6f, 0.3f, d + 0.6f}, look.roof,
                     obstacle, Quaternion::identity(), &root);
    SectorKit::Drawn(engine, "RoofUnit", {-3.0f, h + 0.8f, -d * 0.6f}, {2.0f, 1.0f, 1.6f}, look.door, &root);
    SectorKit::Drawn(engine, "Sign", {0.0f, h + 0.9f, 0.1f}, {7.0f, 1.4f, 0.2f}, look.sign, &root);
    // Five plain blocks stand in for lettering, at x = -2.4, -1.2, 0, 1.2 and 2.4, which centres
    // the row. They are 4 cm deep around z = 0.22, so their backs touch the board's front face at
    // 0.2.
    for (int stripe = 0; stripe < 5; ++stripe) {
        SectorKit::Drawn(engine, "SignLetter", {-2.4f + 1.2f * static_cast<float>(stripe), h + 0.9f, 0.22f},
                         {0.7f, 0.8f, 0.04f}, look.signText, &root);
    }
}

// Warm lamps over the doorway and at the corners light the front and the apron all day and night.
void BuildLamps(Engine& engine, Transform& root)
{
    const GarageLooks& look = Looks();
    for (const float x : {-4.5f, 0.0f, 4.5f}) {
        GameObject& lamp = SectorKit::Drawn(engine, "WallLamp", {x, Places::kDoorHeight + 0.75f, 0.35f}, {0.7f, 0.25f, 0.5f},
                                            look.lamp, &root);
        GameObject& glow = engine.CreateGameObject("LampLight", lamp.transform());
        // Below and in front of the fitting, so the light falls on the wall and the apron instead
        // of starting inside the lamp's box.
        glow.transform().SetLocalPosition({0.0f, -0.4f, 0.6f});
        Light& light = glow.AddComponent<Light>();
        light.SetType(LightType::Point);
        light.SetColor({1.0f, 0.85f, 0.6f, 1.0f});
        // The exact comparison works because x is taken unchanged from the list above. The middle
        // lamp is brighter and reaches 14 m against 8 m for the outer two.
        light.SetIntensity(x == 0.0f ? 1.6f : 1.0f);
        light.SetRange(x == 0.0f ? 14.0f : 8.0f);
    }
}

// The workshop inside, drawn only while the door is open: floor, a lit back wall, a lift, a bench, a tool rack
// and a stack of tyres.
std::vector<Ref<MeshRenderer>> BuildInterior(Engine& engine, Transform& root)
{
    const GarageLooks& look = Looks();
    GameObject& interior = engine.CreateGameObject("Interior", root);
    Transform& in = interior.transform();
    const float d = Places::kDepth;
    // Narrower by two wall thicknesses, so it just fits between the inner faces of the side walls.
    SectorKit::Drawn(engine, "Floor", {0.0f, 0.02f, -d * 0.5f}, {Places::kWidth - 2 * kWall, 0.04f, d - kWall}, look.floor, &in);
    SectorKit::Drawn(engine, "LightStrip", {0.0f, Places::kHeight - 0.6f, -d + kWall + 0.05f}, {9.0f, 0.2f, 0.1f}, look.lamp, &in);
    // Its back stays 5 mm in front of the wall's inner face, so the two surfaces do not flicker.
    SectorKit::Drawn(engine, "BackPanel", {0.0f, 2.0f, -d + kWall + 0.03f}, {11.0f, 3.0f, 0.05f}, look.trim, &in);
    for (const float x : {-1.6f, 1.6f}) {
        SectorKit::Drawn(engine, "LiftPost", {x, 1.4f, -d * 0.55f}, {0.35f, 2.8f, 0.35f}, look.lift, &in);
        SectorKit::Drawn(engine, "LiftArm", {x, 0.5f, -d * 0.55f}, {0.2f, 0.15f, 2.6f}, look.lift, &in);
    }
    SectorKit::Drawn(engine, "Bench", {-4.8f, 0.5f, -d + 1.2f}, {2.6f, 1.0f, 1.0f}, look.bench, &in);
    SectorKit::Drawn(engine, "ToolRack", {4.8f, 1.6f, -d + 0.6f}, {2.4f, 2.2f, 0.4f}, look.rack, &in);
    // Tyres of 0.26 m height are stacked 0.3 m apart, with centres from 0.15 to 1.05.
    for (int tyre = 0; tyre < 4; ++tyre) {
        SectorKit::Drawn(engine, "Tyre", {5.4f, 0.15f + 0.3f * static_cast<float>(tyre), -3.0f}, {0.7f, 0.26f, 0.7f},
                         look.tyre, &in);
    }
    std::vector<Ref<MeshRenderer>> renderers;
    // Collected after the last piece is made: anything added to the interior later would be
    // missing from the list and escape the door's control. The argument `true` includes inactive
    // objects too.
    for (MeshRenderer* renderer : interior.GetComponentsInChildren<MeshRenderer>(true)) renderers.emplace_back(renderer);
    return renderers;
}

// The roll-up door in the doorway: a drawn panel of slats (no collider, the entrance is behind it).
void BuildDoorPanel(Engine& engine, Transform& root)
{
    GameObject& panel = engine.CreateGameObject("DoorPanel", root);
    // The slats are 8 cm thick, so this offset puts the panel between 1 and 9 cm behind the front
    // plane, inside the wall's thickness.
    panel.transform().SetLocalPosition({0.0f, 0.0f, -0.05f});
    // All slats go into one mesh with one renderer, so the door can be moved or hidden as a single
    // object.
    MeshBuilder shape;
    constexpr int kSlats = 9;
    const float slat = Places::kDoorHeight / kSlats;
    for (int i = 0; i < kSlats; ++i) {
        // Each slat fills 96 percent of its share of the height, which leaves a thin dark joint to
        // the next. The bevel must stay below half the 8 cm thickness.
        shape.AddBeveledBox({0.0f, slat * (static_cast<float>(i) + 0.5f), 0.0f}, {Places::kDoorWidth, slat * 0.96f, 0.08f},
                            0.03f);
    }
    panel.AddComponent<MeshFilter>().SetSharedMesh(shape.Build("GarageDoorSlats"));
    panel.AddComponent<MeshRenderer>().SetSharedMaterial(Looks().door);
}

// Shown while the guidance points at this garage: a glowing frame round the doorway and a marker over it.
GameObject& BuildHighlight(Engine& engine, Transform& root)
{
    const GarageLooks& look = Looks();
    GameObject& halo = engine.CreateGameObject("Highlight", root);
    Transform& at = halo.transform();
    for (const float side : {-1.0f, 1.0f}) {
        // Begins 0.36 m from the door's edge, outside the 0.3 m post, and stands farther forward,
        // so the frame stays visible round it.
        SectorKit::Drawn(engine, "HaloSide", {side * (kHalfDoor + 0.45f), Places::kDoorHeight * 0.5f + 0.1f, 0.2f},
                         {0.18f, Places::kDoorHeight + 0.6f, 0.1f}, look.halo, &at);
    }
    // Overlaps the tops of the side bars and is wide enough to cover their outer edges, which
    // closes the frame without gaps at the corners.
    SectorKit::Drawn(engine, "HaloTop", {0.0f, Places::kDoorHeight + 0.45f, 0.2f}, {Places::kDoorWidth + 1.1f, 0.18f, 0.1f},
                     look.halo, &at);
    // A cube tilted on two axes. Even its farthest corner reaches only about 1.04 m from the
    // centre, so it hangs clear of the sign, whose top is at 1.6 m above the walls.
    SectorKit::Drawn(engine, "HaloMarker", {0.0f, Places::kHeight + 2.8f, 0.3f}, {1.2f, 1.2f, 1.2f}, look.halo, &at,
                     Quaternion::Euler(45.0f, 0.0f, 45.0f));
    // Hidden as a whole from the start: switching this one object shows or hides all its parts.
    halo.SetActive(false);
    return halo;
}

void BuildEntrance(Engine& engine, Transform& root, const Places::Place& place, GameObject& highlight)
{
    GameObject& object = engine.CreateGameObject("GarageEntrance_" + std::string(place.name), root);
    // With a depth of 2.4 m the volume runs from 1.0 to 3.4 m behind the doorway, so a car that
    // merely stops at the door does not touch it. It is half a metre narrower than the door on
    // each side.
    object.transform().SetLocalPosition({0.0f, 1.5f, -2.2f});
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({Places::kDoorWidth - 1.0f, 3.0f, 2.4f});
    // Has no parent, because the return position is given in world coordinates. Only the height
    // comes from the garage, so the root must already be placed when this runs.
    GameObject& back = engine.CreateGameObject("ReturnSpawnPoint_" + std::string(place.name));
    back.transform().SetPositionAndRotation(place.returnPosition + Vector3(0.0f, root.position().y, 0.0f),
                                            Quaternion::LookRotation(place.returnForward, Vector3::up()));
    auto& entrance = object.AddComponent<ZAV_ExteriorPaintGarage_SceneTrigger>();
    // A plain cast: the ids in the table of places have to equal the values of this enum.
    entrance.id = static_cast<ZAV_ExteriorPaintGarage_SceneTrigger::Garage_ID>(place.id);
    entrance.returnSpawnPoint = back;
    entrance.highlight = highlight;
}

// Takes the list by value and moves it into the door, so the caller gives up its copy.
void BuildDoor(Engine& engine, Transform& root, std::vector<Ref<MeshRenderer>> interior)
{
    GameObject& object = engine.CreateGameObject("GarageDoor", root);
    // The volume covers the 8 m in front of the doorway and 2 m to either side of it. It ends at
    // the door plane, a metre before the entrance volume begins, so an arriving car meets the
    // door's trigger first.
    object.transform().SetLocalPosition({0.0f, 2.0f, 4.0f});
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({Places::kDoorWidth + 4.0f, 4.0f, 8.0f});
    auto& door = object.AddComponent<ZAV_ExteriorPaintPGarage_Door>();
    door.interiorRenderers = std::move(interior);
}

// City garages stand on the pavement, a kerb's height above the road; those of the other sectors
// stand at the place's own height.
float GroundHeight(Scenes sector) { return sector == Scenes::LA_02_SceneCITY ? CityPlan::kKerbHeight : 0.0f; }

void BuildGarage(Engine& engine, const Places::Place& place)
{
    GameObject& garage = engine.CreateGameObject("Garage_" + std::string(place.name));
    // Must come before the parts are built, since the entrance reads the root's height. Turning
    // the root to `outward` is what makes local +z face the road.
    garage.transform().SetPositionAndRotation(place.door + Vector3(0.0f, GroundHeight(place.sector), 0.0f),
                                              Quaternion::LookRotation(place.outward, Vector3::up()));
    Transform& root = garage.transform();
    BuildShell(engine, root);
    BuildLamps(engine, root);
    BuildDoorPanel(engine, root);
    GameObject& highlight = BuildHighlight(engine, root);
    BuildEntrance(engine, root, place, highlight);
    // The interior is built while the argument is evaluated, so its renderers exist before the
    // door is created.
    BuildDoor(engine, root, BuildInterior(engine, root));
}

void BuildSkipBeaconsButton(GameObject& root)
{
    Stretched(root);
    root.AddComponent<Canvas>().SetSortingOrder(50);
    root.AddComponent<GraphicRaycaster>();
    auto& skip = root.AddComponent<ZUNO::FTUE::SkipBeaconsCheto>();
    // The vertical offset comes to -340. The click handler holds `skip` by reference, which works
    // because that component lives on `root`, the same object the handler is registered with.
    DeveloperToolButton(root, ZoneGuidanceContent::kSkipBeaconsButtonTemplate, "Skip beacons", {0.0f, 1.0f},
                        {130.0f, -200.0f - 70.0f * 2.0f})
        .onClick.Add(root, 1, [&skip] { skip.SkipBeacons(); });
}
}  // namespace

namespace ZoneGuidanceContent {

void Register(Engine& engine)
{
    // In other builds the name is not registered at all, so code asking for this template must be
    // prepared not to find it.
    if (IsDeveloperBuild()) engine.RegisterTemplate(kSkipBeaconsButtonTemplate, BuildSkipBeaconsButton);
}

void BuildGuidance(Engine& engine)
{
    GameObject& object = engine.CreateGameObject("ZoneCinematicsController");
    auto& guidance = object.AddComponent<ZoneCinematicsController>();
    guidance.key_mission_01_AdditionalText_01 = kOffroadTipKey;
    guidance.key_mission_01_AdditionalText_02 = kAirportTipKey;
    guidance.key_cinematic_garage_tip = kGarageTipKey;
    const Vector3 spawn = WorldLayout::kCitySpawnPosition;
    // On the avenue at the airport border, straight ahead of the spawn: the first beacon a new player gets.
    guidance.bCityToAirport = PlaceBeacon(engine, "bCityToAirport", {WorldLayout::kCityAirportBorder.x, 0.0f, spawn.z},
                                          BeaconType::airport, kZoneBeaconRadius);
    guidance.bCityToOffroad = PlaceBeacon(engine, "bCityToOffroad", WorldLayout::kCityOffroadBorder, BeaconType::offroad,
                                          kZoneBeaconRadius);
    // The forest lies towards +z, so each beacon stands 10 m beyond the line, in the zone it leads
    // to. With a radius of 20 m both spheres still reach about 10 m back over the border and
    // trigger before the crossing.
    const Vector3 across = WorldLayout::kAirportOffroadBorder;
    guidance.bOffroadToAirport = PlaceBeacon(engine, "bOffroadToAirport", across - Vector3(0.0f, 0.0f, 10.0f),
                                             BeaconType::airport, kZoneBeaconRadius);
    guidance.bAirportToOffroad = PlaceBeacon(engine, "bAirportToOffroad", across + Vector3(0.0f, 0.0f, 10.0f),
                                             BeaconType::offroad, kZoneBeaconRadius);
    const auto garageBeacon = [&engine](const char* name, int id) {
        return PlaceBeacon(engine, name, BeforeGarage(id), BeaconType::Exploration, kGarageBeaconRadius);
    };
    // The numbers are ids from the table of places and do not follow the order of these fields.
    // They must stay in step with the table, as a wrong one moves the beacon to another garage or
    // to the origin.
    guidance.bGarageCity1 = garageBeacon("bGarageCity1", 1);
    guidance.bGarageCity2 = garageBeacon("bGarageCity2", 2);
    guidance.bGarageOffroad = garageBeacon("bGarageOffroad", 5);
    guidance.bGarageAirport = garageBeacon("bGarageAirport", 3);
}

// A sector without a place in the table gets no garage. Calling this twice for one sector would
// build its garages twice, as nothing here checks for existing ones.
void BuildGarages(Engine& engine, Scenes sector)
{
    for (const Places::Place& place : Places::kPlaces)
        if (place.sector == sector) BuildGarage(engine, place);
}

}  // namespace ZoneGuidanceContent
