/*
 * Builds the tutorial's three missions from one table, Missions(), whose order is the mission
 * index that prefabs, entry points and triggers share. Register turns the rows into engine
 * templates and hooks BuildPack into bundle loading. BuildPack then offers the scene controller as
 * an asset, and AddManagerFTUE points the manager at it by the same two names. When the controller
 * template is built, it lists the mission names and creates one inactive entry point per row. A
 * mission template first adds its own component and then receives its data.
 */
#include "content/tutorial/TutorialMissionsContent.h"

#include <string>
#include <vector>

#include "content/cars/DrivableCarTemplates.h"
#include "content/tutorial/TutorialMissionSites.h"
#include "content/sectors/WorldLayout.h"
#include "content/sectors/SectorKit.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/assetpacks/AssetBundle.h"
#include "platform/asset_packs.h"
#include "platform/engine.h"
#include "platform/mesh_renderer.h"
#include "platform/physics_collider.h"
#include "platform/transform.h"
#include "tutorial/missions/ManagerFTUE.h"
#include "tutorial/cinematics/CinematicTrigger.h"
#include "tutorial/missions/Mission.h"
#include "tutorial/missions/Mission01_NuevosHorizontes.h"
#include "tutorial/missions/MissionEntryPointTrigger.h"
#include "tutorial/missions/MissionEntryPointVisualCanvas.h"
#include "tutorial/missions/TutorialMissionsSceneController.h"

