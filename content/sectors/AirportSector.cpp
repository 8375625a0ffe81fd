/*
 * Assembles the airport sector: ground and tarmac, markings, hangars and tower, edge lights,
 * parked aircraft, planes flying laps, the loop, and the crashable props. Each builder places its
 * objects straight into the engine at fixed world positions, so the parts agree only through
 * shared constants and matching numbers, such as the taxi line and the planes' taxi points both at
 * z = -160. The planes are the moving part: every one gets a body, sounds and a list of path
 * points from Lap, and is then listed with the planes controller. Build registers the prop
 * templates before any spawner is placed and leaves cross-fading, sky, lightmaps and garages to
 * the end.
 */
#include "content/sectors/AirportSector.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/drive/ZoneGuidanceContent.h"
#include "content/lighting/SectorLightmaps.h"
#include "content/props/PropLibrary.h"
#include "content/sectors/AirportBuildings.h"
#include "content/props/PropPlacement.h"
#include "content/sectors/LodScenery.h"
#include "content/sectors/SectorKit.h"
#include "frame/audio/ManagerAudio.h"
#include "frame/audio/ZAVAudioProxy.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/mesh_builder.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/resources.h"
#include "world/planes/ZAV_PlanePathPoint.h"
#include "world/planes/ZAV_PlanePhysics.h"
#include "world/planes/ZAV_PlanesController.h"
#include "world/planes/ZAV_PlanesSFX.h"
#include "world/props/AirportTrigger.h"
#include "world/props/AirportTriggerSender.h"
#include "world/props/PrePoolObjects.h"

