/*
 * Places the spots where challenges are entered and registers the billboard that marks them. Build
 * goes through three map sectors, gathers each sector's entries from the course tables and makes
 * one trigger object per entry, under a group for that sector. The positions come from the
 * courses' start points, so moving a course moves its entry too; radar_1 alone is placed from the
 * city spawn. Build makes no billboards itself: Register only supplies their templates, under the
 * name that the trigger class publishes.
 */
#include "content/challenges/ChallengeEntryPoints.h"

#include <string>
#include <vector>

#include "actionphase/challenges/Canvas3DHolder.h"
#include "actionphase/challenges/ChallengeEntryPointTrigger.h"
#include "actionphase/challenges/EntryPointGroup.h"
#include "actionphase/challenges/EntryPointVisualCanvas.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "content/cars/DrivableCarTemplates.h"
#include "content/challenges/ChallengeScenes.h"
#include "content/sectors/SectorKit.h"
#include "platform/engine.h"
#include "platform/mesh_renderer.h"
#include "platform/physics_collider.h"

namespace {
using namespace ChallengeCourses;

constexpr const char* kHolderTemplate = "Canvas3DHolder";
// With the 12 m trigger radius, an entry 15 m back ends 3 m short of the start point.
constexpr float kBeforeCourse = 15.0f;

struct Entry {
    ChallengeID id;
    Vector3 position;
    Quaternion rotation;
};

CoursePoint Before(const CoursePoint& start, float metres)
{
    // Steps back along the heading and keeps the direction. A start at x = 560 heading 90 with 15
    // m gives x = 545, still facing east.
    return {start.position - start.rotation() * Vector3(0.0f, 0.0f, metres), start.heading};
}

template <class Course>
void AddEntries(std::vector<Entry>& entries, const std::vector<Course>& courses, Scenes sector, float before)
{
    for (const Course& course : courses) {
        // radar_1 is left out here because Build adds it from the city spawn; without this test
        // the city would get it twice.
        if (course.sector != sector || course.id == ChallengeID::radar_1) continue;
        const CoursePoint at = Before(course.start, before);
        entries.push_back({course.id, at.position, at.rotation()});
    }
}

// The billboard: a floor ring tinted by the challenge's state on the road, and beside the road a post carrying the
// kind's plate. The post, the plate and its badges grow and shrink with distance about their foot, so they always
// stand.
void BuildBillboard(GameObject& root)
{
    Engine& engine = root.engine();
    const auto ring = SectorKit::Surface(Color(1.0f, 0.77f, 0.0f, 1.0f), 0.3f);
    // The slab is 0.05 m thick and centred at 0.03 m, so its underside clears the ground by 5 mm
    // and does not flicker against it.
    GameObject& marker = SectorKit::Drawn(engine, "FloorMarker", Vector3(0.0f, 0.03f, 0.0f), {6.0f, 0.05f, 6.0f}, ring,
                                          &root.transform());
    GameObject& visuals = engine.CreateGameObject("EntryPointVisualCanvas", root.transform());
    visuals.transform().SetLocalPosition({ChallengeEntryPoints::kPostAside, 0.0f, 0.0f});
    // Post, plate and badges hang under this node, whose origin is the post's foot. The floor
    // marker stays outside it, so scaling the node leaves the ring's size alone.
    GameObject& content = engine.CreateGameObject("CanvasContent", visuals.transform());
    constexpr float kPlateSize = 2.4f;
    constexpr float kPlateFoot = 8.8f;
    const auto plate = SectorKit::Surface(Color(0.1f, 0.12f, 0.16f, 1.0f), 0.5f);
    // The parts stack without gaps: post from 0 to 8.8 m, plate to 11.2 m, badge to 12 m. The
    // later heights derive from kPlateFoot and kPlateSize, so changing those keeps the stack
    // closed.
    SectorKit::Drawn(engine, "Post", Vector3(0.0f, kPlateFoot * 0.5f, 0.0f), {0.22f, kPlateFoot, 0.22f},
                     SectorKit::Surface(Color(0.45f, 0.46f, 0.48f, 1.0f), 0.4f), &content.transform());
    SectorKit::Drawn(engine, "Plate", Vector3(0.0f, kPlateFoot + kPlateSize * 0.5f, 0.0f), {kPlateSize, kPlateSize, 0.15f},
                     plate, &content.transform());
    GameObject& pending = engine.CreateGameObject("NotCompleted", content.transform());
    const Vector3 badge{0.0f, kPlateFoot + kPlateSize + 0.4f, 0.0f};
    SectorKit::Drawn(engine, "Badge", badge, {0.8f, 0.8f, 0.2f}, SectorKit::Surface(Color(1.0f, 0.77f, 0.0f, 1.0f), 0.4f),
                     &pending.transform());
    // Occupies the same spot as the pending badge, and both are active as built. The canvas
    // receives the two parents separately, so each can be switched without touching the other.
    GameObject& done = engine.CreateGameObject("Completed", content.transform());
    SectorKit::Drawn(engine, "Badge", badge, {0.8f, 0.8f, 0.2f}, SectorKit::Surface(Color(0.3f, 0.85f, 0.35f, 1.0f), 0.4f),
                     &done.transform());
    EntryPointVisualCanvas& canvas = visuals.AddComponent<EntryPointVisualCanvas>();
    canvas.CanvasHolderPrefab = kHolderTemplate;
    canvas.CanvasContent = content;
    canvas.notCompletedChallenge = pending;
    canvas.completedChallenge = done;
    canvas.entryPointRenderer = marker.GetComponent<MeshRenderer>();
}

GameObject& Group(Engine& engine, GameObject& parent, const char* name)
{
    GameObject& group = engine.CreateGameObject(name, parent.transform());
    group.AddComponent<EntryPointGroup>();
    return group;
}

void BuildEntry(Engine& engine, GameObject& group, const Entry& entry)
{
    GameObject& object =
        engine.CreateGameObject("ChallengeEntryPoint_" + std::string(EnumName(entry.id).value_or("")), group.transform());
    object.SetLayer(DrivableCars::kDetectPlayerLayer);
    // The pose is set in world space after parenting, so it holds whatever the group's own
    // transform is.
    object.transform().SetPositionAndRotation(entry.position, entry.rotation);
    SphereCollider& sphere = object.AddComponent<SphereCollider>();
    sphere.SetRadius(ChallengeEntryPoints::kRadius);
    // A trigger reports the car's arrival without blocking it.
    sphere.SetIsTrigger(true);
    ChallengeEntryPointTrigger& trigger = object.AddComponent<ChallengeEntryPointTrigger>();
    trigger.challenge = entry.id;
}
}  // namespace