namespace {
using namespace ZUNO::FTUE;

// Serves as both the trigger's radius and half the floor marker's width, so the 12-unit marker
// shows where the entry reacts.
constexpr float kEntryRadius = 6.0f;
// Shared by the floor marker, the badges and the canvas, so a mission's state has the same colour
// in each place.
const Color kOpenColor{1.0f, 0.77f, 0.0f, 1.0f};
const Color kDoneColor{0.3f, 0.85f, 0.35f, 1.0f};

// Two items are to be collected although three zones are listed: the city is where the player
// starts out, and only the off-road zone and the airport count as discoveries. The reward type is
// Car, so carID is set beside the amounts.
MissionData Mission01Data()
{
    MissionData data;
    data.missionID = "mission_01";
    data.missionNameKey = "str_mission_01_name";
    data.description = "Discover the off-road zone and the airport by crossing their borders.";
    data.missionType = MissionType::Exploration;
    data.missionZones = {Zone::City, Zone::Forest, Zone::Airport};
    data.missionGoalKey = "str_mission_01_goal";
    data.progressType = MissionProgressType::Collection;
    data.numItemsToCollect = 2;
    data.rewardType = MissionRewardType::Car;
    data.rewardAmount = 1000.0f;
    data.rewardAmountSecondTime = 250.0f;
    data.rewardedMultiplierSecondTime = 2;
    data.carID = CarID::car_002;
    data.miniTipboxKeys = {"str_mission_01_tip_01"};
    return data;
}

// Five items are asked for while the field holds kRockBatchCount = 7 batches, so two may be left
// standing. The goal must not rise above that count, or the mission could not be finished.
MissionData Mission03Data()
{
    MissionData data;
    data.missionID = "mission_03";
    data.missionNameKey = "str_mission_03_name";
    data.description = "Crash into the rock batches of the off-road zone.";
    data.missionType = MissionType::Destruction;
    data.missionZones = {Zone::Forest};
    data.missionGoalKey = "str_mission_03_goal";
    data.progressType = MissionProgressType::Collection;
    data.numItemsToCollect = 5;
    data.rewardAmount = 2000.0f;
    data.rewardAmountSecondTime = 400.0f;
    data.rewardedMultiplierSecondTime = 3;
    data.miniTipboxKeys = {"str_mission_03_tip_01", "str_mission_03_tip_02"};
    return data;
}

// The six items equal kMarkedPaneCount, so no pane can be spared. The number is written out here,
// not taken from the constant: change both together.
MissionData Mission04Data()
{
    MissionData data;
    data.missionID = "mission_04";
    data.missionNameKey = "str_mission_04_name";
    data.description = "Break the marked glass panes at the airport site.";
    data.missionType = MissionType::Destruction;
    data.missionZones = {Zone::Airport};
    data.missionGoalKey = "str_mission_04_goal";
    data.progressType = MissionProgressType::Collection;
    data.numItemsToCollect = 6;
    data.rewardAmount = 3000.0f;
    data.rewardAmountSecondTime = 600.0f;
    data.rewardedMultiplierSecondTime = 3;
    // By index: the intro line, the way to the site, the breaking at the site.
    data.miniTipboxKeys = {"str_mission_04_tip_00", "str_mission_04_tip_01", "str_mission_04_tip_02"};
    return data;
}

// One row of the mission table. `data` is a function, so the MissionData is made afresh for each
// built template, and `add` must return the mission component it put on the root, since the data
// is written into that.
struct MissionTemplate {
    const char* name;
    MissionData (*data)();
    Vector3 entryPoint;   // on the centre line of a road of the mission's zone
    float heading;        // along that road: the billboard's post stands beside it on the right
    Mission& (*add)(GameObject& root, const char* name);
};

// One way across a border. `direction` must have length 1, because it is multiplied by a distance
// to step back from the border.
struct HelperPoint {
    Zone from;
    Zone to;
    Vector3 border;
    Vector3 direction;   // from `from` into `to`
};

// The zone-discovery mission with a helper point 60 m before each border that leads into the off-road zone or
// the airport, named by that border's cinematic.
Mission& AddZoneDiscovery(GameObject& root, const char*)
{
    constexpr float kBeforeBorder = 60.0f;
    // The border between airport and off-road zone appears twice with opposite directions. Its two
    // points therefore end up 60 units to either side of it, one for each way of driving across.
    const HelperPoint helpers[] = {
        {Zone::City, Zone::Airport, WorldLayout::kCityAirportBorder, {1.0f, 0.0f, 0.0f}},
        {Zone::City, Zone::Forest, WorldLayout::kCityOffroadBorder, {0.0f, 0.0f, 1.0f}},
        {Zone::Airport, Zone::Forest, WorldLayout::kAirportOffroadBorder, {0.0f, 0.0f, 1.0f}},
        {Zone::Forest, Zone::Airport, WorldLayout::kAirportOffroadBorder, {0.0f, 0.0f, -1.0f}},
    };
    Mission01_NuevosHorizontes& mission = root.AddComponent<Mission01_NuevosHorizontes>();
    for (const HelperPoint& helper : helpers) {
        // The name depends on the order of the two zones, so Airport to Forest and Forest to
        // Airport give separate objects. Swapping `from` and `to` would tie a point to the
        // opposite crossing.
        GameObject& point = root.engine().CreateGameObject(CinematicTrigger::AnimationTriggerName(helper.from, helper.to),
                                                           root.transform());
        // Stepping back against the direction of travel puts the point on the side the player
        // comes from: with direction (0, 0, 1) it lies at the border's z minus 60.
        point.transform().SetPosition(helper.border - helper.direction * kBeforeBorder);
        mission.helperPoints.emplace_back(point);
    }
    mission.offroadTextKey = "str_mission_01_tip_offroad";
    mission.airportTextKey = "str_mission_01_tip_airport";
    return mission;
}

// Mission 1 waits on the avenue west of the spawn, mission 3 just past the off-road border on the north road,
// mission 4 on the avenue past the airport border.
const std::vector<MissionTemplate>& Missions()
{
    // The static vector is built on the first call and never changed. Register's callbacks keep
    // references to its elements, so it must neither become a local copy nor grow later. A row's
    // position is its mission index, so inserting a row renumbers those after it.
    static const std::vector<MissionTemplate> missions{
        {TutorialMissionsContent::kMission01, Mission01Data, {-200.0f, 0.0f, WorldLayout::kMainAvenueZ}, 90.0f,
         AddZoneDiscovery},
        {TutorialMissionsContent::kMission03, Mission03Data, {0.0f, 0.0f, WorldLayout::kCity.maxZ + 60.0f}, 0.0f,
         TutorialMissionSites::AddMission03},
        {TutorialMissionsContent::kMission04, Mission04Data,
         {WorldLayout::kCity.maxX + 120.0f, 0.0f, WorldLayout::kMainAvenueZ}, 90.0f, TutorialMissionSites::AddMission04},
    };
    return missions;
}

// The data is assigned to the component that `add` returns, so `add` cannot read it yet, and
// whatever it wrote into `data` itself would be replaced.
void BuildMission(GameObject& root, const MissionTemplate& mission)
{
    mission.add(root, mission.name).data = mission.data();
}

// A ring on the road tinted by the mission's state, and beside the road, right of the entry, a post and a plate
// with the kind's badge or the completed mark. Post, plate and badges turn and scale with distance about their
// foot, so they always stand.
void BuildBillboard(GameObject& root)
{
    Engine& engine = root.engine();
    // The other heights follow from this one. The post is centred at 5.1 and ends at 10.2, the
    // plate is centred at 11.0 and ends at 11.8, and the 0.9-high badge is centred at 12.25, so it
    // rests exactly on the plate.
    constexpr float kPlateFoot = 10.2f;
    constexpr Vector3 kPlateSize{3.0f, 1.6f, 0.15f};
    GameObject& content = engine.CreateGameObject("CanvasContent", root.transform());
    // The offset is local to the billboard's root, so it points to the right of whatever heading
    // the root has been given.
    content.transform().SetLocalPosition({TutorialMissionsContent::kPostAside, 0.0f, 0.0f});
    SectorKit::Drawn(engine, "Post", Vector3(0.0f, kPlateFoot * 0.5f, 0.0f), {0.2f, kPlateFoot, 0.2f},
                     SectorKit::Surface(Color(0.8f, 0.8f, 0.82f, 1.0f), 0.3f), &content.transform());
    SectorKit::Drawn(engine, "Plate", Vector3(0.0f, kPlateFoot + kPlateSize.y * 0.5f, 0.0f), kPlateSize,
                     SectorKit::Surface(Color(0.1f, 0.12f, 0.16f, 1.0f), 0.5f), &content.transform());
    const Vector3 badge{0.0f, kPlateFoot + kPlateSize.y + 0.45f, 0.0f};
    GameObject& open = engine.CreateGameObject("MissionIcon", content.transform());
    SectorKit::Drawn(engine, "Badge", badge, {0.9f, 0.9f, 0.2f}, SectorKit::Surface(kOpenColor, 0.4f), &open.transform());
    GameObject& done = engine.CreateGameObject("CompletedIcon", content.transform());
    SectorKit::Drawn(engine, "Badge", badge, {0.9f, 0.9f, 0.2f}, SectorKit::Surface(kDoneColor, 0.4f), &done.transform());
    // Both badges take up the same place, so only one may show at a time; the open one is the
    // starting state.
    done.SetActive(false);
    MissionEntryPointVisualCanvas& canvas = root.AddComponent<MissionEntryPointVisualCanvas>();
    canvas.CanvasContent = content;
    canvas.missionTitleKey = "str_mission_entry_title";
    canvas.notCompletedColor = kOpenColor;
    canvas.completedColor = kDoneColor;
}

// Makes the trigger zone and floor marker for one row of the table. `index` must be the row's
// position, since it goes into both the object's name and the trigger.
void BuildEntryPoint(Engine& engine, Transform& parent, int index, const MissionTemplate& mission)
{
    const Vector3& position = mission.entryPoint;
    GameObject& entry = engine.CreateGameObject("MissionEntryPoint_" + std::to_string(index), parent);
    entry.SetLayer(DrivableCars::kDetectPlayerLayer);
    entry.transform().SetPositionAndRotation(position, Quaternion::Euler(0.0f, mission.heading, 0.0f));
    SphereCollider& sphere = entry.AddComponent<SphereCollider>();
    sphere.SetRadius(kEntryRadius);
    sphere.SetIsTrigger(true);
    // The marker is 0.05 thick and centred 0.03 up, which leaves its underside 0.005 above the
    // entry's height and keeps the two surfaces from flickering into each other.
    GameObject& mark = SectorKit::Drawn(engine, "FloorMarker", position + Vector3(0.0f, 0.03f, 0.0f),
                                        {2.0f * kEntryRadius, 0.05f, 2.0f * kEntryRadius},
                                        SectorKit::Surface(kOpenColor, 0.3f), &entry.transform());
    MissionEntryPointTrigger& trigger = entry.AddComponent<MissionEntryPointTrigger>();
    trigger.missionIndex = index;
    trigger.rend = mark.GetComponent<MeshRenderer>();
    // The entry is handed over switched off once it is fully set up. Neither this function nor
    // BuildSceneController switches it on.
    entry.SetActive(false);
}

// The controller is placed under the driving scene's driver, which stands at the world origin: the entry points
// keep world positions.
void BuildSceneController(GameObject& root)
{
    Engine& engine = root.engine();
    TutorialMissionsSceneController& controller = root.AddComponent<TutorialMissionsSceneController>();
    GameObject& entries = engine.CreateGameObject("MissionEntryPoints", root.transform());
    const std::vector<MissionTemplate>& missions = Missions();
    // The prefab name and the entry point are made in the same pass, so index i means the same
    // mission in missionPrefabs, in the trigger and in missionEntryPoints.
    for (std::size_t i = 0; i < missions.size(); ++i) {
        controller.missionPrefabs.push_back(missions[i].name);
        BuildEntryPoint(engine, entries.transform(), static_cast<int>(i), missions[i]);
    }
    // The list is read back from the children in the order they were created. `entries` must
    // therefore hold nothing but entry points; the floor markers do not disturb this, being
    // children of the entries.
    for (int i = 0; i < entries.transform().childCount(); ++i) {
        controller.missionEntryPoints.push_back(entries.transform().GetChild(i)->gameObject());
    }
}
}  // namespace

