/*
 * Holds the tables of all challenge courses and builds a scene from each when the engine asks for
 * it. RegisterChallengeScenes pairs each table with its builder, and RegisterAll registers one
 * scene per row. A builder first calls BuildManager for what the kinds share: the manager, a start
 * point and a camera flight over the course. It then adds its own traps, checkpoints or crashable
 * rows. The scene callbacks keep references into the static tables, so the tables must not be
 * changed after registration.
 */
#include "content/challenges/ChallengeScenes.h"

#include <memory>
#include <string>
#include <vector>

#include "actionphase/challenges/RadarInGameManager.h"
#include "actionphase/challenges/RadarTrigger.h"
#include "actionphase/challenges/CrashableInGameManager.h"
#include "actionphase/challenges/TrialInGameManager.h"
#include "actionphase/challenges/ZAV_TrialSpawnSensor.h"
#include "actionphase/challenges/ZAV_WayPointInitSpawn.h"
#include "actionphase/challenges/ZAV_WayPointManager.h"
#include "actionphase/challenges/ZAV_WaypointElement.h"
#include "actionphase/challenges/ZAV_WaypointFinal.h"
#include "actionphase/challenges/ZAV_WaypontElement_UI.h"
#include "content/ui/IconAtlas.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "content/props/PropLibrary.h"
#include "platform/ui_toolkit.h"
#include "world/quality/VirtualCameraSettingsInstance.h"
#include "world/props/ZAV_CrashableObject_ConnectedParent.h"
#include "content/sectors/WorldLayout.h"
#include "content/sectors/SectorKit.h"
#include "frame/Scenes.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/light.h"
#include "platform/physics_collider.h"
#include "platform/timeline.h"
#include "platform/virtual_camera.h"

namespace {

using SectorKit::Drawn;
using SectorKit::Surface;

// The gate spans the whole road plus 1 m on either side, which puts the posts off the carriageway.
constexpr float kGateWidth = 2.0f * WorldLayout::kRoadHalfWidth + 2.0f;
constexpr float kGateHeight = 6.0f;
constexpr float kTravelClipSeconds = 3.0f;
constexpr float kRowSpacing = 7.0f;
// The longest verge sensor; shorter legs get a sensor of their own length.
constexpr float kSensorLength = 90.0f;

}  // namespace

