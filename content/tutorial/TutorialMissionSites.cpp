/*
 * Builds the physical places of two tutorial missions: a field of rock piles with its intro
 * fly-over and beacon, and a site of glass walls by the airport. AddMission03 and AddMission04 put
 * the mission component on a given root, create what it needs below that root and store the
 * references in its fields. The glass walls are separate from their mission: BuildAirportSite
 * makes them under an object of its own, and the two sides share the site's centre and the pane
 * count. Places are mostly given in world coordinates, and the counts tie the tables here to the
 * missions' own numbering.
 */
#include "content/tutorial/TutorialMissionSites.h"

#include <array>
#include <memory>
#include <string>

#include "content/cars/DrivableCarTemplates.h"
#include "content/hud/DrivingToasts.h"
#include "actionphase/driving/TriggerListener.h"
#include "content/sectors/SectorKit.h"
#include "frame/audio/SoundTypes.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/timeline.h"
#include "platform/transform.h"
#include "platform/virtual_camera.h"
#include "tutorial/cinematics/CinematicControllerFTUE.h"
#include "tutorial/guidance/Beacon.h"
#include "tutorial/missions/HighlighRenderer.h"
#include "tutorial/missions/IDColliderMission02.h"
#include "tutorial/missions/Mission03.h"
#include "tutorial/missions/Mission03RockBatch.h"
#include "tutorial/missions/Mission03TriggerListener.h"
#include "tutorial/missions/Mission04.h"
#include "tutorial/missions/Mission04Glass.h"
#include "tutorial/missions/TriggerHighlights.h"
#include "ui/animation/ZAV_Fade.h"
#include "ui/widgets/HighlightBillboard.h"
#include "world/quality/VirtualCameraSettingsInstance.h"
#include "world/props/GlassTracker.h"
#include "world/props/ZAV_CrashableObject_Glass.h"
#include "world/props/ZAV_CrashableObject_MultipleParts.h"
#include "world/props/ZAV_CrashableObject_Part.h"

