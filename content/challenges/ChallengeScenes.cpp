#include "content/challenges/ChallengeScenes.h"

#include <memory>
#include <string>
#include <vector>

#include "actionphase/challenges/RadarInGameManager.h"
#include "actionphase/challenges/RadarTrigger.h"
#include "actionphase/challenges/ZAV_WaypointFinal.h"
#include "content/WorldLayout.h"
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

constexpr float kGateWidth = 2.0f * WorldLayout::kRoadHalfWidth + 2.0f;
constexpr float kGateHeight = 6.0f;
constexpr float kTravelClipSeconds = 3.0f;

// A course point: where it stands and which way the road runs there (degrees about the up axis; 90 is east).
struct CoursePoint {
    Vector3 position;
    float heading = 90.0f;
    Quaternion rotation() const { return Quaternion::Euler(0.0f, heading, 0.0f); }
};

struct RadarCourse {
    Scenes scene;
    ChallengeID id;
    Scenes sector;
    CoursePoint start;
    std::vector<CoursePoint> traps;
    CoursePoint finish;
};

CoursePoint OnAvenue(float x)
{
    return {{x, 0.0f, WorldLayout::kMainAvenueZ - 0.5f * WorldLayout::kLaneWidth}, 90.0f};
}

// radar_1 runs east down the city's main avenue: traps 100, 200 and 300 m from the start, the finish at 350 m.
const std::vector<RadarCourse>& RadarCourses()
{
    static const std::vector<RadarCourse> courses{
        {Scenes::LA_05_Challenge_RADAR_01, ChallengeID::radar_1, Scenes::LA_02_SceneCITY, OnAvenue(20.0f),
         {OnAvenue(120.0f), OnAvenue(220.0f), OnAvenue(320.0f)}, OnAvenue(370.0f)},
    };
    return courses;
}

BoxCollider& TriggerBox(GameObject& object, const Vector3& size)
{
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetCenter({0.0f, size.y * 0.5f, 0.0f});
    box.SetIsTrigger(true);
    return box;
}

// Two posts and a beam across the road, with a lamp under the beam.
GameObject& Gantry(Engine& engine, const std::string& name, const CoursePoint& at, const Color& colour, Transform* parent)
{
    GameObject& gantry = parent ? engine.CreateGameObject(name, *parent) : engine.CreateGameObject(name);
    gantry.transform().SetPositionAndRotation(at.position, at.rotation());
    const auto frame = Surface(Color(0.32f, 0.34f, 0.38f, 1.0f), 0.4f);
    const auto paint = Surface(colour, 0.6f);
    const float half = kGateWidth * 0.5f;
    Drawn(engine, "PostLeft", at.position + at.rotation() * Vector3(-half, kGateHeight * 0.5f, 0.0f),
          {0.4f, kGateHeight, 0.4f}, frame, &gantry.transform(), at.rotation());
    Drawn(engine, "PostRight", at.position + at.rotation() * Vector3(half, kGateHeight * 0.5f, 0.0f),
          {0.4f, kGateHeight, 0.4f}, frame, &gantry.transform(), at.rotation());
    Drawn(engine, "Beam", at.position + Vector3(0.0f, kGateHeight, 0.0f), {kGateWidth + 0.4f, 0.8f, 0.6f}, paint,
          &gantry.transform(), at.rotation());
    GameObject& lamp = engine.CreateGameObject("Lamp", gantry.transform());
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
    GameObject& gantry = Gantry(engine, "Gantry", at, Color(0.95f, 0.2f, 0.15f, 1.0f), &trap.transform());
    radar.toggleGroup = {Ref<GameObject>(gantry)};
    return radar;
}

// The finish arch; its trigger is a child, so hiding the arch also takes the trigger away.
ZAV_WaypointFinal& BuildFinish(Engine& engine, const CoursePoint& at, Transform& parent)
{
    GameObject& arch = Gantry(engine, "WaypointFinal", at, Color(0.2f, 0.85f, 0.3f, 1.0f), &parent);
    GameObject& trigger = engine.CreateGameObject("FinishTrigger", arch.transform());
    trigger.transform().SetPositionAndRotation(at.position, at.rotation());
    TriggerBox(trigger, {kGateWidth, kGateHeight, 3.0f});
    return trigger.AddComponent<ZAV_WaypointFinal>();
}

VirtualCamera& ShotOf(Engine& engine, const std::string& name, const Vector3& from, const Vector3& to, Transform& parent)
{
    GameObject& shot = engine.CreateGameObject(name, parent);
    shot.transform().SetPositionAndRotation(from, Quaternion::LookRotation(to - from, Vector3::up()));
    VirtualCamera& camera = shot.AddComponent<VirtualCamera>();
    camera.lens.farClipPlane = 1500.0f;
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
    const Vector3 side = start.rotation() * Vector3(12.0f, 0.0f, -20.0f);
    VirtualCamera& first = ShotOf(engine, "ShotStart", start.position + up + side, end.position, travelling.transform());
    VirtualCamera& second = ShotOf(engine, "ShotFinish", end.position + up - side, start.position, travelling.transform());
    auto asset = std::make_shared<TimelineAsset>();
    asset->cameraTracks.push_back(
        {brain, {{{0.0, kTravelClipSeconds}, first}, {{kTravelClipSeconds, kTravelClipSeconds}, second}}});
    PlayableDirector& director = travelling.AddComponent<PlayableDirector>();
    director.playableAsset = asset;
    director.extrapolationMode = DirectorWrapMode::None;
    travelling.SetActive(false);
    return director;
}

GameObject& StartPoint(Engine& engine, const CoursePoint& at)
{
    GameObject& start = engine.CreateGameObject("StartPoint");
    start.transform().SetPositionAndRotation(at.position, at.rotation());
    return start;
}

void BuildRadarScene(Engine& engine, const RadarCourse& course)
{
    GameObject& root = engine.CreateGameObject("RadarInGameManager");
    RadarInGameManager& manager = root.AddComponent<RadarInGameManager>();
    manager.challengeID = course.id;
    manager.mapSector = course.sector;
    manager.startPoint = StartPoint(engine, course.start);
    manager.playableDirector = BuildTravelling(engine, course.start, course.finish);
    GameObject& traps = engine.CreateGameObject("Radars");
    for (std::size_t i = 0; i < course.traps.size(); ++i)
        manager.radars.emplace_back(BuildTrap(engine, static_cast<int>(i) + 1, course.traps[i], traps.transform()));
    manager.finalTrigger = BuildFinish(engine, course.finish, traps.transform());
}

}  // namespace

void RegisterChallengeScenes(Engine& engine)
{
    for (const RadarCourse& course : RadarCourses()) {
        engine.scenes().RegisterScene(SceneName(course.scene), static_cast<int>(course.scene),
                                      [&course](Engine& e) { BuildRadarScene(e, course); });
    }
}