namespace ChallengeCourses {

CoursePoint OnAvenue(float x)
{
    // Heading 90 faces +x, whose right-hand side is -z, so the eastbound lane lies half a lane
    // below the avenue's middle.
    return {{x, 0.0f, WorldLayout::kMainAvenueZ - 0.5f * WorldLayout::kLaneWidth}, 90.0f};
}

CoursePoint OnAvenueWestbound(float x)
{
    // The mirror of OnAvenue: facing -x, the right-hand lane lies on the +z side.
    return {{x, 0.0f, WorldLayout::kMainAvenueZ + 0.5f * WorldLayout::kLaneWidth}, 270.0f};
}

// A north-south street of the grid: northbound keeps to the east lane, southbound to the west one.
CoursePoint OnStreet(float streetX, float z, bool north)
{
    const float lane = 0.5f * WorldLayout::kLaneWidth;
    return {{streetX + (north ? lane : -lane), 0.0f, z}, north ? 0.0f : 180.0f};
}

CoursePoint OnOffroad(float x, float z)
{
    // Off the road there is no lane to keep to, so the point is used as given, always facing +z.
    return {{x, 0.0f, z}, 0.0f};
}

// radar_1 runs east down the city's main avenue: traps 100, 200 and 300 m from the start, the finish at 350 m.
const std::vector<RadarCourse>& RadarCourses()
{
    // Each row gives the scene, id, sector, start, traps in driving order, and finish. The number
    // of traps is free: radar_4 has five where radar_1 has three. The entry points read the start
    // and sector from here as well.
    static const std::vector<RadarCourse> courses{
        {Scenes::LA_05_Challenge_RADAR_01, ChallengeID::radar_1, Scenes::LA_02_SceneCITY, OnAvenue(20.0f),
         {OnAvenue(120.0f), OnAvenue(220.0f), OnAvenue(320.0f)}, OnAvenue(370.0f)},
        {Scenes::LA_05_Challenge_RADAR_02, ChallengeID::radar_2, Scenes::LA_02_SceneAIRPORT, OnAvenue(560.0f),
         {OnAvenue(660.0f), OnAvenue(760.0f), OnAvenue(860.0f), OnAvenue(930.0f)}, OnAvenue(970.0f)},
        {Scenes::LA_05_Challenge_RADAR_03, ChallengeID::radar_3, Scenes::LA_02_SceneCITY, OnStreet(200.0f, -420.0f, true),
         {OnStreet(200.0f, -320.0f, true), OnStreet(200.0f, -220.0f, true), OnStreet(200.0f, -120.0f, true)},
         OnStreet(200.0f, -60.0f, true)},
        {Scenes::LA_05_Challenge_RADAR_04, ChallengeID::radar_4, Scenes::LA_02_SceneOFFROAD, OnOffroad(100.0f, 600.0f),
         {OnOffroad(100.0f, 700.0f), OnOffroad(100.0f, 800.0f), OnOffroad(100.0f, 900.0f), OnOffroad(100.0f, 1000.0f),
          OnOffroad(100.0f, 1100.0f)},
         OnOffroad(100.0f, 1150.0f)},
    };
    return courses;
}

const std::vector<TrialCourse>& TrialCourses()
{
    // Checkpoints are listed in driving order, because the verge sensors are laid between
    // neighbouring points. Each course is a straight line, which the sensors and the camera flight
    // both count on.
    static const std::vector<TrialCourse> courses{
        {Scenes::LA_05_Challenge_TRIAL_01, ChallengeID::trial_1, Scenes::LA_02_SceneCITY, OnAvenueWestbound(-60.0f),
         {OnAvenueWestbound(-140.0f), OnAvenueWestbound(-220.0f), OnAvenueWestbound(-300.0f), OnAvenueWestbound(-380.0f)},
         OnAvenueWestbound(-450.0f)},
        {Scenes::LA_05_Challenge_TRIAL_02, ChallengeID::trial_2, Scenes::LA_02_SceneAIRPORT, OnAvenueWestbound(960.0f),
         {OnAvenueWestbound(870.0f), OnAvenueWestbound(780.0f), OnAvenueWestbound(690.0f), OnAvenueWestbound(600.0f)},
         OnAvenueWestbound(540.0f)},
        {Scenes::LA_05_Challenge_TRIAL_03, ChallengeID::trial_3, Scenes::LA_02_SceneCITY, OnStreet(-200.0f, 420.0f, false),
         {OnStreet(-200.0f, 330.0f, false), OnStreet(-200.0f, 240.0f, false), OnStreet(-200.0f, 150.0f, false),
          OnStreet(-200.0f, 60.0f, false)},
         OnStreet(-200.0f, -40.0f, false)},
        {Scenes::LA_05_Challenge_TRIAL_04, ChallengeID::trial_4, Scenes::LA_02_SceneOFFROAD, OnOffroad(300.0f, 600.0f),
         {OnOffroad(300.0f, 700.0f), OnOffroad(300.0f, 800.0f), OnOffroad(300.0f, 900.0f), OnOffroad(300.0f, 1000.0f)},
         OnOffroad(300.0f, 1080.0f)},
    };
    return courses;
}

// Each arena lines its groups up ahead of the start: rows across the road every few metres.
const std::vector<ArenaCourse>& ArenaCourses()
{
    // After the start come the rows, the groups per row and the row's width in metres. The road
    // arenas hold 22 * 2 = 44 groups, the offroad one 8 * 6 = 48.
    static const std::vector<ArenaCourse> courses{
        {Scenes::LA_05_Challenge_CRASHABLE_01, ChallengeID::destruction_1, Scenes::LA_02_SceneCITY,
         OnStreet(100.0f, 60.0f, true), 22, 2, 10.0f},
        {Scenes::LA_05_Challenge_CRASHABLE_02, ChallengeID::destruction_2, Scenes::LA_02_SceneAIRPORT, OnAvenue(600.0f),
         22, 2, 10.0f},
        {Scenes::LA_05_Challenge_CRASHABLE_03, ChallengeID::destruction_3, Scenes::LA_02_SceneCITY,
         OnStreet(-300.0f, -60.0f, false), 22, 2, 10.0f},
        {Scenes::LA_05_Challenge_CRASHABLE_04, ChallengeID::destruction_4, Scenes::LA_02_SceneOFFROAD,
         OnOffroad(450.0f, 620.0f), 8, 6, 9.0f},
    };
    return courses;
}

}  // namespace ChallengeCourses