namespace TutorialMissionSites {

namespace {
using namespace ZUNO::FTUE;
using SectorKit::Drawn;
using SectorKit::Surface;

const Color kStone{0.47f, 0.45f, 0.42f, 1.0f};
const Color kDarkStone{0.36f, 0.34f, 0.32f, 1.0f};
const Color kMarker{1.0f, 0.77f, 0.0f, 0.6f};
const Color kGlass{0.7f, 0.85f, 0.95f, 0.45f};
const Color kSteel{0.3f, 0.32f, 0.35f, 1.0f};
// Neighbouring batches are 41 to 43 apart, less than twice this radius, so their volumes overlap
// and a car between two batches is inside both. Batches two places apart are about 80 apart and
// never overlap.
constexpr float kOuterRadius = 25.0f;   // the batch's marker shows while the car is this close
constexpr float kMarkerArrowHeight = 2.6f;   // the marker's arrow hovers this high over the pile
// A layer name and not a number, handed to the pile so that it can tell the car from other things
// that touch it.
constexpr const char* kCarCollisionLayerName = "Player";

// Batches beside and on the track north of the city border, the last one at the field's far end.
constexpr std::array<Vector3, kRockBatchCount> kBatches{{{-2.0f, 0.0f, 660.0f},
                                                         {-15.0f, 0.0f, 700.0f},
                                                         {-4.0f, 0.0f, 740.0f},
                                                         {-19.0f, 0.0f, 780.0f},
                                                         {-6.0f, 0.0f, 820.0f},
                                                         {-16.0f, 0.0f, 860.0f},
                                                         {-3.0f, 0.0f, 900.0f}}};

// Centre and size are relative to the pile. The colour is a reference to one of the constants
// above, which are defined earlier in this file and so exist before the table does.
struct Stone {
    Vector3 centre;
    Vector3 size;
    const Color& colour;
};
// The three lower stones stand on the ground, as each centre is half its height up: 0.55 for a
// stone 1.1 high. The fourth starts at 1.0, between the tops of the two it lies on (1.1 and 0.9),
// and brings the pile to 1.7. A new stone should follow the same rule, or it will float or sink.
const Stone kPile[] = {{{-0.8f, 0.55f, 0.0f}, {1.4f, 1.1f, 1.3f}, kStone},
                       {{0.7f, 0.45f, 0.3f}, {1.2f, 0.9f, 1.1f}, kDarkStone},
                       {{0.0f, 0.4f, -0.9f}, {1.0f, 0.8f, 0.9f}, kStone},
                       {{0.0f, 1.35f, 0.1f}, {0.9f, 0.7f, 0.8f}, kDarkStone}};

// A pile of loose stones the car scatters stone by stone; it is put back whole when it leaves the world.
void BuildRockPile(Engine& engine, Transform& batch)
{
    GameObject& pile = engine.CreateGameObject("RockPile", batch);
    // This volume is wider than the stones: it reaches 2.25 to the side where the outermost stone
    // ends at 1.5. A car therefore enters it before touching a stone, which leaves time to free
    // the stones first.
    BoxCollider& release = pile.AddComponent<BoxCollider>();
    release.SetCenter({0.0f, 0.9f, 0.0f});
    release.SetSize({4.5f, 2.4f, 4.0f});
    release.SetIsTrigger(true);
    Rigidbody& body = pile.AddComponent<Rigidbody>();
    body.SetMass(900.0f);
    // Kinematic, so the body takes part in trigger tests but is not moved by gravity or by the
    // car.
    body.SetIsKinematic(true);
    auto& crashable = pile.AddComponent<ZAV_CrashableObject_MultipleParts>();
    int index = 0;
    for (const Stone& stone : kPile) {
        GameObject& piece = Drawn(engine, "Stone" + std::to_string(index++), stone.centre, stone.size,
                                  Surface(stone.colour, 0.05f), &pile.transform());
        piece.SetLayer(ZAV_CrashableObject_MultipleParts::kPartsLayer);
        piece.AddComponent<BoxCollider>().SetSize(stone.size);
        Rigidbody& part = piece.AddComponent<Rigidbody>();
        // The pile's 900 is shared out evenly, 225 for each of the four stones, so adding a stone
        // makes them all lighter and leaves the total alone.
        part.SetMass(900.0f / static_cast<float>(std::size(kPile)));
        // The stones stay frozen in their stack until the pile is hit; as free bodies they could
        // slide apart as soon as the world starts.
        part.SetIsKinematic(true);
        piece.AddComponent<ZAV_CrashableObject_Part>().rb = part;
        // The list refers to the stones' bodies, in the order of the table, and it is through this
        // list that the crashable reaches them.
        crashable.SubParts.emplace_back(part);
    }
    crashable.playerColision_layer_name = kCarCollisionLayerName;
    crashable.SoundType = GAMEPLAY_FX_SOUND_TYPE::GamplayFX_Rocks_crashing;
}

// A rock batch: the outer volume that drives its marker, the pile, the crash trigger over the pile and an amber
// column over it. Built asleep and woken whole, so the batch finds its parts when it first becomes active.
Mission03RockBatch& BuildRockBatch(Engine& engine, Transform& parent, int index, const Vector3& at)
{
    GameObject& batch = engine.CreateGameObject("RockBatch_" + std::to_string(index), parent);
    batch.SetActive(false);
    batch.SetLayer(DrivableCars::kDetectPlayerLayer);
    batch.transform().SetPosition(at);
    // Turns each batch by another 37 degrees, so index 3 stands at 111, and seven copies of the
    // same pile do not look alike. The pile and the crash trigger turn along with it.
    batch.transform().SetRotation(Quaternion::Euler(0.0f, 37.0f * static_cast<float>(index), 0.0f));
    SphereCollider& outer = batch.AddComponent<SphereCollider>();
    outer.SetRadius(kOuterRadius);
    outer.SetIsTrigger(true);
    Mission03RockBatch& rocks = batch.AddComponent<Mission03RockBatch>();
    // The listener sits on the same object as the sphere, so it hears the outer volume and not the
    // crash trigger further down.
    rocks.trigger = batch.AddComponent<TriggerListener>();
    BuildRockPile(engine, batch.transform());
    // The batch is still inactive here, so the search has to include inactive objects; without
    // `true` it would find nothing.
    rocks.crashableObject_MultipleParts = batch.GetComponentInChildren<ZAV_CrashableObject_MultipleParts>(true);
    GameObject& crash = engine.CreateGameObject("CrashTrigger", batch.transform());
    crash.SetLayer(DrivableCars::kDetectPlayerLayer);
    BoxCollider& volume = crash.AddComponent<BoxCollider>();
    volume.SetCenter({0.0f, 1.0f, 0.0f});
    // Smaller than the pile's own volume, 1.7 to the side against 2.25. Coming from the side, the
    // car reaches the pile's volume about half a unit before this one.
    volume.SetSize({3.4f, 2.0f, 3.0f});
    volume.SetIsTrigger(true);
    crash.AddComponent<Mission03TriggerListener>();
    // The batch's index becomes the id of its crash trigger, and it is also its place in
    // mission.rocks, so the two can be matched.
    crash.AddComponent<IDColliderMission02>().Setup(index);
    GameObject& marker = engine.CreateGameObject("Marker3D", batch.transform());
    Drawn(engine, "Column", {0.0f, 6.0f, 0.0f}, {0.5f, 6.0f, 0.5f}, Surface(kMarker, 0.6f), &marker.transform());
    // Drawn at the marker's origin, because its height comes from the billboard's offset below. At
    // 2.6 it hovers 0.9 over the top of the pile.
    GameObject& arrow = Drawn(engine, "Arrow", {}, {1.2f, 0.6f, 1.2f}, Surface(kMarker, 0.6f), &marker.transform(),
                              Quaternion::Euler(0.0f, 45.0f, 0.0f));
    HighlightBillboard& highlight = marker.AddComponent<HighlightBillboard>();
    highlight.quad = arrow;
    highlight.SetObjectToHighlight(&batch);
    highlight.SetOffset(kMarkerArrowHeight);
    highlight.SetScale(1.0f);
    // Column and arrow are both children of the marker, so switching this one object shows or
    // hides the two together.
    rocks.beacon3D = marker;
    batch.SetActive(true);
    return rocks;
}

// An empty object that marks where something is to stand and which way it faces. The place is in
// world space, so the parent's own position does not shift it. Yaw 0 looks along +z and 90 along
// +x.
GameObject& Pose(Engine& engine, Transform& parent, const char* name, const Vector3& at, float yaw)
{
    GameObject& pose = engine.CreateGameObject(name, parent);
    pose.transform().SetPositionAndRotation(at, Quaternion::Euler(0.0f, yaw, 0.0f));
    return pose;
}

// Only a place and a length; the direction is not stored, because all shots aim at the same focus
// object.
struct Shot {
    const char* name;
    Vector3 position;
    double seconds;
};
// High over the city end of the field, low along its west side, then down onto the car's own view.
constexpr Shot kShots[] = {{"ShotOverview", {-70.0f, 32.0f, 620.0f}, 2.5},
                           {"ShotAlongside", {28.0f, 9.0f, 720.0f}, 2.5},
                           {"ShotToCar", {0.0f, 4.0f, 600.0f}, 1.5}};

// The intro fly-over: a timeline that cuts between three virtual cameras on the field and stops at its end; the
// last one rides on the chase camera, so the cinematic lands on the car's view.
CinematicControllerFTUE& BuildIntro(Engine& engine, Transform& parent)
{
    GameObject& object = engine.CreateGameObject("IntroCinematic", parent);
    PlayableDirector& director = object.AddComponent<PlayableDirector>();
    director.extrapolationMode = DirectorWrapMode::None;
    CinematicControllerFTUE& controller = object.AddComponent<CinematicControllerFTUE>();
    GameObject& lens = engine.CreateGameObject("IntroCamera", object.transform());
    Camera& camera = lens.AddComponent<Camera>();
    camera.SetFieldOfView(55.0f);
    camera.SetNearClipPlane(0.1f);
    camera.SetFarClipPlane(1500.0f);
    camera.SetClearFlags(CameraClearFlags::Skybox);
    CameraBrain& brain = lens.AddComponent<CameraBrain>();
    lens.AddComponent<AudioListener>();
    lens.AddComponent<ZAV_Fade>();
    // Switched off with its camera and audio listener, so until the cinematic wakes it, it neither
    // draws over the game's view nor listens beside the game's own listener.
    lens.SetActive(false);
    controller.cinematicCamera = camera;
    GameObject& focus = engine.CreateGameObject("IntroFocus", object.transform());
    // One unit above the field's centre, so the shots aim at the height of the piles and not at
    // the ground.
    focus.transform().SetPosition(kRockFieldCentre + Vector3(0.0f, 1.0f, 0.0f));
    auto timeline = std::make_shared<TimelineAsset>();
    CameraTrack track;
    track.brain = brain;
    // Clips are laid end to end: they start at 0, 2.5 and 5.0 s, and the fly-over ends at 6.5 s.
    // Changing one length moves the later clips along with it.
    double start = 0.0;
    for (const Shot& shot : kShots) {
        GameObject& holder = engine.CreateGameObject(shot.name, object.transform());
        holder.transform().SetPosition(shot.position);
        VirtualCamera& shotCamera = holder.AddComponent<VirtualCamera>();
        // The same field of view and far plane as on the real camera above; change them together
        // so the picture does not jump when a shot takes over.
        shotCamera.lens.fieldOfView = 55.0f;
        shotCamera.lens.farClipPlane = 1500.0f;
        holder.AddComponent<VirtualCameraSettingsInstance>();
        shotCamera.lookAt = focus;
        shotCamera.priority = 0;
        track.clips.push_back({{start, shot.seconds}, shotCamera});
        start += shot.seconds;
        // Overwritten on every pass, so after the loop both fields hold the last shot. The order
        // of kShots therefore decides which camera ends on the car, and a new shot has to go
        // before the final one.
        controller.lastVCam = shotCamera;
        controller.carVirtualCamera = shotCamera;
    }
    // Added after the loop because push_back stores a copy; clips appended to the local track
    // later would not reach the timeline.
    timeline->cameraTracks.push_back(track);
    director.playableAsset = timeline;
    return controller;
}

// The mission's world beacon over the field, asleep until the intro has shown the field.
Beacon* BuildFieldBeacon(Engine& engine, Transform& parent)
{
    // The beacon comes from a template that other code registers, and this must have happened
    // before. If it yields no object, or one without a Beacon, the result is null, and the mission
    // gets a null beacon while the rest is built as usual.
    InstantiateParams params;
    params.parent = &parent;
    params.position = kRockFieldCentre;
    params.rotation = Quaternion::identity();
    params.worldPositionStays = true;
    GameObject* object = engine.Instantiate(DrivingToasts::kBeaconTemplate, params);
    Beacon* beacon = object ? object->GetComponent<Beacon>() : nullptr;
    if (!beacon) return nullptr;
    // Put to sleep before its type and radius are set.
    object->SetActive(false);
    beacon->data.type = BeaconType::Destruction;
    beacon->data.radius = 40.0f;
    return beacon;
}

// An offset from the centre of the glass site, on the ground plane. In a row the panes are 22
// apart, and the second row is shifted by half of that: -27 becomes -16, -5 becomes 6. A table
// shorter than kMarkedPaneCount still compiles, with the missing panes standing at the centre.
struct PanePlace {
    float x;
    float z;
};
// Two staggered rows north of the avenue, each pane facing the avenue.
constexpr std::array<PanePlace, kMarkedPaneCount> kPanes{{{-27.0f, -12.0f},
                                                          {-5.0f, -12.0f},
                                                          {17.0f, -12.0f},
                                                          {-16.0f, 14.0f},
                                                          {6.0f, 14.0f},
                                                          {28.0f, 14.0f}}};

// One set of loose fragments for a pane. The caller passes in the material, so the fragments look
// like the glass they replace.
GlassTracker& Shards(Engine& engine, Transform& parent, const std::shared_ptr<Material>& glass)
{
    GameObject& set = engine.CreateGameObject("GlassShards", parent);
    GlassTracker& tracker = set.AddComponent<GlassTracker>();
    for (int i = 0; i < 8; ++i) {
        // Four columns and two rows: the remainder picks the column and the whole division the
        // row, so piece 5 lies at x -0.4, y 1.4. Steps of 0.8 leave gaps between pieces 0.6 wide
        // and 0.5 high, so neighbours do not start out pushing each other apart.
        const Vector3 at{-1.2f + 0.8f * static_cast<float>(i % 4), 0.6f + 0.8f * static_cast<float>(i / 4), 0.0f};
        GameObject& piece = Drawn(engine, "Shard", at, {0.6f, 0.5f, 0.03f}, glass, &set.transform());
        piece.AddComponent<BoxCollider>().SetSize({0.6f, 0.5f, 0.03f});
        Rigidbody& body = piece.AddComponent<Rigidbody>();
        body.SetMass(2.0f);
        tracker.pieces.push_back(&body);
    }
    return tracker;
}

// A free-standing glass wall in a steel frame; the target marker sits on the frame, the breakable pane in it.
void BuildMarkedPane(Engine& engine, Transform& parent, int index, const Vector3& at)
{
    GameObject& wall = engine.CreateGameObject("MarkedGlass_" + std::to_string(index), parent);
    wall.transform().SetPosition(at);
    wall.AddComponent<Mission04Glass>();
    const auto steel = Surface(kSteel, 0.4f);
    const auto glass = Surface(kGlass, 0.9f);
    // The posts' inner faces are at 1.875 to either side, exactly half the glass's width of 3.75.
    // Moving the posts means resizing the glass and the header too.
    for (const float side : {-1.95f, 1.95f}) Drawn(engine, "Post", {side, 1.4f, 0.0f}, {0.15f, 2.8f, 0.15f}, steel, &wall.transform());
    Drawn(engine, "Header", {0.0f, 2.75f, 0.0f}, {4.05f, 0.12f, 0.15f}, steel, &wall.transform());
    for (const float side : {-1.95f, 1.95f}) {
        Drawn(engine, "Foot", {side, 0.05f, 0.0f}, {0.3f, 0.1f, 1.2f}, steel, &wall.transform());
    }
    GameObject& pane = engine.CreateGameObject("GlassPane", wall.transform());
    GameObject& intact = Drawn(engine, "Intact", {0.0f, 1.4f, 0.0f}, {3.75f, 2.5f, 0.03f}, glass, &pane.transform());
    BoxCollider& volume = pane.AddComponent<BoxCollider>();
    volume.SetCenter({0.0f, 1.4f, 0.0f});
    // Much deeper than the glass, 0.8 against 0.03. It reaches 0.4 in front of the pane on either
    // side, so a fast car is noticed at the glass and not past it, and as a trigger it does not
    // stop the car.
    volume.SetSize({3.75f, 2.5f, 0.8f});
    volume.SetIsTrigger(true);
    auto& breakable = pane.AddComponent<ZAV_CrashableObject_Glass>();
    // Lists the glass alone, so the posts, header and feet stay standing after a hit.
    breakable.disableWhenHitted = {&intact};
    breakable.SoundType = GAMEPLAY_FX_SOUND_TYPE::GameplayFX_Glass_window;
    // Two separate sets of fragments, laid out alike and belonging to the same pane.
    breakable.glassPieces = {&Shards(engine, pane.transform(), glass), &Shards(engine, pane.transform(), glass)};
    // While the car is close, an amber frame rings the pane it is to break.
    GameObject& near = engine.CreateGameObject("HighlightZone", wall.transform());
    BoxCollider& zone = near.AddComponent<BoxCollider>();
    zone.SetCenter({0.0f, 1.5f, 0.0f});
    // Reaches 7 to the side and 8 forwards and back. Panes in a row are 22 apart and the rows 26,
    // so these zones do not overlap and the car is in one of them at most.
    zone.SetSize({14.0f, 4.0f, 16.0f});
    zone.SetIsTrigger(true);
    // The frame rides on the glass itself, so it goes with the glass when the pane breaks, and the glass draws
    // after it.
    GameObject& frame = Drawn(engine, "Highlight", {0.0f, 0.0f, 0.0f}, {4.3f, 3.0f, 0.02f}, Surface(kMarker, 0.6f),
                              &wall.transform());
    // The glass is 3.75 by 2.5 and the frame 4.3 by 3.0, so a rim of about a quarter of a unit
    // shows all round. The frame is drawn at the wall's origin and gets its place from the glass
    // it is tied to.
    frame.AddComponent<HighlighRenderer>().SetObjectToHighlight(intact.transform());
    near.AddComponent<TriggerHighlights>().highlights = {Ref<GameObject>(frame)};
}
}  // namespace

// The loop index serves as position in the table, as batch id and as place in mission.rocks, so
// the batches have to be added in order.
Mission& AddMission03(GameObject& root, const char*)
{
    Engine& engine = root.engine();
    Mission03& mission = root.AddComponent<Mission03>();
    GameObject& field = engine.CreateGameObject("RockField", root.transform());
    for (int i = 0; i < kRockBatchCount; ++i) {
        mission.rocks.emplace_back(BuildRockBatch(engine, field.transform(), i, kBatches[static_cast<std::size_t>(i)]));
    }
    // Two starting places, one per direction of arrival. From the city the car stands at z 610, 50
    // short of the first batch, looking up the field; from the airport it stands west of the field
    // and looks across it.
    mission.spawnAfterCinematicCity = Pose(engine, root.transform(), "StartFromCity", {0.0f, 0.6f, 610.0f}, 0.0f);
    mission.spawnAfterCinematicAirport = Pose(engine, root.transform(), "StartFromAirport", {-48.0f, 0.6f, 690.0f}, 90.0f);
    mission.cinematicControllerIntro = BuildIntro(engine, root.transform());
    mission.beacon = BuildFieldBeacon(engine, root.transform());
    mission.objectiveCinematicTipbox = DialogEntry(DialogEntry::Character::MIKE, "str_mission_03_cinematic_tip",
                                                   TipBoxTap::NoTap);
    return mission;
}

// Makes the mission's location and its ground markers but no glass: the walls come from
// BuildAirportSite and stand whether or not this mission has been added.
Mission& AddMission04(GameObject& root, const char*)
{
    Engine& engine = root.engine();
    Mission04& mission = root.AddComponent<Mission04>();
    GameObject& site = engine.CreateGameObject("MissionSite", root.transform());
    site.transform().SetPosition(kGlassSite);
    mission.missionLocation = site;
    for (int i = 0; i < kMarkedPaneCount; ++i) {
        // A flat amber plate for each marked pane. They are not spread out here: all of them start
        // at the site's centre, while the panes' places are known only to kPanes.
        GameObject& plane = Drawn(engine, "PlaneCrash_" + std::to_string(i), kGlassSite, {5.2f, 0.08f, 2.4f},
                                  Surface(kMarker, 0.6f), &root.transform());
        // Sets the place again in world space, so the plate is at the site even if the mission's
        // root is not at the origin.
        plane.transform().SetPosition(kGlassSite);
        mission.planeCrashes.emplace_back(plane);
    }
    return mission;
}

// The walls' parent stays at the origin, and each wall gets its world place from the site's centre
// plus its offset. The pad measures 90 by 56 around that centre; the farthest pane is 28 to the
// side and 14 forward, so the feet of all panes are on it.
void BuildAirportSite(Engine& engine)
{
    GameObject& site = engine.CreateGameObject("GlassSite");
    SectorKit::Flat(engine, "GlassSitePad", kGlassSite.x - 45.0f, kGlassSite.x + 45.0f, kGlassSite.z - 28.0f,
                    kGlassSite.z + 28.0f, 0.01f, Surface(Color(0.55f, 0.55f, 0.53f, 1.0f), 0.05f));
    for (int i = 0; i < kMarkedPaneCount; ++i) {
        const PanePlace& place = kPanes[static_cast<std::size_t>(i)];
        BuildMarkedPane(engine, site.transform(), i, kGlassSite + Vector3(place.x, 0.0f, place.z));
    }
}

}  // namespace TutorialMissionSites
