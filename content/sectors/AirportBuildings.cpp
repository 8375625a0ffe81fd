/*
 * Builds the airport's terminal, car park, perimeter fence and apron floodlights as a few merged
 * meshes, and ties their glass and lamps to the night look. Each builder paints boxes into a
 * CityMeshBuilder in world coordinates and hangs the mesh on an object left at the origin, so the
 * collider centres are world positions too. Build makes three shared materials first: a plain one
 * for the painted meshes, and separate ones for glass and lamp heads, because NightLook changes
 * those two. The floodlights' parent object is returned so that it can be switched as a whole.
 */
#include "content/sectors/AirportBuildings.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/city/CityMeshBuilder.h"
#include "content/lighting/NightLook.h"
#include "content/sectors/SectorKit.h"
#include "content/sectors/WorldLayout.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/light.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/physics_collider.h"
#include "platform/rendering.h"
#include "platform/shader.h"

namespace {
using namespace AirportBuildings;

const Color kTerminalConcrete{0.78f, 0.77f, 0.74f, 1.0f};
const Color kTerminalRoofWhite{0.9f, 0.9f, 0.88f, 1.0f};
const Color kTerminalFrame{0.35f, 0.37f, 0.4f, 1.0f};
const Color kTerminalGlassByDay{0.28f, 0.42f, 0.52f, 1.0f};
const Color kTerminalLitGlass{0.9f, 0.72f, 0.42f, 1.0f};
const Color kAirportFloodByDay{0.7f, 0.7f, 0.68f, 1.0f};
const Color kAirportFloodAtNight{1.0f, 0.95f, 0.8f, 1.0f};
constexpr float kPerimeterFenceHeight = 2.4f;
constexpr float kFloodlightMastHeight = 20.0f;

std::shared_ptr<Material> AirportBuildingsSurface(const char* shader, const char* name, float glossiness)
{
    auto material = std::make_shared<Material>(ShaderLibrary().Find(shader));
    material->SetName(name);
    // White leaves the colours painted into the mesh as they are, which lets many differently
    // coloured parts share one material; the glass and lamp materials get their own colour
    // afterwards in Build.
    material->SetColor(Color::white());
    material->SetFloat("_Glossiness", glossiness);
    return material;
}

GameObject& AirportBuildingsDrawn(Engine& engine, const std::string& name, const CityMeshBuilder& mesh,
                                  const std::shared_ptr<Material>& material)
{
    GameObject& object = engine.CreateGameObject(name);
    object.AddComponent<MeshFilter>().SetSharedMesh(mesh.Build(name));
    object.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    return object;
}

void AirportBuildingsSolid(GameObject& object, const Vector3& centre, const Vector3& size)
{
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.SetCenter(centre);
    box.SetSize(size);
}

// A long, low hall: a concrete ground floor, a glazed upper floor under a wide white roof, mullions across the
// glass, a sign on the roof, and two jet bridges reaching out towards the taxiway.
void BuildAirportTerminal(Engine& engine, const std::shared_ptr<Material>& plain, const std::shared_ptr<Material>& glass)
{
    // With the footprint constants the middle is (1075, -78), the length 130 m and the depth 36 m.
    const float midX = 0.5f * (kTerminalMinX + kTerminalMaxX), midZ = 0.5f * (kTerminalMinZ + kTerminalMaxZ);
    const float length = kTerminalMaxX - kTerminalMinX, depth = kTerminalMaxZ - kTerminalMinZ;
    CityMeshBuilder mesh;
    mesh.Paint(kTerminalConcrete);
    // The storeys stack without gaps: concrete from 0 to 5 m, glass from 5 to 11 m, roof from 11.0
    // to 11.8 m. Changing one height means moving the parts above it.
    mesh.Box({midX, 2.5f, midZ}, {length, 5.0f, depth});
    mesh.Paint(kTerminalRoofWhite);
    mesh.Box({midX, 11.4f, midZ}, {length + 6.0f, 0.8f, depth + 8.0f}, 0.2f);
    mesh.Paint(kTerminalFrame);
    // One mullion every 5 m from 1010 to 1140, both ends included, makes 27 on each long side; the
    // extra 0.1 keeps rounding from dropping the last one.
    for (float x = kTerminalMinX; x <= kTerminalMaxX + 0.1f; x += 5.0f) {
        for (const float z : {kTerminalMinZ - 0.12f, kTerminalMaxZ + 0.12f}) mesh.Box({x, 8.0f, z}, {0.25f, 6.0f, 0.2f});
    }
    mesh.Box({midX, 5.1f, midZ}, {length + 0.4f, 0.3f, depth + 0.4f});
    mesh.Paint(Color(0.12f, 0.3f, 0.62f, 1.0f));
    // The sign is 2.8 m high and centred at 13.2 m, so it stands on the roof's top at 11.8 m. The
    // white strip below sits 0.3 m further out and shows 0.15 m in front of the sign's face.
    mesh.Box({midX, 13.2f, kTerminalMaxZ - 2.0f}, {34.0f, 2.8f, 0.5f});
    mesh.Paint(kTerminalRoofWhite);
    mesh.Box({midX, 13.2f, kTerminalMaxZ - 1.7f}, {30.0f, 0.6f, 0.2f});
    mesh.Paint(Color(0.62f, 0.62f, 0.6f, 1.0f));
    // Each bridge starts at the terminal's wall and runs 22 m towards -z, from -96 to -118. Its
    // underside is at 6 m, which is where the post's top ends.
    for (const float x : {midX - 35.0f, midX + 35.0f}) {
        mesh.Box({x, 7.5f, kTerminalMinZ - 11.0f}, {3.2f, 3.0f, 22.0f}, 0.1f);
        mesh.Box({x, 3.0f, kTerminalMinZ - 19.0f}, {0.8f, 6.0f, 0.8f});
    }
    GameObject& terminal = AirportBuildingsDrawn(engine, "Terminal", mesh, plain);
    terminal.SetLayer(SectorKit::kObstacleLayer);
    AirportBuildingsSolid(terminal, {midX, 6.0f, midZ}, {length, 12.0f, depth});
    // Only the posts of the jet bridges are solid, so a car can pass beneath them; their places
    // and sizes repeat the drawn posts above and must change with them.
    for (const float x : {midX - 35.0f, midX + 35.0f}) AirportBuildingsSolid(terminal, {x, 3.0f, kTerminalMinZ - 19.0f}, {0.8f, 6.0f, 0.8f});

    CityMeshBuilder panes;
    panes.Paint(Color::white());
    // The panes are inset 0.1 m from the footprint on every side, which leaves the mullions
    // standing proud of the glass. They form a mesh of their own because the glass needs its own
    // material.
    panes.Box({midX, 8.0f, midZ}, {length - 0.2f, 6.0f, depth - 0.2f});
    AirportBuildingsDrawn(engine, "TerminalGlass", panes, glass);
}

// Bays marked in white on an asphalt lot between the avenue and the terminal.
void BuildTerminalCarPark(Engine& engine, const std::shared_ptr<Material>& plain)
{
    const float z0 = -52.0f, z1 = -14.0f;
    CityMeshBuilder mesh;
    mesh.Paint(Color(0.22f, 0.22f, 0.24f, 1.0f));
    mesh.Flat(kTerminalMinX + 5.0f, kTerminalMaxX - 5.0f, z0, z1, 0.012f);
    mesh.Paint(Color(0.9f, 0.9f, 0.88f, 1.0f));
    for (float x = kTerminalMinX + 8.0f; x <= kTerminalMaxX - 8.0f; x += 2.8f) {
        mesh.Flat(x - 0.06f, x + 0.06f, z0 + 2.0f, z0 + 7.0f, 0.02f);
        mesh.Flat(x - 0.06f, x + 0.06f, z1 - 7.0f, z1 - 2.0f, 0.02f);
    }
    AirportBuildingsDrawn(engine, "TerminalCarPark", mesh, plain);
}

// Posts with a mesh panel and a top wire along one straight side, with one thin wall as its collider.
void PerimeterFenceSide(CityMeshBuilder& mesh, GameObject& solid, const Vector3& from, const Vector3& to)
{
    const Vector3 span = to - from;
    const float length = span.magnitude();
    const Vector3 along = span / length;
    // The boxes are not rotated, so a side has to run along x or along z; a slanting side would
    // get its posts in line but its wires, panel and collider askew. The two ends must also
    // differ, since the direction is divided by the length.
    const bool alongX = std::abs(along.x) > 0.5f;
    mesh.Paint(Color(0.5f, 0.52f, 0.5f, 1.0f));
    // Posts are counted from the first end, so the far end gets one only when the length is a
    // multiple of 4 m: a 10 m side has posts at 0, 4 and 8.
    for (float t = 0.0f; t <= length; t += 4.0f) mesh.Box(from + along * t + Vector3(0.0f, kPerimeterFenceHeight * 0.5f, 0.0f), {0.1f, kPerimeterFenceHeight, 0.1f});
    const Vector3 middle = (from + to) * 0.5f;
    const Vector3 wire = alongX ? Vector3(length, 0.05f, 0.05f) : Vector3(0.05f, 0.05f, length);
    for (const float y : {0.3f, kPerimeterFenceHeight - 0.05f}) mesh.Box(middle + Vector3(0.0f, y, 0.0f), wire);
    mesh.Paint(Color(0.42f, 0.5f, 0.44f, 1.0f));
    const Vector3 panel = alongX ? Vector3(length, kPerimeterFenceHeight - 0.4f, 0.02f) : Vector3(0.02f, kPerimeterFenceHeight - 0.4f, length);
    // The panel is 2 m high and hangs from 0.2 to 2.2 m, just below the top wire at 2.35 m.
    mesh.Box(middle + Vector3(0.0f, 0.2f + panel.y * 0.5f, 0.0f), panel);
    AirportBuildingsSolid(solid, middle + Vector3(0.0f, kPerimeterFenceHeight * 0.5f, 0.0f),
                          alongX ? Vector3(length, kPerimeterFenceHeight, 0.2f) : Vector3(0.2f, kPerimeterFenceHeight, length));
}

void BuildPerimeterFence(Engine& engine, const std::shared_ptr<Material>& plain)
{
    const WorldLayout::Area& field = WorldLayout::kAirport;
    const Vector3 southWest{field.minX + kFenceInset, 0.0f, field.minZ + kFenceInset};
    const Vector3 southEast{field.maxX - kFenceInset, 0.0f, field.minZ + kFenceInset};
    const Vector3 northEast{field.maxX - kFenceInset, 0.0f, field.maxZ - kFenceInset};
    CityMeshBuilder mesh;
    // The object is made before the mesh is finished because each side adds its collider to it
    // while drawing; both sides end up in one mesh.
    GameObject& fence = engine.CreateGameObject("PerimeterFence");
    fence.SetLayer(SectorKit::kObstacleLayer);
    PerimeterFenceSide(mesh, fence, southWest, southEast);
    PerimeterFenceSide(mesh, fence, southEast, northEast);
    fence.AddComponent<MeshFilter>().SetSharedMesh(mesh.Build("PerimeterFence"));
    fence.AddComponent<MeshRenderer>().SetSharedMaterial(plain);
}

// Masts round the apron with a bank of floodlights on top; they light the apron round them at night.
GameObject& BuildApronFloodlights(Engine& engine, const std::shared_ptr<Material>& plain, const std::shared_ptr<Material>& glow)
{
    const Vector3 masts[] = {{1240.0f, 0.0f, -40.0f}, {1240.0f, 0.0f, 45.0f}, {1560.0f, 0.0f, -140.0f}, {1565.0f, 0.0f, 55.0f}};
    CityMeshBuilder poles;
    CityMeshBuilder heads;
    GameObject& solid = engine.CreateGameObject("FloodlightMasts");
    solid.SetLayer(SectorKit::kObstacleLayer);
    GameObject& lights = engine.CreateGameObject("FloodlightLights");
    poles.Paint(Color(0.55f, 0.56f, 0.58f, 1.0f));
    heads.Paint(Color::white());
    int index = 0;
    for (const Vector3& foot : masts) {
        // The parts stack on the 20 m mast: the crossbar from 20.05 to 20.35 m, the lamp bank from
        // 20.4 to 21.4 m. The bank goes into the second mesh, as only it wears the glow material.
        poles.Box(foot + Vector3(0.0f, kFloodlightMastHeight * 0.5f, 0.0f), {0.5f, kFloodlightMastHeight, 0.5f});
        poles.Box(foot + Vector3(0.0f, kFloodlightMastHeight + 0.2f, 0.0f), {3.6f, 0.3f, 0.6f});
        heads.Box(foot + Vector3(0.0f, kFloodlightMastHeight + 0.9f, 0.0f), {3.4f, 1.0f, 0.5f});
        AirportBuildingsSolid(solid, foot + Vector3(0.0f, kFloodlightMastHeight * 0.5f, 0.0f), {0.5f, kFloodlightMastHeight, 0.5f});
        GameObject& lamp = engine.CreateGameObject("FloodlightLight " + std::to_string(index++), lights.transform());
        lamp.transform().SetPosition(foot + Vector3(0.0f, kFloodlightMastHeight - 2.0f, 0.0f));
        Light& light = lamp.AddComponent<Light>();
        light.SetType(LightType::Point);
        light.SetColor(kAirportFloodAtNight);
        light.SetIntensity(2.0f);
        // The lamp hangs at 18 m, so a range of 45 m reaches about 41 m out along the ground from
        // the mast's foot.
        light.SetRange(45.0f);
    }
    GameObject& drawnPoles = engine.CreateGameObject("FloodlightPoles");
    drawnPoles.AddComponent<MeshFilter>().SetSharedMesh(poles.Build("FloodlightPoles"));
    drawnPoles.AddComponent<MeshRenderer>().SetSharedMaterial(plain);
    GameObject& drawnHeads = engine.CreateGameObject("FloodlightHeads");
    drawnHeads.AddComponent<MeshFilter>().SetSharedMesh(heads.Build("FloodlightHeads"));
    drawnHeads.AddComponent<MeshRenderer>().SetSharedMaterial(glow);
    return lights;
}
}  // namespace