namespace {
using namespace AirportSector;
using SectorKit::Drawn;
using SectorKit::Flat;
using SectorKit::Solid;
using SectorKit::Surface;

constexpr float kPi = 3.14159265f;
// Markings lie 1 cm above the tarmac, and roads 5 mm above it, so that overlapping flat surfaces
// never share a height and flicker.
constexpr float kMarkTop = 0.02f;
constexpr float kTarmacTop = 0.01f;

// A drivable road: drawn just over the grass, on a slab of asphalt the wheels grip as they do in the city.
void Road(Engine& engine, const std::string& name, float x0, float x1, float z0, float z1,
          const std::shared_ptr<Material>& look)
{
    Flat(engine, name, x0, x1, z0, z1, kTarmacTop + 0.005f, look);
    GameObject& slab = engine.CreateGameObject(name + "Ground");
    slab.SetLayer(SectorKit::kGroundLayer);
    // The slab is 1 m thick with its top at kTarmacTop, so its centre is at -0.49. The drawn
    // surface is 5 mm higher, which is too little to see under the wheels.
    slab.transform().SetPosition({(x0 + x1) * 0.5f, kTarmacTop - 0.5f, (z0 + z1) * 0.5f});
    BoxCollider& box = slab.AddComponent<BoxCollider>();
    box.SetSize({x1 - x0, 1.0f, z1 - z0});
    PhysicsWorld* world = PhysicsWorld::Of(engine);
    // Without a physics world the slab gets a material of its own under the same name, so the
    // collider still carries the Asphalt label.
    box.SetSharedMaterial(world ? world->SharedMaterial("Asphalt") : std::make_shared<PhysicMaterial>("Asphalt"));
}

// The wall across the avenue's end, striped red and white on the side the cars come from.
void BuildAvenueEndWall(Engine& engine)
{
    const float z = WorldLayout::kMainAvenueZ;
    // The wall reaches 2 m past the road on each side. Its centre is moved half its thickness
    // along x so that the near face stands exactly at kAvenueEndX.
    const Vector3 size{1.0f, 3.0f, 2.0f * WorldLayout::kRoadHalfWidth + 4.0f};
    const Vector3 centre{kAvenueEndX + size.x * 0.5f, size.y * 0.5f, z};
    Solid(engine, "AvenueEndWall", centre, size, Surface(Color(0.66f, 0.65f, 0.62f, 1.0f), 0.05f),
          SectorKit::kObstacleLayer);
    const auto red = Surface(Color(0.8f, 0.12f, 0.1f, 1.0f), 0.1f);
    const auto white = Surface(Color::white(), 0.1f);
    for (int band = 0; band < 6; ++band) {
        // Each band's centre lies half a band in from its start, so the six together fill the
        // wall's width: the first centre is 1/12 of the width from one edge, the last 1/12 from
        // the other. The bands are 6 cm thick and rest against the near face.
        const float bandZ = z - size.z * 0.5f + size.z * (static_cast<float>(band) + 0.5f) / 6.0f;
        Drawn(engine, "AvenueEndWallBand", {kAvenueEndX - 0.03f, 2.2f, bandZ}, {0.06f, 0.8f, size.z / 6.0f},
              band % 2 == 0 ? red : white);
    }
}

void BuildTarmac(Engine& engine)
{
    const auto asphalt = Surface(Color(0.2f, 0.2f, 0.22f, 1.0f), 0.15f);
    const auto concrete = Surface(Color(0.5f, 0.5f, 0.48f, 1.0f), 0.05f);
    const float road = WorldLayout::kRoadHalfWidth;
    Road(engine, "Avenue", WorldLayout::kAirport.minX, kAvenueEndX, -road, road, asphalt);
    // The apron road runs from the avenue's south edge to z = -150, where the parallel taxiway
    // begins. Only the two roads get an asphalt slab from Road; runway, taxiways and apron are
    // laid with Flat alone.
    Road(engine, "ApronRoad", kApronRoadX - road, kApronRoadX + road, -150.0f, -road, asphalt);
    BuildAvenueEndWall(engine);
    Flat(engine, "Runway", kRunwayStartX, kRunwayEndX, kRunwayZ - kRunwayHalfWidth, kRunwayZ + kRunwayHalfWidth,
         kTarmacTop, asphalt);
    Flat(engine, "TaxiwayWest", 710.0f, 730.0f, kRunwayZ + kRunwayHalfWidth, kApronZ - 40.0f, kTarmacTop, asphalt);
    Flat(engine, "TaxiwayParallel", 710.0f, 1500.0f, -170.0f, -150.0f, kTarmacTop, asphalt);
    Flat(engine, "Apron", 1250.0f, 1550.0f, -150.0f, 60.0f, kTarmacTop, concrete);
}

void BuildRunwayMarkings(Engine& engine)
{
    const auto paint = Surface(Color(0.95f, 0.95f, 0.92f, 1.0f), 0.0f);
    const auto taxiPaint = Surface(Color(0.95f, 0.8f, 0.1f, 1.0f), 0.0f);
    // Dashes of 30 m with gaps of 30 m start 80 m from the runway's start. The test is on the
    // dash's far end, so a dash that would run into the last 80 m is left out whole rather than
    // cut.
    for (float x = kRunwayStartX + 80.0f; x + 30.0f < kRunwayEndX - 80.0f; x += 60.0f) {
        Flat(engine, "RunwayCentreLine", x, x + 30.0f, kRunwayZ - 0.45f, kRunwayZ + 0.45f, kMarkTop, paint);
    }
    // The bars are 30 m long, so an offset of 10 m at the start and 40 m at the end leaves the
    // same 10 m free at both.
    for (const float end : {kRunwayStartX + 10.0f, kRunwayEndX - 40.0f}) {
        for (int bar = 0; bar < 8; ++bar) {
            // The eight bars are 1.8 m wide at a pitch of 5.2 m, so they cover from 3 m to 41.2 m
            // measured from the runway's side; a change of runway width needs a new pitch to stay
            // centred.
            const float z = kRunwayZ - kRunwayHalfWidth + 3.0f + 5.2f * static_cast<float>(bar);
            Flat(engine, "Threshold", end, end + 30.0f, z, z + 1.8f, kMarkTop, paint);
        }
    }
    for (const float side : {-1.0f, 1.0f}) {
        const float z = kRunwayZ + side * (kRunwayHalfWidth - 1.0f);
        Flat(engine, "RunwayEdge", kRunwayStartX, kRunwayEndX, z - 0.4f, z + 0.4f, kMarkTop, paint);
    }
    // The line is centred on z = -160, the middle of the parallel taxiway and the track of the
    // taxi points in Lap.
    Flat(engine, "TaxiLine", 710.0f, 1500.0f, -160.4f, -159.6f, kMarkTop, taxiPaint);
}

using LodScenery::Block;
using LodScenery::Level;

// A collider alone, for buildings drawn as level-of-detail groups.
void AirportCollider(Engine& engine, const std::string& name, const Vector3& centre, const Vector3& size)
{
    // The collider stands apart from the drawn levels, so a change of level never changes what the
    // car can hit.
    GameObject& object = engine.CreateGameObject(name);
    object.SetLayer(SectorKit::kObstacleLayer);
    object.transform().SetPosition(centre);
    object.AddComponent<BoxCollider>().SetSize(size);
}

// A hangar's levels from its foot: walls with their door and roof, then the walls alone; the profiles from
// High up add roof vents to the detailed level.
std::vector<std::vector<Level>> HangarVariants(const Color& wall)
{
    const Vector3 size{60.0f, 18.0f, 45.0f};
    const Color door{0.25f, 0.27f, 0.3f, 1.0f};
    const Color roof{0.4f, 0.42f, 0.45f, 1.0f};
    // Each block list is copied from the simpler one and added to, so the levels share the same
    // walls and nothing shifts when they switch. All positions are measured from the hangar's
    // foot.
    const std::vector<Block> bare = {{{0.0f, size.y * 0.5f, 0.0f}, size, wall}};
    std::vector<Block> full = bare;
    // The door stands 0.15 m out from the wall on the -z side, which faces the apron.
    full.push_back({{0.0f, 7.0f, -size.z * 0.5f - 0.05f}, {48.0f, 14.0f, 0.2f}, door});
    full.push_back({{0.0f, size.y + 1.0f, 0.0f}, {62.0f, 2.0f, 47.0f}, roof});
    std::vector<Block> vented = full;
    // The roof slab spans 18 to 20 m and the vents are 1.2 m high around 20.6 m, so they sit on
    // top of it.
    for (const float x : {-18.0f, 0.0f, 18.0f}) vented.push_back({{x, size.y + 2.6f, 0.0f}, {3.0f, 1.2f, 3.0f}, door});
    // One list per graphics profile, from Low upwards, each running from its most detailed level
    // to the bare walls with falling thresholds. Low has the bare walls only.
    return {
        {{bare, 0.02f}},
        {{full, 0.08f}, {bare, 0.01f}},
        {{vented, 0.1f}, {full, 0.04f}, {bare, 0.005f}},
        {{vented, 0.06f}, {full, 0.02f}, {bare, 0.0f}},
    };
}

// The control tower stays at its most detailed level while the car is on its forecourt.
void BuildTower(Engine& engine)
{
    const Vector3 foot{1180.0f, 0.0f, 60.0f};
    const Color concrete{0.8f, 0.8f, 0.78f, 1.0f};
    const Color glass{0.3f, 0.5f, 0.6f, 1.0f};
    // The tower stacks the same way: shaft to 30 m, glass cab from 30 to 34 m, then a roof slab
    // and a red mast that starts just inside the slab's top at 34.75 m.
    const std::vector<Block> shaft = {{{0.0f, 15.0f, 0.0f}, {8.0f, 30.0f, 8.0f}, concrete}};
    std::vector<Block> cab = shaft;
    cab.push_back({{0.0f, 32.0f, 0.0f}, {12.0f, 4.0f, 12.0f}, glass});
    std::vector<Block> full = cab;
    full.push_back({{0.0f, 34.4f, 0.0f}, {13.0f, 0.8f, 13.0f}, concrete});
    full.push_back({{0.0f, 37.5f, 0.0f}, {0.3f, 5.5f, 0.3f}, Color(0.7f, 0.1f, 0.1f, 1.0f)});
    const std::vector<Level> levels = {{full, 0.25f}, {cab, 0.06f}, {shaft, 0.005f}};
    LODGroup& tower = LodScenery::Building(engine, "Tower", foot, levels, true);
    // Only the shaft is solid; the cab begins 30 m up, and its overhang has no collider.
    AirportCollider(engine, "TowerCollider", foot + Vector3(0.0f, 15.0f, 0.0f), {8.0f, 30.0f, 8.0f});
    LodScenery::ForceLodVolume(engine, tower, {1190.0f, 5.0f, -40.0f}, {120.0f, 12.0f, 240.0f});
}

void BuildHangars(Engine& engine)
{
    const Color walls[] = {{0.62f, 0.64f, 0.68f, 1.0f}, {0.55f, 0.6f, 0.66f, 1.0f}, {0.66f, 0.62f, 0.58f, 1.0f}};
    for (int i = 0; i < 3; ++i) {
        // The hangars are 60 m wide and 90 m apart, at x = 1280, 1370 and 1460, which leaves 30 m
        // between neighbours.
        const float x = 1280.0f + 90.0f * static_cast<float>(i);
        const std::string name = "Hangar " + std::to_string(i);
        LodScenery::ProfileVariants(engine, name, {x, 0.0f, 120.0f}, HangarVariants(walls[i]));
        // The size repeats the one in HangarVariants, and the centre is half the height up; both
        // have to follow if the walls change.
        AirportCollider(engine, name + " AirportCollider", {x, 9.0f, 120.0f}, {60.0f, 18.0f, 45.0f});
    }
    BuildTower(engine);
}

// Runway and taxiway edge lights, each set one group the graphics profile switches: none on Low, the
// runway's from Medium, both from High.
void BuildEdgeLights(Engine& engine)
{
    // All lights of one set go into a single mesh on a single object, so the profile can switch
    // the whole set at once.
    MeshBuilder runway;
    for (float x = kRunwayStartX; x <= kRunwayEndX; x += 30.0f) {
        for (const float side : {-1.0f, 1.0f}) {
            runway.AddBeveledBox({x, 0.2f, kRunwayZ + side * (kRunwayHalfWidth + 1.5f)}, {0.3f, 0.4f, 0.3f}, 0.02f);
        }
    }
    MeshBuilder taxiway;
    for (float x = 710.0f; x <= 1500.0f; x += 25.0f) {
        // The rows stand 1.5 m outside the taxiway's edges at -170 and -150, as the runway's
        // lights do beside the runway. At 25 m steps from 710 the last pair is at 1485, since 1510
        // would be past the end.
        for (const float z : {-171.5f, -148.5f}) taxiway.AddBeveledBox({x, 0.2f, z}, {0.25f, 0.4f, 0.25f}, 0.02f);
    }
    const auto white = SectorKit::Surface(Color(1.0f, 0.97f, 0.85f, 1.0f), 0.6f);
    const auto blue = SectorKit::Surface(Color(0.2f, 0.4f, 1.0f, 1.0f), 0.6f);
    GameObject& runwayLights = engine.CreateGameObject("RunwayEdgeLights");
    runwayLights.AddComponent<MeshFilter>().SetSharedMesh(runway.Build("RunwayEdgeLights"));
    runwayLights.AddComponent<MeshRenderer>().SetSharedMaterial(white);
    GameObject& taxiLights = engine.CreateGameObject("TaxiwayEdgeLights");
    taxiLights.AddComponent<MeshFilter>().SetSharedMesh(taxiway.Build("TaxiwayEdgeLights"));
    taxiLights.AddComponent<MeshRenderer>().SetSharedMaterial(blue);
    GameObject* const groups[] = {&runwayLights, &taxiLights};
    // One row per profile, in the order of the groups array: runway lights first, taxiway lights
    // second.
    LodScenery::ProfileGroups(engine, "EdgeLightsPerProfile", groups,
                              {std::vector<bool>{false, false}, std::vector<bool>{true, false},
                               std::vector<bool>{true, true}, std::vector<bool>{true, true}});
}

// Small aircraft on spots at the apron's east side (light planes three times as often as helicopters), woken
// once the car first drives onto the apron, and banners where the apron road leaves the avenue.
void BuildParkedAircraft(Engine& engine)
{
    const PropPlacement::WeightedKind aircraft[] = {{PropType::ParkedCar_LightPlane02, 3},
                                                    {PropType::ParkedCar_Helicopter01, 1}};
    std::vector<PropParkingPositionLogic*> spots;
    for (int i = 0; i < 4; ++i) {
        // The four spots lie at z = -95, -70, -45 and -20, 20 m inside the apron's east edge.
        const Vector3 at{1530.0f, 0.0f, -95.0f + 25.0f * static_cast<float>(i)};
        spots.push_back(&PropPlacement::ParkingSpot(engine, aircraft, at, 270.0f));
    }
    // The volume covers the apron with 10 m to spare on each side: x from 1240 to 1560 against
    // 1250 to 1550, z from -170 to 70 against -150 to 60. Moving the apron means moving these
    // numbers as well.
    LodScenery::WakeVolume(engine, "ApronWake", {1400.0f, 5.0f, -50.0f}, {320.0f, 12.0f, 240.0f}, spots, {});
    for (const float side : {-1.0f, 1.0f}) {
        const Vector3 at{kApronRoadX + side * (WorldLayout::kRoadHalfWidth + 2.5f), 0.0f, -30.0f};
        PropPlacement::LodSpawner(engine, PropType::Banner_Airport, at, 90.0f);
    }
}

// A jet shaped from boxes around its root (at ground level, nose towards +z).
GameObject& PlaneModel(Engine& engine, const std::string& name, const Color& livery, bool solid)
{
    // The parts are added while the root is still at the origin, and the callers pose the root
    // only afterwards, so the whole jet moves as one.
    GameObject& root = engine.CreateGameObject(name);
    const auto body = Surface(livery, 0.5f);
    const auto dark = Surface(Color(0.2f, 0.22f, 0.25f, 1.0f), 0.4f);
    const auto white = Surface(Color(0.92f, 0.93f, 0.95f, 1.0f), 0.5f);
    Drawn(engine, "Fuselage", {0.0f, 3.2f, 0.0f}, {3.8f, 3.8f, 30.0f}, white, &root.transform());
    // The stripe is 0.1 m wider than the fuselage, so it shows 5 cm on each flank instead of
    // vanishing inside it.
    Drawn(engine, "Stripe", {0.0f, 3.2f, 0.0f}, {3.9f, 0.8f, 28.0f}, body, &root.transform());
    Drawn(engine, "Nose", {0.0f, 3.0f, 16.0f}, {3.0f, 3.0f, 2.5f}, white, &root.transform());
    Drawn(engine, "Cockpit", {0.0f, 4.2f, 15.5f}, {2.6f, 0.8f, 1.5f}, dark, &root.transform());
    Drawn(engine, "Wings", {0.0f, 2.4f, 1.0f}, {32.0f, 0.5f, 5.0f}, white, &root.transform());
    Drawn(engine, "TailPlane", {0.0f, 4.0f, -13.5f}, {11.0f, 0.4f, 3.0f}, white, &root.transform());
    Drawn(engine, "Fin", {0.0f, 7.5f, -13.0f}, {0.5f, 6.5f, 4.0f}, body, &root.transform());
    for (const float side : {-6.0f, 6.0f}) {
        Drawn(engine, "Engine", {side, 1.7f, 2.5f}, {1.8f, 1.8f, 4.0f}, dark, &root.transform());
        // The wheels are at 0.4 of the engines' offset, 2.4 m either side, and reach from 0 to 1.2
        // m. Their undersides are level with the root, which is why a path point at height 0 puts
        // the plane on the ground.
        Drawn(engine, "Gear", {side * 0.4f, 0.6f, 0.0f}, {0.5f, 1.2f, 0.8f}, dark, &root.transform());
    }
    Drawn(engine, "NoseGear", {0.0f, 0.6f, 12.0f}, {0.4f, 1.2f, 0.6f}, dark, &root.transform());
    // Two boxes stand in for the whole shape: one along the fuselage and most of the nose, one for
    // the wings. Tail, engines and gear have no collider.
    if (solid) {
        BoxCollider& hull = root.AddComponent<BoxCollider>();
        hull.SetCenter({0.0f, 3.2f, 0.0f});
        hull.SetSize({3.8f, 3.8f, 32.0f});
        BoxCollider& wings = root.AddComponent<BoxCollider>();
        wings.SetCenter({0.0f, 2.4f, 1.0f});
        wings.SetSize({32.0f, 0.5f, 5.0f});
    }
    return root;
}

// One stop on a plane's lap, turned into a path point by BuildFlyingPlane. The defaults suit a
// ground point reached by driving, so the table spells out only flight and the final teleport.
struct Waypoint {
    Vector3 at;
    planeManoeuvre manoeuvre;
    float speed;           // m/s
    bool level = true;     // keep the wings level (on the ground)
    bool teleport = false;
};

// Stand → taxi → line-up → take-off roll → climb → circuit → approach → touchdown → roll-out → back to stand.
std::vector<Waypoint> Lap(const Vector3& stand)
{
    const float z = kRunwayZ;
    // The order is the route. The plane drives along z = -160 to x = 720, the middle of the west
    // taxiway, and turns onto the runway at 760. Take-off lifts from 0 at x = 1150 to 60 m at
    // 1500; the landing comes down from 40 m at x = 600 to the ground at 850. The last entry is
    // the stand itself, so the list closes into a lap.
    return {
        {{stand.x, 0.0f, -160.0f}, planeManoeuvre::moving, 8.0f},
        {{720.0f, 0.0f, -160.0f}, planeManoeuvre::moving, 12.0f},
        {{720.0f, 0.0f, z + 10.0f}, planeManoeuvre::moving, 6.0f},
        {{760.0f, 0.0f, z}, planeManoeuvre::moving, 6.0f},
        {{1150.0f, 0.0f, z}, planeManoeuvre::takeOff, 55.0f},
        {{1500.0f, 60.0f, z}, planeManoeuvre::takeOff, 60.0f, false},
        {{1750.0f, 120.0f, 50.0f}, planeManoeuvre::moving, 60.0f, false},
        {{1000.0f, 150.0f, 400.0f}, planeManoeuvre::moving, 60.0f, false},
        {{450.0f, 120.0f, 0.0f}, planeManoeuvre::moving, 60.0f, false},
        {{600.0f, 40.0f, z}, planeManoeuvre::landing, 55.0f, false},
        {{850.0f, 0.0f, z}, planeManoeuvre::landing, 45.0f},
        {{1300.0f, 0.0f, z}, planeManoeuvre::landing, 15.0f},
        {stand, planeManoeuvre::idle, 1.0f, true, true},
    };
}

// A plane's engine is heard far across the airfield; the touchdown only near the runway.
constexpr float kPlaneEngineMaxDistance = 900.0f;
constexpr float kPlaneTouchdownMaxDistance = 300.0f;

AudioSource& PlaneVoice(GameObject& plane, const char* name, float maxDistance)
{
    // The source is a child of the plane, so the sound travels with it.
    GameObject& object = plane.engine().CreateGameObject(name, plane.transform());
    AudioSource& source = object.AddComponent<AudioSource>();
    source.playOnAwake = false;
    ManagerAudio* manager = ZAVAudioProxy::Manager();
    // Without an audio manager or its mixer the source keeps its default output and still plays.
    if (manager && manager->masterAudioMixer) source.SetOutputAudioMixerGroup(manager->masterAudioMixer->FindGroup("Master/FX_AMBIENT"));
    source.SetSpatialBlend(1.0f);
    // Doppler is off so that the pitch comes only from the ranges given in AddPlaneSound.
    source.dopplerLevel = 0.0f;
    source.minDistance = 20.0f;
    source.maxDistance = maxDistance;
    return source;
}

// One engine sound per manoeuvre, louder and higher with speed, and the thump of the gear on the tarmac.
ZAV_PlanesSFX& AddPlaneSound(GameObject& plane)
{
    Resources& resources = Resources::Of(plane.engine());
    auto& sound = plane.AddComponent<ZAV_PlanesSFX>();
    struct Voice { planeManoeuvre manoeuvre; const char* clip; float minPitch, maxPitch; };
    const Voice voices[] = {{planeManoeuvre::idle, "plane_engine_idle", 1.0f, 1.2f},
                            {planeManoeuvre::moving, "plane_engine_moving", 0.9f, 1.6f},
                            {planeManoeuvre::takeOff, "plane_engine_takeoff", 1.0f, 1.8f},
                            {planeManoeuvre::landing, "plane_engine_landing", 0.8f, 1.4f}};
    // The voices differ in clip and pitch range but share the minimum volume of 0.2; fields not
    // set here keep the defaults of Plane_SoundData.
    for (const Voice& voice : voices) {
        Plane_SoundData data;
        data.manoeuvre = voice.manoeuvre;
        data.clip = resources.Load<const AudioClip>(voice.clip);
        data.minVolume = 0.2f;
        data.minPitch = voice.minPitch;
        data.maxPitch = voice.maxPitch;
        sound.SoundData.push_back(data);
    }
    sound.EngineAudioSource = {PlaneVoice(plane, "EngineAudioSource", kPlaneEngineMaxDistance)};
    sound.wheelsTouchingGround.clip = resources.Load<const AudioClip>("plane_touchdown");
    sound.wheelsTouchingGround.loop = false;
    sound.wheelsTouchingGround.maxVolume = 0.8f;
    // The touchdown has a source of its own, so it can sound over the engine and carry its shorter
    // range.
    sound.ExtraAudioSource = PlaneVoice(plane, "ExtraAudioSource", kPlaneTouchdownMaxDistance);
    return sound;
}

ZAV_PlanePhysics& BuildFlyingPlane(Engine& engine, int index, const Vector3& stand, const Color& livery)
{
    GameObject& root = PlaneModel(engine, "Plane " + std::to_string(index), livery, true);
    root.transform().SetPositionAndRotation(stand, Quaternion::identity());
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetMass(40000.0f);
    body.SetUseGravity(false);
    // The body is kinematic and free of gravity, so forces and collisions do not push the plane
    // off its path; its movement is left to ZAV_PlanePhysics.
    body.SetIsKinematic(true);
    GameObject& nose = engine.CreateGameObject("DetectNextPoint", root.transform());
    // The detection point sits at the root's own origin, at ground level, so it can meet the path
    // points lying at height 0.
    nose.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    auto& plane = root.AddComponent<ZAV_PlanePhysics>();
    plane.rb = body;
    plane.DetectNextPointTransform = nose;
    // At 60 m/s one step covers 1.2 m, well inside the 4 m limit; a much higher speed or a longer
    // step needs a wider one.
    plane.MovementPrecisionLimit = {4.0f, 4.0f, 4.0f};   // wide enough for one 0.02 s step at flying speed
    plane.AngularVelocityFactor = 0.04f;
    plane.AccelerationRate = 0.6f;
    plane.MaxVelocity = 60.0f;
    plane.planeSFX = AddPlaneSound(root);
    const float step = engine.time().fixedDeltaTime();
    for (const Waypoint& waypoint : Lap(stand)) {
        // The markers are not children of the plane, as they would then move along with it and
        // never be reached.
        GameObject& marker = engine.CreateGameObject("PathPoint");
        marker.transform().SetPositionAndRotation(waypoint.at, Quaternion::identity());
        auto& point = marker.AddComponent<ZAV_PlanePathPoint>();
        point.Maneuvre = waypoint.manoeuvre;
        point.gravity = false;
        point.freezeRotation = waypoint.level;
        point.overrideVelocity = true;
        // The path point holds the speed divided by the fixed step: 55 m/s at 0.02 s becomes 2750.
        // The step is read once while building, so a later change to it would leave these values
        // behind.
        point.linearVelocity = waypoint.speed / step;
        point.angularVelocity = plane.AngularVelocityFactor;
        point.acelerationRate = plane.AccelerationRate;
        point.TeleportToNextPoint = waypoint.teleport;
        // The path keeps pointers in the order of Lap, so the markers have to live as long as the
        // plane.
        plane.Path.push_back(&point);
    }
    return plane;
}

void BuildPlanes(Engine& engine)
{
    const Color liveries[] = {{0.1f, 0.3f, 0.7f, 1.0f}, {0.75f, 0.12f, 0.1f, 1.0f}, {0.1f, 0.5f, 0.3f, 1.0f}};
    auto& controller = engine.CreateGameObject("ZAV_PlanesController").AddComponent<ZAV_PlanesController>();
    // One livery is taken per plane, so kPlaneCount must not exceed the three listed. The stands
    // are 70 m apart, which leaves 38 m between the 32 m wingspans.
    for (int i = 0; i < kPlaneCount; ++i) {
        const Vector3 stand{1300.0f + 70.0f * static_cast<float>(i), 0.0f, kApronZ};
        controller.planesAI.push_back(&BuildFlyingPlane(engine, i, stand, liveries[i]));
    }
    GameObject& parked = PlaneModel(engine, "ParkedPlane", Color(0.9f, 0.6f, 0.1f, 1.0f), true);
    // This plane never moves, so it counts as an obstacle like the buildings; it gets neither a
    // body nor a path and is not given to the controller.
    parked.SetLayer(SectorKit::kObstacleLayer);
    parked.transform().SetPositionAndRotation({1480.0f, 0.0f, 20.0f}, Quaternion::Euler(0.0f, 200.0f, 0.0f));
}

// A loop of tilted slabs the car can drive round, drifting sideways a little per turn so it leaves beside its
// way in; four overlapping volumes cover it as one loop zone.
void BuildLoop(Engine& engine)
{
    const auto steel = Surface(Color(0.75f, 0.3f, 0.1f, 1.0f), 0.3f);
    constexpr int kSegments = 36;
    // Each slab covers 10 degrees of the circle plus 0.25 m, so neighbours overlap and leave no
    // gap for a wheel. With a radius of 12 m that is 2.09 + 0.25 = 2.34 m.
    const float segmentLength = 2.0f * kPi * kLoopRadius / kSegments + 0.25f;
    GameObject& loop = engine.CreateGameObject("Loop");
    for (int i = 0; i < kSegments; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / kSegments;
        // Angle 0 is the bottom: the centre is at -0.2 and the slab 0.4 m thick, so the car enters
        // level with the ground. Each slab shifts 0.25 m along z, 9 m over a full turn, which is
        // more than the 8 m slab width and so clears the entry.
        const Vector3 centre{kLoopCentre.x + kLoopRadius * std::sin(angle), kLoopRadius - kLoopRadius * std::cos(angle) - 0.2f,
                             kLoopCentre.z + 9.0f * static_cast<float>(i) / kSegments};
        Solid(engine, "LoopSlab", centre, {segmentLength, 0.4f, 8.0f}, steel, SectorKit::kGroundLayer,
              Quaternion::Euler(0.0f, 0.0f, angle * 180.0f / kPi), &loop.transform());
    }
    for (const float side : {-1.0f, 1.0f}) {
        // The entry ramp is on the -x side in line with the first slab; the exit ramp on the +x
        // side is moved by the same 9 m as the loop's drift.
        Solid(engine, "LoopRamp", {kLoopCentre.x + side * 14.0f, 0.1f, kLoopCentre.z + (side > 0 ? 9.0f : 0.0f)},
              {8.0f, 0.2f, 8.0f}, steel, SectorKit::kGroundLayer, Quaternion::identity(), &loop.transform());
    }
    GameObject& zone = engine.CreateGameObject("LoopZone");
    zone.AddComponent<AirportTrigger>();
    // With boxes of 16 by 14 m the quarters overlap by 2 m both ways: x from -15 to 1 and -1 to
    // 15, height from 0 to 14 and 12 to 26. A car going round is therefore in the next volume
    // before it leaves the last.
    const Vector3 quarters[] = {{-7.0f, 7.0f, 0.0f}, {7.0f, 7.0f, 0.0f}, {-7.0f, 19.0f, 0.0f}, {7.0f, 19.0f, 0.0f}};
    for (const Vector3& offset : quarters) {
        GameObject& volume = engine.CreateGameObject("AirportTriggerSender", zone.transform());
        // The 4.5 m shift centres the 18 m depth on the drift, covering z from -4.5 to 13.5 while
        // the slabs reach from -4 to 12.75.
        volume.transform().SetPosition(kLoopCentre + offset + Vector3(0.0f, 0.0f, 4.5f));
        BoxCollider& box = volume.AddComponent<BoxCollider>();
        box.SetSize({16.0f, 14.0f, 18.0f});
        box.SetIsTrigger(true);
        volume.AddComponent<AirportTriggerSender>();
    }
}

void BuildCrashables(Engine& engine)
{
    for (int i = 0; i < 17; ++i) {
        // The kinds are reached by adding to the first one, so the 17 airport crashables must stay
        // consecutive in PropType. They stand 16 m apart, from x = 1260 to 1516.
        const auto type = static_cast<PropType>(static_cast<int>(PropType::Airport_Crashable_01) + i);
        PropPlacement::Spawner(engine, type, {1260.0f + 16.0f * static_cast<float>(i), 0.0f, -140.0f}, 0.0f);
    }
    // Forty signals, 3 m apart from x = 1120 to 1237, form a row just beside the parallel taxiway.
    for (float x = 1120.0f; x < 1240.0f; x += 3.0f) {
        PropPlacement::Spawner(engine, PropType::P_Challenge_Props_Signal_01, {x, 0.0f, -145.0f}, 0.0f);
    }
    for (float x = WorldLayout::kAirport.minX + 30.0f; x < kApronRoadX - 20.0f; x += 30.0f) {
        for (const float side : {-1.0f, 1.0f}) {
            // The lamps stand 2 m outside the avenue's edges, and the opposite yaw turns the two
            // rows into mirror images.
            PropPlacement::Spawner(engine, PropType::StreetLamp,
                                   {x, 0.0f, side * (WorldLayout::kRoadHalfWidth + 2.0f)}, side > 0 ? -90.0f : 90.0f);
        }
    }
    // Twelve of each are asked for in advance, fewer than the 40 signals placed, because a spawner
    // shows only its far model until the car comes near.
    engine.CreateGameObject("PrePoolObjects").AddComponent<PrePoolObjects>().prePoolList = {
        {PropType::StreetLamp, 12}, {PropType::P_Challenge_Props_Signal_01, 12}};
}
}  // namespace

void AirportSector::Build(Engine& engine)
{
    PropLibrary::RegisterTemplates(engine);
    SectorKit::Ground(engine, WorldLayout::kAirport, "Grass", Color(0.36f, 0.5f, 0.22f, 1.0f));
    BuildTarmac(engine);
    BuildRunwayMarkings(engine);
    BuildHangars(engine);
    AirportBuildings::Build(engine);
    BuildEdgeLights(engine);
    BuildParkedAircraft(engine);
    BuildPlanes(engine);
    BuildLoop(engine);
    BuildCrashables(engine);
    LodScenery::CrossFadeManager(engine);
    SectorKit::SunAndSky(engine, Quaternion::Euler(45.0f, -40.0f, 0.0f), Color(0.3f, 0.55f, 0.92f, 1.0f),
                         Color(0.85f, 0.9f, 0.96f, 1.0f));
    SectorLightmaps::Build(engine);
    ZoneGuidanceContent::BuildGarages(engine, Scenes::LA_02_SceneAIRPORT);
}
