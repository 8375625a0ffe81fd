/*
 * Builds the beacons that guide a new player between zones, the drive-in garages of a map sector
 * and a developer button for skipping the beacons. BuildGuidance and BuildGarages are separate
 * entry points that meet in the Places table: one sets a beacon before a garage looked up by id,
 * the other raises the building round the same door point. A garage's parts are laid out in the
 * local space of a root standing in the doorway, with +z towards the road. The root is placed
 * first, and the highlight and interior are made before the entrance and door components that hold
 * references to them. Drawn boxes go through Parts and take their materials from one set shared by
 * all garages.
 */
#include "content/drive/ZoneGuidanceContent.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/cars/DrivableCarTemplates.h"
#include "content/sectors/TutorialGaragePlaces.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "content/sectors/WorldLayout.h"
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
#include "platform/animator.h"
#include "tutorial/guidance/Beacon.h"
#include "tutorial/guidance/DoorTrigger.h"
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
// With a radius of 9 and a centre 5 out, the beacon's sphere also reaches about 4 m in behind the
// doorway, so it covers the place where the entrance trigger stands.
constexpr float kGarageBeaconOut = 5.0f;   // before the doorway, on the pavement or the verge
// Thickness of the shell's walls. The interior is measured from it too, so a change moves the back
// wall's inner face and the pieces set against it together.
constexpr float kWall = 0.3f;

// The emission colour is added on top of the lit surface, so these parts stay visible in the dark.
// It does not light its surroundings; BuildLamps adds real lights for that.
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
    // Raises the sphere's centre 1 m above the given point, so callers pass positions at ground
    // level.
    object.transform().SetPosition(at + Vector3(0.0f, 1.0f, 0.0f));
    object.SetLayer(DrivableCars::kDetectPlayerLayer);
    SphereCollider& sphere = object.AddComponent<SphereCollider>();
    sphere.SetIsTrigger(true);
    // The radius goes to the collider, which detects the player, and to the beacon's data below.
    // Both must come from the same value, or the beacon's idea of its size would differ from the
    // area that reacts.
    sphere.SetRadius(radius);
    Beacon& beacon = object.AddComponent<Beacon>();
    beacon.playerLayer = DrivableCars::kPlayerLayer;
    beacon.trigger = sphere;
    beacon.data.type = type;
    beacon.data.radius = radius;
    beacon.data.autoDestroy = false;   // the guidance offers the same beacons again
    beacon.data.sonar = true;
    return Ref<Beacon>(beacon);
}

// Finds the garage by id, not by its index in the table, and moves from its door along the outward
// direction. An id that is not in the table gives the world origin without any error, so the ids
// used in BuildGuidance must exist in kPlaces.
Vector3 BeforeGarage(int id)
{
    for (const Places::Place& place : Places::kPlaces)
        if (place.id == id) return place.door + place.outward * kGarageBeaconOut;
    return Vector3::zero();
}

// --- garages ---------------------------------------------------------------------------------------------------

struct GarageLooks {
    std::shared_ptr<Material> walls, plinth, trim, roof, frame, door, slat, sign, signText, lamp, floor, bench,
        rack, tyre, lift, halo;
};