namespace {
using namespace ChallengeCourses;

BoxCollider& TriggerBox(GameObject& object, const Vector3& size)
{
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    // Raises the box by half its height so that it stands on the object's origin instead of
    // reaching below the ground.
    box.SetCenter({0.0f, size.y * 0.5f, 0.0f});
    box.SetIsTrigger(true);
    return box;
}

// Two posts and a beam across the road, with a lamp under the beam.
GameObject& Gantry(Engine& engine, const std::string& name, const CoursePoint& at, const Color& colour, Transform* parent)
{
    // A null parent makes the gantry a root object of the scene.
    GameObject& gantry = parent ? engine.CreateGameObject(name, *parent) : engine.CreateGameObject(name);
    gantry.transform().SetPositionAndRotation(at.position, at.rotation());
    const auto frame = Surface(Color(0.32f, 0.34f, 0.38f, 1.0f), 0.4f);
    const auto paint = Surface(colour, 0.6f);
    const float half = kGateWidth * 0.5f;
    // The sideways offset is turned by the course's heading, so the posts stand across the road
    // whichever way it runs. At heading 90 the left post ends up on the +z side.
    Drawn(engine, "PostLeft", at.position + at.rotation() * Vector3(-half, kGateHeight * 0.5f, 0.0f),
          {0.4f, kGateHeight, 0.4f}, frame, &gantry.transform(), at.rotation());
    Drawn(engine, "PostRight", at.position + at.rotation() * Vector3(half, kGateHeight * 0.5f, 0.0f),
          {0.4f, kGateHeight, 0.4f}, frame, &gantry.transform(), at.rotation());
    // The extra 0.4 m makes the beam end flush with the posts' outer faces, as each post reaches
    // 0.2 m past the half width.
    Drawn(engine, "Beam", at.position + Vector3(0.0f, kGateHeight, 0.0f), {kGateWidth + 0.4f, 0.8f, 0.6f}, paint,
          &gantry.transform(), at.rotation());
    GameObject& lamp = engine.CreateGameObject("Lamp", gantry.transform());
    // The beam's underside is at 5.6 m and the lamp at 5.4 m, so the light hangs free below it.
    lamp.transform().SetPosition(at.position + Vector3(0.0f, kGateHeight - 0.6f, 0.0f));
    Light& light = lamp.AddComponent<Light>();
    light.SetType(LightType::Point);
    light.SetColor(colour);
    light.SetRange(14.0f);
    light.SetIntensity(2.0f);
    return gantry;
}

RadarTrigger& BuildTrap(Engine& engine, int number, const CoursePoint& at, Transform& parent)
{
    GameObject& trap = engine.CreateGameObject("RadarTrigger_" + std::to_string(number), parent);
    trap.transform().SetPositionAndRotation(at.position, at.rotation());
    TriggerBox(trap, {kGateWidth, kGateHeight, 3.0f});
    RadarTrigger& radar = trap.AddComponent<RadarTrigger>();
    // The gantry is a child of the trigger object, the reverse of the finish and the checkpoints:
    // hiding it through the toggle group leaves the trap's trigger in place.
    GameObject& gantry = Gantry(engine, "Gantry", at, Color(0.95f, 0.2f, 0.15f, 1.0f), &trap.transform());
    radar.toggleGroup = {Ref<GameObject>(gantry)};
    return radar;
}

// The finish arch; its trigger is a child, so hiding the arch also takes the trigger away.
ZAV_WaypointFinal& BuildFinish(Engine& engine, const CoursePoint& at, Transform& parent)
{
    GameObject& arch = Gantry(engine, "WaypointFinal", at, Color(0.2f, 0.85f, 0.3f, 1.0f), &parent);
    GameObject& trigger = engine.CreateGameObject("FinishTrigger", arch.transform());
    // Parenting alone would give the same pose; setting it in world space ties the trigger
    // directly to the course point.
    trigger.transform().SetPositionAndRotation(at.position, at.rotation());
    TriggerBox(trigger, {kGateWidth, kGateHeight, 3.0f});
    return trigger.AddComponent<ZAV_WaypointFinal>();
}

VirtualCamera& ShotOf(Engine& engine, const std::string& name, const Vector3& from, const Vector3& to, Transform& parent)
{
    GameObject& shot = engine.CreateGameObject(name, parent);
    // The two points must differ and must not lie straight above one another, or there is no view
    // direction to derive.
    shot.transform().SetPositionAndRotation(from, Quaternion::LookRotation(to - from, Vector3::up()));
    VirtualCamera& camera = shot.AddComponent<VirtualCamera>();
    camera.lens.farClipPlane = 1500.0f;
    shot.AddComponent<VirtualCameraSettingsInstance>();
    return camera;
}

// Two shots over the course, from above its start and from beyond its finish; a camera of its own shows them.
PlayableDirector& BuildTravelling(Engine& engine, const CoursePoint& start, const CoursePoint& end)
{
    GameObject& travelling = engine.CreateGameObject("TravellingTimeline");
    GameObject& lens = engine.CreateGameObject("TravellingCamera", travelling.transform());
    Camera& camera = lens.AddComponent<Camera>();
    camera.SetFieldOfView(55.0f);
    camera.SetFarClipPlane(1500.0f);
    CameraBrain& brain = lens.AddComponent<CameraBrain>();
    const Vector3 up(0.0f, 25.0f, 0.0f);
    // In the start's frame this is 12 m to the right and 20 m back. The first shot adds it and the
    // second subtracts it, so they stand on opposite sides, each 20 m outside the course. For
    // radar_1, from x = 20 to 370, the cameras are at x = 0 and 390. It uses the start's heading
    // for both ends, so it suits straight courses.
    const Vector3 side = start.rotation() * Vector3(12.0f, 0.0f, -20.0f);
    VirtualCamera& first = ShotOf(engine, "ShotStart", start.position + up + side, end.position, travelling.transform());
    VirtualCamera& second = ShotOf(engine, "ShotFinish", end.position + up - side, start.position, travelling.transform());
    auto asset = std::make_shared<TimelineAsset>();
    // Each clip is a start time and a duration: the first runs from 0 to 3 s, the second from 3 to
    // 6 s. They meet without overlapping, which makes the change a hard cut.
    asset->cameraTracks.push_back(
        {brain, {{{0.0, kTravelClipSeconds}, first}, {{kTravelClipSeconds, kTravelClipSeconds}, second}}});
    PlayableDirector& director = travelling.AddComponent<PlayableDirector>();
    director.playableAsset = asset;
    // The flight ends after its last clip; it neither loops nor holds the final frame.
    director.extrapolationMode = DirectorWrapMode::None;
    // Done last, once everything is wired up. Left active, the extra camera would draw over or
    // beside the player's view from the moment the scene loads.
    travelling.SetActive(false);
    return director;
}

GameObject& StartPoint(Engine& engine, const CoursePoint& at)
{
    GameObject& start = engine.CreateGameObject("StartPoint");
    start.transform().SetPositionAndRotation(at.position, at.rotation());
    return start;
}

// Works for any manager component that has these four fields. It returns the component so that the
// scene builder can add what its kind needs; the end point serves only the camera flight and
// creates no finish.
template <class Manager>
Manager& BuildManager(Engine& engine, const char* name, ChallengeID id, Scenes sector, const CoursePoint& start,
                      const CoursePoint& end)
{
    Manager& manager = engine.CreateGameObject(name).AddComponent<Manager>();
    manager.challengeID = id;
    manager.mapSector = sector;
    manager.startPoint = StartPoint(engine, start);
    manager.playableDirector = BuildTravelling(engine, start, end);
    return manager;
}

void BuildRadarScene(Engine& engine, const RadarCourse& course)
{
    auto& manager = BuildManager<RadarInGameManager>(engine, "RadarInGameManager", course.id, course.sector,
                                                     course.start, course.finish);
    GameObject& traps = engine.CreateGameObject("Radars");
    // The list keeps the course's order, while the object names count from 1.
    for (std::size_t i = 0; i < course.traps.size(); ++i)
        manager.radars.emplace_back(BuildTrap(engine, static_cast<int>(i) + 1, course.traps[i], traps.transform()));
    // The radar manager keeps the finish it gets back, whereas the trial scene builds its finish
    // without storing it in the manager.
    manager.finalTrigger = BuildFinish(engine, course.finish, traps.transform());
}

ZAV_WaypointElement& BuildCheckpoint(Engine& engine, int number, const CoursePoint& at, Transform& parent)
{
    GameObject& gate = Gantry(engine, "Checkpoint_" + std::to_string(number), at, Color(0.15f, 0.55f, 0.95f, 1.0f),
                              &parent);
    // The trigger sits below the gate, so deactivating the gate also stops it from detecting the
    // car.
    GameObject& trigger = engine.CreateGameObject("CheckpointTrigger", gate.transform());
    trigger.transform().SetPositionAndRotation(at.position, at.rotation());
    TriggerBox(trigger, {kGateWidth, kGateHeight, 3.0f});
    return trigger.AddComponent<ZAV_WaypointElement>();
}

// Volumes along both verges of each leg: a car that leaves the road drives into one.
void BuildVergeSensors(Engine& engine, const CoursePoint& from, const CoursePoint& to, Transform& parent)
{
    const Vector3 middle = (from.position + to.position) * 0.5f;
    const float length = (to.position - from.position).magnitude();
    // The leg's two points must not coincide, since their difference gives the direction.
    const Quaternion along = Quaternion::LookRotation(to.position - from.position, Vector3::up());
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& sensor = engine.CreateGameObject("ZAV_TrialSpawnSensor", parent);
        // The centre lies 7 m beyond the road's edge and the box is 8 m wide, so it covers the
        // strip from 3 to 11 m off the road. A car may therefore run slightly wide without
        // touching it.
        const Vector3 offset = along * Vector3(side * (kGateWidth * 0.5f + 6.0f), 0.0f, 0.0f);
        sensor.transform().SetPositionAndRotation(middle + offset, along);
        // The cap matters on 100 m legs: the 90 m box is centred, which leaves 5 m open at each
        // end near the gates. An 80 m leg is covered in full.
        TriggerBox(sensor, {8.0f, 4.0f, length < kSensorLength ? length : kSensorLength});
        sensor.AddComponent<ZAV_TrialSpawnSensor>();
    }
}