namespace ChallengeEntryPoints {

void Register(Engine& engine)
{
    // BuildBillboard stores the holder's template name in its canvas, so the two templates belong
    // together and must both be registered before a billboard is used.
    engine.RegisterTemplate(ChallengeEntryPointTrigger::kBillboardResource, BuildBillboard);
    engine.RegisterTemplate(kHolderTemplate, [](GameObject& root) { root.AddComponent<Canvas3DHolder>(); });
}

void Build(Engine& engine, const GameObject& citySpawn, ActionPhaseLogic& driver)
{
    GameObject& all = engine.CreateGameObject("ChallengeEntryPoints");
    // The driving logic gets the common parent, through which all three sector groups can be
    // reached.
    driver.challengeEntryPointGroup = all;
    const struct { const char* name; Scenes sector; } sectors[] = {{"EntryPointGroup_City", Scenes::LA_02_SceneCITY},
                                                                   {"EntryPointGroup_Airport", Scenes::LA_02_SceneAIRPORT},
                                                                   {"EntryPointGroup_Offroad", Scenes::LA_02_SceneOFFROAD}};
    for (const auto& sector : sectors) {
        std::vector<Entry> entries;
        if (sector.sector == Scenes::LA_02_SceneCITY) {
            const Transform& spawn = citySpawn.transform();
            // The spawn's pose is read once, here. Moving the spawn after Build does not move the
            // entry.
            entries.push_back({ChallengeID::radar_1, spawn.position() + spawn.forward() * kFirstAhead, spawn.rotation()});
        }
        AddEntries(entries, RadarCourses(), sector.sector, kBeforeCourse);
        AddEntries(entries, TrialCourses(), sector.sector, kBeforeCourse);
        // Arena entries stand only 5 m before the start, so the 12 m trigger reaches 7 m past it.
        // The first row of crashables, 20 m ahead of the start, is still outside.
        AddEntries(entries, ArenaCourses(), sector.sector, 5.0f);
        GameObject& group = Group(engine, all, sector.name);
        for (const Entry& entry : entries) BuildEntry(engine, group, entry);
    }
}

}  // namespace ChallengeEntryPoints