// The materials are made on the first call and live until the program ends. Every garage uses the
// same objects, so changing one of them at run time changes all garages at once.
const GarageLooks& Looks()
{
    // The values fill the members of GarageLooks by position, from walls to halo. A material added
    // or moved in the struct must be added or moved here at the same place, or the parts would
    // silently swap looks.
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

// One drawn part of a garage: boxes gathered by material into the submeshes of a single mesh, so that a garage
// costs the renderer a handful of meshes.
class Parts {
public:
    void Box(const std::shared_ptr<Material>& material, const Vector3& centre, const Vector3& size,
             const Quaternion& rotation = Quaternion::identity())
    {
        // The submesh is chosen before the box is added, because the box goes into whichever
        // submesh is current.
        shape.SetSubMesh(SubMesh(material));
        shape.AddBeveledBox(centre, size, 0.03f, rotation);
    }
    // Makes one child object at the parent's origin, so the boxes keep the coordinates they were
    // given in the parent's space. The material list is passed in the order in which SubMesh
    // numbered it, which is what pairs each submesh with its material.
    MeshRenderer& Draw(Engine& engine, const std::string& name, Transform& parent) const
    {
        GameObject& object = engine.CreateGameObject(name, parent);
        object.AddComponent<MeshFilter>().SetSharedMesh(shape.Build(name));
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterials(materials);
        return renderer;
    }

private:
    // Returns the index of the material, adding it when it is new. Materials are compared by
    // pointer, so two separate materials of equal colour would still cost two submeshes. For
    // example, walls, frame, walls gives 0, 1, 0.
    int SubMesh(const std::shared_ptr<Material>& material)
    {
        const auto found = std::find(materials.begin(), materials.end(), material);
        if (found != materials.end()) return static_cast<int>(found - materials.begin());
        materials.push_back(material);
        return static_cast<int>(materials.size()) - 1;
    }

    MeshBuilder shape;
    std::vector<std::shared_ptr<Material>> materials;
};

// A solid piece of the shell: a box collider that keeps cars and the chase camera out (the look is drawn apart).
void Wall(Engine& engine, Transform& root, Parts& parts, const std::shared_ptr<Material>& material,
          const Vector3& centre, const Vector3& size)
{
    // The box is drawn as part of the shared mesh, while the collider needs an object of its own
    // on the obstacle layer. Both use the same centre and size, so what is seen and what blocks
    // stay together.
    parts.Box(material, centre, size);
    GameObject& object = engine.CreateGameObject("GarageWall", root);
    object.SetLayer(SectorKit::kObstacleLayer);
    object.transform().SetLocalPosition(centre);
    object.AddComponent<BoxCollider>().SetSize(size);
}

// The shell: walls with the doorway in the front (local +z, the road side), plinth, cornice, roof, a sign board
// over the door, windows and the lamp housings.
void BuildShell(Engine& engine, Transform& root)
{
    const GarageLooks& look = Looks();
    const float h = Places::kHeight;
    const float d = Places::kDepth;
    Parts parts;
    Wall(engine, root, parts, look.walls, {0.0f, h * 0.5f, -d + kWall * 0.5f}, {Places::kWidth, h, kWall});
    for (const float side : {-1.0f, 1.0f}) {
        // Width of the wall left on each side of the doorway. Centred half a pier beyond the
        // door's edge, it runs exactly from that edge to the building's outer side.
        const float pier = kHalfWidth - kHalfDoor;
        Wall(engine, root, parts, look.walls, {side * (kHalfWidth - kWall * 0.5f), h * 0.5f, -d * 0.5f}, {kWall, h, d});
        Wall(engine, root, parts, look.walls, {side * (kHalfDoor + pier * 0.5f), h * 0.5f, -kWall * 0.5f}, {pier, h, kWall});
        parts.Box(look.frame, {side * (kHalfDoor + 0.15f), Places::kDoorHeight * 0.5f, 0.06f}, {0.3f, Places::kDoorHeight, 0.12f});
        parts.Box(look.sign, {side * (kHalfDoor + 2.0f), 2.6f, 0.02f}, {2.2f, 1.3f, 0.05f});
    }
    // The lintel fills the front from the top of the doorway up to the roof. Its centre is the
    // mean of the two heights and its height is their difference.
    Wall(engine, root, parts, look.walls, {0.0f, (h + Places::kDoorHeight) * 0.5f, -kWall * 0.5f},
         {Places::kDoorWidth, h - Places::kDoorHeight, kWall});
    Wall(engine, root, parts, look.roof, {0.0f, h + 0.15f, -d * 0.5f}, {Places::kWidth + 0.6f, 0.3f, d + 0.6f});
    parts.Box(look.frame, {0.0f, Places::kDoorHeight + 0.12f, 0.06f}, {Places::kDoorWidth + 0.6f, 0.24f, 0.12f});
    parts.Box(look.plinth, {0.0f, 0.3f, -d * 0.5f}, {Places::kWidth + 0.1f, 0.6f, d + 0.1f});
    // The cornice is 0.2 larger than the shell in width and depth, so it stands 0.1 out from each
    // wall. Faces in the same plane would flicker against each other.
    parts.Box(look.trim, {0.0f, h - 0.3f, -d * 0.5f}, {Places::kWidth + 0.2f, 0.6f, d + 0.2f});
    parts.Box(look.door, {-3.0f, h + 0.8f, -d * 0.6f}, {2.0f, 1.0f, 1.6f});
    parts.Box(look.sign, {0.0f, h + 0.9f, 0.1f}, {7.0f, 1.4f, 0.2f});
    // The five blocks stand at x = -2.4, -1.2, 0, 1.2 and 2.4, centred on the 7 m board. The
    // board's face is at z = 0.2 and the blocks reach from 0.20 to 0.24, so they sit on it.
    for (int letter = 0; letter < 5; ++letter)
        parts.Box(look.signText, {-2.4f + 1.2f * static_cast<float>(letter), h + 0.9f, 0.22f}, {0.7f, 0.8f, 0.04f});
    for (const float x : {-4.5f, 0.0f, 4.5f}) parts.Box(look.lamp, {x, Places::kDoorHeight + 0.75f, 0.35f}, {0.7f, 0.25f, 0.5f});
    parts.Draw(engine, "GarageShell", root);
}

// Warm lamps over the doorway and at the corners light the front and the apron all day and night.
void BuildLamps(Engine& engine, Transform& root)
{
    for (const float x : {-4.5f, 0.0f, 4.5f}) {
        GameObject& glow = engine.CreateGameObject("LampLight", root);
        // The same x positions as the lamp housings in BuildShell, so the two lists must change
        // together. The light hangs below the housing and in front of it: the housing's front is
        // at z = 0.6 and the light is at 0.95.
        glow.transform().SetLocalPosition({x, Places::kDoorHeight + 0.35f, 0.95f});
        Light& light = glow.AddComponent<Light>();
        light.SetType(LightType::Point);
        light.SetColor({1.0f, 0.85f, 0.6f, 1.0f});
        // The middle lamp is the stronger one and reaches further. The exact comparison with zero
        // holds because x comes straight from the literals in the list.
        light.SetIntensity(x == 0.0f ? 1.6f : 1.0f);
        light.SetRange(x == 0.0f ? 14.0f : 8.0f);
    }
}

// The workshop inside, drawn only while the door is open: floor, a lit back wall, a lift, a bench, a tool rack
// and a stack of tyres.
std::vector<Ref<MeshRenderer>> BuildInterior(Engine& engine, Transform& root)
{
    const GarageLooks& look = Looks();
    const float d = Places::kDepth;
    // All of these pieces are only drawn. None has a collider, so nothing in the workshop stops a
    // car.
    Parts parts;
    parts.Box(look.floor, {0.0f, 0.02f, -d * 0.5f}, {Places::kWidth - 2 * kWall, 0.04f, d - kWall});
    parts.Box(look.lamp, {0.0f, Places::kHeight - 0.6f, -d + kWall + 0.05f}, {9.0f, 0.2f, 0.1f});
    parts.Box(look.trim, {0.0f, 2.0f, -d + kWall + 0.03f}, {11.0f, 3.0f, 0.05f});
    for (const float x : {-1.6f, 1.6f}) {
        parts.Box(look.lift, {x, 1.4f, -d * 0.55f}, {0.35f, 2.8f, 0.35f});
        parts.Box(look.lift, {x, 0.5f, -d * 0.55f}, {0.2f, 0.15f, 2.6f});
    }
    parts.Box(look.bench, {-4.8f, 0.5f, -d + 1.2f}, {2.6f, 1.0f, 1.0f});
    parts.Box(look.rack, {4.8f, 1.6f, -d + 0.6f}, {2.4f, 2.2f, 0.4f});
    for (int tyre = 0; tyre < 4; ++tyre)
        parts.Box(look.tyre, {5.4f, 0.15f + 0.3f * static_cast<float>(tyre), -3.0f}, {0.7f, 0.26f, 0.7f});
    // One mesh holds the whole workshop, so the door has a single renderer to switch. The list
    // form is what the door component takes.
    return {Ref<MeshRenderer>(parts.Draw(engine, "Interior", root))};
}

// The roll-up door in the doorway: a drawn panel of slats (no collider, the entrance is behind it).
void BuildDoorPanel(Engine& engine, Transform& root)
{
    Parts parts;
    constexpr int kSlats = 9;
    // Slat i is centred at (i + 0.5) slat heights, so the nine fill the doorway from the ground to
    // the lintel. Drawing each at 96% of its height leaves the thin gaps between them.
    const float slat = Places::kDoorHeight / kSlats;
    for (int i = 0; i < kSlats; ++i)
        parts.Box(Looks().door, {0.0f, slat * (static_cast<float>(i) + 0.5f), -0.05f}, {Places::kDoorWidth, slat * 0.96f, 0.08f});
    // The object's name is the path that the clips in DoorAnimation look for, so renaming it here
    // alone would leave the door still. The slat heights are in the mesh and the object stays at
    // local y = 0, which is the clips' shut position.
    parts.Draw(engine, "DoorPanel", root);
}

// Shown while the guidance points at this garage: a glowing frame round the doorway and a marker over it.
GameObject& BuildHighlight(Engine& engine, Transform& root)
{
    const auto& halo = Looks().halo;
    Parts parts;
    for (const float side : {-1.0f, 1.0f})
        parts.Box(halo, {side * (kHalfDoor + 0.45f), Places::kDoorHeight * 0.5f + 0.1f, 0.2f}, {0.18f, Places::kDoorHeight + 0.6f, 0.1f});
    parts.Box(halo, {0.0f, Places::kDoorHeight + 0.45f, 0.2f}, {Places::kDoorWidth + 1.1f, 0.18f, 0.1f});
    // A cube turned on its corner. The sign board ends at 1.6 above the wall height, and the cube,
    // at most 1.04 from centre to corner, stays above 1.76.
    parts.Box(halo, {0.0f, Places::kHeight + 2.8f, 0.3f}, {1.2f, 1.2f, 1.2f}, Quaternion::Euler(45.0f, 0.0f, 45.0f));
    GameObject& object = parts.Draw(engine, "Highlight", root).gameObject();
    // Starts hidden. BuildEntrance hands the object to the entrance component, which holds the
    // reference to it.
    object.SetActive(false);
    return object;
}

void BuildEntrance(Engine& engine, Transform& root, const Places::Place& place, GameObject& highlight)
{
    GameObject& object = engine.CreateGameObject("GarageEntrance_" + std::string(place.name), root);
    // The trigger reaches from 1.0 to 3.4 m behind the doorway, so a car has to drive in through
    // the door to touch it; passing by on the road does not.
    object.transform().SetLocalPosition({0.0f, 1.5f, -2.2f});
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({Places::kDoorWidth - 1.0f, 3.0f, 2.4f});
    // Made without a parent, because the return pose in the table is in world space. Only the
    // height is taken from the root, so the root must already stand at its final position.
    GameObject& back = engine.CreateGameObject("ReturnSpawnPoint_" + std::string(place.name));
    back.transform().SetPositionAndRotation(place.returnPosition + Vector3(0.0f, root.position().y, 0.0f),
                                            Quaternion::LookRotation(place.returnForward, Vector3::up()));
    auto& entrance = object.AddComponent<ZAV_ExteriorPaintGarage_SceneTrigger>();
    // The table's id is cast directly, so its numbers must match the values of Garage_ID.
    entrance.id = static_cast<ZAV_ExteriorPaintGarage_SceneTrigger::Garage_ID>(place.id);
    entrance.returnSpawnPoint = back;
    entrance.highlight = highlight;
}

// The roll-up door's animation: shut at first, rolling up into the lintel while "Open" is set and down again
// when it is cleared; its open state tells the door to show the interior.
std::shared_ptr<AnimatorController> DoorAnimation()
{
    static const std::shared_ptr<AnimatorController> controller = [] {
        // The raised panel's lower edge stops 0.3 below the lintel, so a strip of the door remains
        // visible at the top of the opening.
        constexpr float kUp = Places::kDoorHeight - 0.3f;
        const auto slide = [](const char* name, float from, float to, float seconds) {
            auto clip = std::make_shared<AnimationClip>();
            clip->name = name;
            TransformCurveBinding panel;
            panel.path = "DoorPanel";
            // Only the height is animated. Times run from 0 to the given number of seconds, so
            // opening takes 1.2 s and closing 1.0 s.
            panel.curve.y = AnimationCurve::EaseInOut(0.0f, from, seconds, to);
            clip->transformCurves.push_back(std::move(panel));
            return clip;
        };
        auto made = std::make_shared<AnimatorController>();
        made->parameters = {{DoorTrigger::kOpenParameter, AnimatorParameterType::Bool, false}};
        // "Shut" holds the panel at 0 and is separate from "Closed", whose clip begins with the
        // door up. Starting in "Closed" would show every door rolling down when the sector
        // appears.
        made->states = {{"Shut", slide("DoorShut", 0.0f, 0.0f, 0.1f), 1.0f, false, {}},
                        {"Open", slide("DoorOpening", 0.0f, kUp, 1.2f), 1.0f, false, {std::make_shared<DoorTrigger>()}},
                        {"Closed", slide("DoorClosing", kUp, 0.0f, 1.0f), 1.0f, false, {}}};
        // The first transition names no source state, so the door can open from "Shut" as well as
        // from "Closed". The second leaves only "Open".
        made->transitions = {{"", "Open", {{DoorTrigger::kOpenParameter, true}}, false, 1.0f},
                             {"Open", "Closed", {{DoorTrigger::kOpenParameter, false}}, false, 1.0f}};
        made->defaultState = "Shut";
        return made;
    }();
    return controller;
}

void BuildDoor(Engine& engine, Transform& root, std::vector<Ref<MeshRenderer>> interior)
{
    // The animator sits on the garage's root because the clip's path "DoorPanel" names a direct
    // child of it.
    Animator& animation = root.gameObject().AddComponent<Animator>();
    animation.controller = DoorAnimation();
    GameObject& object = engine.CreateGameObject("GarageDoor", root);
    object.transform().SetLocalPosition({0.0f, 2.0f, 4.0f});
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    // The trigger covers the ground from the doorway to 8 m out, and 2 m more than the door on
    // each side. An arriving car therefore reaches it before the entrance trigger, which begins 1
    // m inside.
    box.SetSize({Places::kDoorWidth + 4.0f, 4.0f, 8.0f});
    auto& door = object.AddComponent<ZAV_ExteriorPaintPGarage_Door>();
    door.interiorRenderers = std::move(interior);
    door.garageDoorAnimation = animation;
}

// Garages in the city stand on the raised pavement, so they are lifted by the kerb's height. The
// other sectors have their ground at 0.
float GroundHeight(Scenes sector) { return sector == Scenes::LA_02_SceneCITY ? CityPlan::kKerbHeight : 0.0f; }

void BuildGarageBuilding(Engine& engine, const Places::Place& place)
{
    GameObject& garage = engine.CreateGameObject("Garage_" + std::string(place.name));
    // Turning the root to face outward makes local +z the road side, which all the builders below
    // rely on.
    garage.transform().SetPositionAndRotation(place.door + Vector3(0.0f, GroundHeight(place.sector), 0.0f),
                                              Quaternion::LookRotation(place.outward, Vector3::up()));
    Transform& root = garage.transform();
    BuildShell(engine, root);
    BuildLamps(engine, root);
    BuildDoorPanel(engine, root);
    GameObject& highlight = BuildHighlight(engine, root);
    BuildEntrance(engine, root, place, highlight);
    BuildDoor(engine, root, BuildInterior(engine, root));
}

// The button sits two steps of 70 below -200, at y = -340. Its handler keeps a reference to the
// component, which lives on the same root as the button.
void BuildSkipBeaconsButton(GameObject& root)
{
    UiTheme::DeveloperPage(root);
    auto& skip = root.AddComponent<ZUNO::FTUE::SkipBeaconsCheto>();
    DeveloperToolButton(root, ZoneGuidanceContent::kSkipBeaconsButtonTemplate, "Skip beacons", {0.0f, 1.0f},
                        {130.0f, -200.0f - 70.0f * 2.0f})
        .onClick.Add(root, 1, [&skip] { skip.SkipBeacons(); });
}
}  // namespace