// The button that puts the car back at the last checkpoint, on a screen canvas of the scene.
void BuildReturnButton(Engine& engine)
{
    GameObject& canvas = UiTheme::Page(engine.CreateGameObject("TrialReturnCanvas"), {.fades = false});
    canvas.GetComponent<Canvas>()->SetSortingOrder(5);
    GameObject& object = engine.CreateGameObject("ReturnToCheckpointButton", canvas.transform());
    Anchored(object, {1.0f, 0.5f}, {-110.0f, 120.0f}, {160.0f, 90.0f});
    FaceOn(object, UiShape::Card, UiTheme::kSecondary);
    Button& button = object.AddComponent<Button>();
    // The button takes the Image already on the object, so the face has to be put on before this.
    button.SetTargetGraphic(object.GetComponent<Image>());
    ZAV_WaypontElement_UI& action = object.AddComponent<ZAV_WaypontElement_UI>();
    // The handler is on the same object as the button, so the two are created and destroyed
    // together.
    button.onClick.Add(&action, &ZAV_WaypontElement_UI::OnClick);
}

void BuildTrialScene(Engine& engine, const TrialCourse& course)
{
    auto& manager = BuildManager<TrialInGameManager>(engine, "TrialInGameManager", course.id, course.sector,
                                                     course.start, course.finish);
    engine.CreateGameObject("ZAV_WayPointManager").AddComponent<ZAV_WayPointManager>();
    GameObject& init = engine.CreateGameObject("ZAV_WayPointInitSpawn");
    // Half a metre above the start point that BuildManager places at road level, with the same
    // heading.
    init.transform().SetPositionAndRotation(course.start.position + Vector3(0.0f, 0.5f, 0.0f), course.start.rotation());
    init.AddComponent<ZAV_WayPointInitSpawn>();
    GameObject& gates = engine.CreateGameObject("Checkpoints");
    // Only checkpoints go into the manager's list, in driving order; the finish is kept out of it.
    for (std::size_t i = 0; i < course.checkpoints.size(); ++i)
        manager.wayPointList.emplace_back(BuildCheckpoint(engine, static_cast<int>(i) + 1, course.checkpoints[i],
                                                          gates.transform()));
    BuildFinish(engine, course.finish, gates.transform());
    GameObject& sensors = engine.CreateGameObject("Sensors");
    // Walks the course leg by leg. Each checkpoint ends one leg and begins the next, so four
    // checkpoints make five legs and ten sensors.
    CoursePoint from = course.start;
    for (const CoursePoint& next : course.checkpoints) {
        BuildVergeSensors(engine, from, next, sensors.transform());
        from = next;
    }
    // The loop stops at the last checkpoint, so the leg from there to the finish is added here.
    // With no checkpoints this would be the single leg from the start.
    BuildVergeSensors(engine, from, course.finish, sensors.transform());
    BuildReturnButton(engine);
}