void AirportBuildings::Build(Engine& engine)
{
    const auto plain = AirportBuildingsSurface("Standard", "AirportBuildings", 0.1f);
    const auto glass = AirportBuildingsSurface("Standard", "TerminalGlass", 0.8f);
    glass->SetColor(kTerminalGlassByDay);
    const auto glow = AirportBuildingsSurface("Unlit/Color", "FloodlightGlow", 0.0f);
    glow->SetColor(kAirportFloodByDay);
    BuildAirportTerminal(engine, plain, glass);
    BuildTerminalCarPark(engine, plain);
    BuildPerimeterFence(engine, plain);
    GameObject& lights = BuildApronFloodlights(engine, plain, glow);
    NightLook& night = engine.CreateGameObject("AirportNightLook").AddComponent<NightLook>();
    // The lamp heads change their own colour between day and night. The glass keeps its blue-grey
    // colour and takes a second entry that rises from black, meaning no added light by day.
    night.glows.push_back({glow, kAirportFloodByDay, kAirportFloodAtNight, "_Color"});
    night.glows.push_back({glass, Color::black(), kTerminalLitGlass});
    night.nightOnly.emplace_back(lights);
    // The lights start off to agree with the daytime colours set above; from then on NightLook
    // holds them in its night-only list.
    lights.SetActive(false);
}