namespace ZoneGuidanceContent {

void Register(Engine& engine)
{
    // In other builds the template name is never registered here, so code that creates the button
    // must make the same check.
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
    // The two beacons stand 10 m to either side of the border point. With a radius of 20 their
    // spheres overlap, and the border point lies inside both.
    const Vector3 across = WorldLayout::kAirportOffroadBorder;
    guidance.bOffroadToAirport = PlaceBeacon(engine, "bOffroadToAirport", across - Vector3(0.0f, 0.0f, 10.0f),
                                             BeaconType::airport, kZoneBeaconRadius);
    guidance.bAirportToOffroad = PlaceBeacon(engine, "bAirportToOffroad", across + Vector3(0.0f, 0.0f, 10.0f),
                                             BeaconType::offroad, kZoneBeaconRadius);
    const auto garageBeacon = [&engine](const char* name, int id) {
        return PlaceBeacon(engine, name, BeforeGarage(id), BeaconType::Exploration, kGarageBeaconRadius);
    };
    guidance.bGarageCity1 = garageBeacon("bGarageCity1", 1);
    guidance.bGarageCity2 = garageBeacon("bGarageCity2", 2);
    guidance.bGarageOffroad = garageBeacon("bGarageOffroad", 5);
    guidance.bGarageAirport = garageBeacon("bGarageAirport", 3);
}

void BuildGarages(Engine& engine, Scenes sector)
{
    // Creates new buildings on each call, so it should run once per sector scene. A sector with no
    // entry in the table gets none.
    for (const Places::Place& place : Places::kPlaces)
        if (place.sector == sector) BuildGarageBuilding(engine, place);
}

}  // namespace ZoneGuidanceContent