// One group: three signals in a row across the lane, knocked over together.
void BuildCrashableGroup(Engine& engine, int number, const Vector3& centre, const Quaternion& facing, Transform& parent)
{
    GameObject& group = engine.CreateGameObject("CrashableGroup_" + std::to_string(number), parent);
    group.transform().SetPositionAndRotation(centre, facing);
    group.AddComponent<ZAV_CrashableObject_ConnectedParent>();
    // The signals stand 1.2 m apart, so a group is 2.4 m wide between its outer centres.
    for (const float offset : {-1.2f, 0.0f, 1.2f}) {
        InstantiateParams params;
        params.parent = &group.transform();
        params.position = centre + facing * Vector3(offset, 0.0f, 0.0f);
        params.rotation = facing;
        GameObject* signal = engine.Instantiate(PropLibrary::TemplateName(PropType::P_Challenge_Props_Signal_01), params);
        // Instantiate can return null, in which case the signal is left out and the rest of the
        // group is still built. Otherwise the world pose is set again, so the result does not
        // depend on how the template or the parent's transform affected the creation.
        if (signal) signal->transform().SetPositionAndRotation(*params.position, *params.rotation);
    }
}

void BuildArenaScene(Engine& engine, const ArenaCourse& course)
{
    // Another arena or a driving scene may already have registered the props, so this asks first
    // and registers only when the signal's template is absent.
    if (!engine.HasTemplate(PropLibrary::TemplateName(PropType::P_Challenge_Props_Signal_01)))
        PropLibrary::RegisterTemplates(engine);
    const Vector3 ahead = course.start.rotation() * Vector3(0.0f, 0.0f, 1.0f);
    const Vector3 across = course.start.rotation() * Vector3(1.0f, 0.0f, 0.0f);
    const float length = kRowSpacing * static_cast<float>(course.rows);
    // The first row is 20 m from the start, so for 22 rows the last is at 20 + 21 * 7 = 167 m and
    // the end at 174 m, one row spacing later. The end only aims the camera flight.
    CoursePoint end{course.start.position + ahead * (length + 20.0f), course.start.heading};
    BuildManager<CrashableInGameManager>(engine, "CrashableInGameManager", course.id, course.sector, course.start, end);
    GameObject& arena = engine.CreateGameObject("Crashables");
    int number = 0;
    for (int row = 0; row < course.rows; ++row) {
        for (int column = 0; column < course.across; ++column) {
            // Spreads the columns evenly about the lane's middle: two columns over 10 m stand at
            // -5 and +5 m. A single column needs its own case, as across - 1 would be zero.
            const float side = course.across == 1 ? 0.0f
                                                  : course.width * (static_cast<float>(column) /
                                                                        static_cast<float>(course.across - 1) -
                                                                    0.5f);
            // Shifts every second row sideways by half a row spacing divided by the column count,
            // so the rows do not line up exactly: 1.75 m with two columns, about 0.58 m with six.
            const float stagger = (row % 2) * kRowSpacing * 0.5f / static_cast<float>(course.across);
            const Vector3 centre = course.start.position + ahead * (20.0f + kRowSpacing * static_cast<float>(row)) +
                                   across * (side + stagger);
            // Numbers run on across the rows: with two columns, row 0 holds groups 1 and 2 and row
            // 1 holds 3 and 4.
            BuildCrashableGroup(engine, ++number, centre, course.start.rotation(), arena.transform());
        }
    }
}

template <class Course, class Build>
void RegisterAll(Engine& engine, const std::vector<Course>& courses, Build build)
{
    for (const Course& course : courses) {
        // The enum value serves as the scene's index and also yields its name. The callback runs
        // later, long after this loop, so it may hold the course by reference only because the
        // tables are static; a temporary list here would leave it dangling. The builder is copied
        // into the callback.
        engine.scenes().RegisterScene(SceneName(course.scene), static_cast<int>(course.scene),
                                      [&course, build](Engine& e) { build(e, course); });
    }
}

}  // namespace

// Only registers the scenes; no object is created until one of them is built. The first call to
// each course function also creates its table. Registration has to come before any attempt to load
// a challenge scene.
void RegisterChallengeScenes(Engine& engine)
{
    RegisterAll(engine, RadarCourses(), BuildRadarScene);
    RegisterAll(engine, TrialCourses(), BuildTrialScene);
    RegisterAll(engine, ArenaCourses(), BuildArenaScene);
}