namespace TutorialMissionsContent {

void Register(Engine& engine)
{
    for (const MissionTemplate& mission : Missions()) {
        // The callback holds a reference to the table row and may run long after this loop. That
        // works because the row belongs to the static vector in Missions().
        engine.RegisterTemplate(mission.name, [&mission](GameObject& root) { BuildMission(root, mission); });
    }
    // The billboard is registered under the trigger class's own resource name, so the two cannot
    // drift apart.
    engine.RegisterTemplate(MissionEntryPointTrigger::kVisualCanvasResource, BuildBillboard);
    DeliveryLoader::RegisterBundleBuilder("TutorialMissionsContent", BuildPack);
}

void BuildPack(AssetBundle& bundle, const AssetPackContents& contents)
{
    if (contents.name != kSceneControllerPack) return;
    // Only the builder function is handed over here. The asset name has to be the one
    // AddManagerFTUE stores, or the manager's reference would lead nowhere.
    bundle.AddObject(kSceneControllerAsset, BuildSceneController);
}

// Stores the controller's asset and pack names and loads nothing itself, so it does not need the
// pack at this point.
void AddManagerFTUE(GameObject& object)
{
    ManagerFTUE& manager = object.AddComponent<ManagerFTUE>();
    manager.tutorialMissionsSceneControllerPrefab.name = kSceneControllerAsset;
    manager.tutorialMissionsSceneControllerPrefab.bundleName = kSceneControllerPack;
}

}  // namespace TutorialMissionsContent
