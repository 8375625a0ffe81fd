// The destruction missions on a real drive: the airport glass mission's site beacon, counting only at the site,
// the first break's slow motion, one completion however many panes break while the game slows down, and every
// pane whole again at the next play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actionphase/DriveRun.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "frame/TimeManager.h"
#include "frame/TimeManagerImpl.h"
#include "frame/InternetTimeUtility.h"
#include "frame/RemoteConfig.h"
#include "frame/remote_config/RemoteData.h"
#include "playerdata/FTUE_Persistent.h"
#include "playerdata/ManagerSaveGame.h"
#include "platform/mesh_renderer.h"
#include "platform/physics_collider.h"
#include "platform/transform.h"
#include "tutorial/guidance/Beacon.h"
#include "actionphase/driving/TriggerListener.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "platform/camera.h"
#include "platform/timeline.h"
#include "tutorial/cinematics/CinematicControllerFTUE.h"
#include "tutorial/missions/Mission03.h"
#include "tutorial/missions/IDColliderMission02.h"
#include "ui/widgets/HighlightBillboard.h"
#include "tutorial/missions/Mission03RockBatch.h"
#include "tutorial/missions/Mission03TriggerListener.h"
#include "tutorial/missions/Mission04.h"
#include "tutorial/missions/Mission04Glass.h"
#include "content/tutorial/TutorialMissionsContent.h"
#include "content/sectors/SectorScenes.h"
#include "frame/Scenes.h"
#include "platform/scene_manager.h"
#include "ui/widgets/BeaconManager.h"
#include "ui/widgets/UIMiniTipBoxController.h"
#include "world/props/ZAV_CrashableObject_Glass.h"
#include "world/props/ZAV_CrashableObject_MultipleParts.h"

using namespace ZUNO::FTUE;

namespace {

// A drive in the city with the game clock and the tutorial record, and the player's car with its trigger.
struct DestructionMission : ::testing::Test {
    // The clock and the tutorial record exist before the drive loads, and the car is read only
    // after UntilCar has succeeded. A failed ASSERT_TRUE returns from here at once, so the lines
    // below it never follow a missing car. Nothing here starts a mission: the derived fixtures do
    // that when a test asks for one.
    void SetUp() override
    {
        EngineHarness& game = drive.harness();
        clock = &game.Spawn<TimeManagerImpl>();
        clock->internetTimeUtiliy = &game.Spawn<InternetTimeUtility>();
        game->DontDestroyOnLoad(clock->gameObject());   // on the persistent managers in the game
        game->DontDestroyOnLoad(clock->internetTimeUtiliy->gameObject());
        ManagerSaveGame* saves = ManagerSaveGame::instance();
        // A record that the save manager already holds is kept, so a second one is never added
        // over it.
        if (!saves->GetPersistent<FTUE_Persistent>()) saves->Add_PersistentData(std::make_shared<FTUE_Persistent>());
        drive.LoadDrive();
        ASSERT_TRUE(drive.UntilCar());
        car = drive.driver()->PlayerCar.get();
        carTrigger = car->GetComponentInChildren<PlayerTrigger>()->GetComponent<Collider>();
        // The arguments are ignored, so any mission's completion raises the count. It is not reset
        // within a test, which is why a second, unwanted completion would show as 2.
        Mission::Analytics_MissionComplete.Add(EventKey::Explicit(this), [this](std::string, bool, CarID) { ++completions; });
    }

    // The driver's zone is set before the event is raised, so a handler that asks the driver sees
    // the new zone and not the old one. The car itself does not move, and no frame runs here.
    void EnterZone(Zone zone)
    {
        drive.driver()->currentZone = zone;
        ManagerScenes::OnZoneLoaded.Raise(zone);
    }
    // Empty references are skipped, so the size counts live beacons only. The list is a snapshot
    // of plain pointers that own nothing; take a new one after anything that may add or remove a
    // beacon.
    std::vector<Beacon*> Beacons()
    {
        std::vector<Beacon*> live;
        for (const Ref<Beacon>& beacon : BeaconManager::instance()->beacons)
            if (beacon) live.push_back(beacon.get());
        return live;
    }
    // Read afresh at each call. A test that compares against the starting place has to save it
    // before anything moves the car.
    Vector3 CarPosition() const { return car->transform().position(); }

    // The pointers below own nothing: they refer to objects inside this drive, and they are null
    // until SetUp has filled them.
    DriveRun drive;
    TimeManagerImpl* clock = nullptr;
    GameObject* car = nullptr;
    Collider* carTrigger = nullptr;
    int completions = 0;
};

// Sets out the world a glass mission needs but no mission, so each test chooses when it starts and
// with how many marker planes. The site and the panes have to exist first, because StartMission
// hands the site over and the panes are what the mission counts.
struct GlassMission : DestructionMission {
    void SetUp() override
    {
        DestructionMission::SetUp();
        EngineHarness& game = drive.harness();
        site = &game->CreateGameObject("Site");
        // At 400 m the car starts far outside the site beacon's radius of 100, so no test is at
        // the site before it calls ReachSite.
        site->transform().SetPosition(car->transform().position() + Vector3(400.0f, 0.0f, 0.0f));
        // Two marked panes (the marker on the pane, and on the shelter above one), one plain pane.
        markedOnPane = &Pane("PaneA", nullptr);
        markedOnPane->gameObject().AddComponent<Mission04Glass>();
        GameObject& shelter = game->CreateGameObject("Shelter");
        shelter.AddComponent<Mission04Glass>();
        markedAbove = &Pane("PaneB", &shelter.transform());
        plain = &Pane("PaneC", nullptr);
        // Set before any mission starts. StartMission fills in no reward itself, so the 3000 that
        // the completion test finds in the mission's data can be traced back to this value.
        RemoteConfig::instance()->inGameData->abtest_missions_economy.input_mission_4_reward = 3000;
    }

    // With a parent the pane becomes its child, which is how one pane gets its marker from the
    // object above it. The trigger collider goes on first, so it is already there when the glass
    // component is added.
    ZAV_CrashableObject_Glass& Pane(const char* name, Transform* parent)
    {
        Engine& e = drive.engine();
        GameObject& pane = parent ? e.CreateGameObject(name, *parent) : e.CreateGameObject(name);
        pane.AddComponent<BoxCollider>().SetIsTrigger(true);
        return pane.AddComponent<ZAV_CrashableObject_Glass>();
    }
    // A mission object as the template gives it: the site, one plane per marked pane, tips by index.
    Mission04& StartMission(int planes = 2)
    {
        // All data and references are filled in before Activate, and no frame runs before the
        // mission is returned. With planes at 0 the mission has targets but nothing to mark them
        // with.
        GameObject& object = drive.engine().CreateGameObject("Mission04");
        Mission04& mission = object.AddComponent<Mission04>();
        mission.data.missionID = "mission_04";
        mission.data.missionZones = {Zone::Airport};
        // Equal to the number of marked panes, so one break leaves the mission open and both are
        // needed to finish it.
        mission.data.numItemsToCollect = 2;
        // The order matters: the tests expect the second key on the way to the site and the third
        // once the car is there.
        mission.data.miniTipboxKeys = {"tip_intro", "tip_go_to_site", "tip_break_panes"};
        mission.missionLocation = *site;
        for (int i = 0; i < planes; ++i) {
            GameObject& plane = drive.engine().CreateGameObject("Plane" + std::to_string(i));
            plane.AddComponent<MeshRenderer>();
            mission.planeCrashes.emplace_back(plane);
        }
        mission.SetMissionState(MissionState::State::InProgress);   // no intro card: straight to the board
        mission.Activate();
        return mission;
    }
    void EnterAirport() { EnterZone(Zone::Airport); }
    // The car is put down 20 m from the site, inside its beacon.
    void ReachSite()
    {
        const Vector3 near = site->transform().position() - Vector3(20.0f, 0.0f, 0.0f);
        // With the site 400 m from the start along x, the car lands at 380. The rotation is kept,
        // so only the position changes.
        drive.driver()->RespawnCar(near, car->transform().rotation());
        // The mission needs frames to notice where the car now is. Callers check right after this
        // that the site beacon is gone, or break panes that should count.
        drive.harness().frames(5);
    }
    // Calls the pane's trigger hook directly, with no physics contact and no driving. A pane can
    // therefore be broken while the car is anywhere, which lets the tests tell a broken pane from
    // a counted one.
    void Break(ZAV_CrashableObject_Glass& pane) { ComponentHooks::TriggerEnter(pane, *carTrigger); }
    // A box that is absent or not showing gives an empty string, so comparing with a key also
    // proves that the tip is on screen. Text left in a hidden box does not pass.
    std::string MiniTip()
    {
        const FTUEUIMiniTipBox* box = UIMiniTipBoxController::instance()->currentBox();
        return box && box->isShowing ? box->lbText->text() : "";
    }

    GameObject* site = nullptr;
    ZAV_CrashableObject_Glass* markedOnPane = nullptr;
    ZAV_CrashableObject_Glass* markedAbove = nullptr;
    ZAV_CrashableObject_Glass* plain = nullptr;
};

// The rock mission as its template builds it: three batches north of the car, each with its outer volume, marker
// and crash trigger, two start poses, a 2-second intro and a world beacon.
struct RockMission : DestructionMission {
    // Each call builds a separate mission with its own batches, so what a second play knows about
    // the first cannot come from these objects. Positions are taken from the car as it stands at
    // the call, so a later mission is laid out from wherever the car has got to.
    Mission03& StartMission()
    {
        Engine& e = drive.engine();
        GameObject& object = e.CreateGameObject("Mission03");
        Mission03& mission = object.AddComponent<Mission03>();
        mission.data.missionID = "mission_03";
        mission.data.missionZones = {Zone::Forest};
        // Two of the three batches are enough, which leaves a spare one to crash after the goal
        // has been met.
        mission.data.numItemsToCollect = 2;
        for (int i = 0; i < 3; ++i) {
            GameObject& batch = e.CreateGameObject("Rocks" + std::to_string(i), object.transform());
            batch.SetActive(false);   // woken whole, as an instantiated template is
            // The batches stand 200, 260 and 320 m ahead of the car. With a radius of 15 their
            // volumes are 30 m apart, and the first begins at 185, beyond the start poses at 150,
            // so the car is not placed inside any of them.
            batch.transform().SetPosition(CarPosition() + Vector3(0.0f, 0.0f, 200.0f + 60.0f * static_cast<float>(i)));
            batch.AddComponent<SphereCollider>().SetIsTrigger(true);
            batch.GetComponent<SphereCollider>()->SetRadius(15.0f);
            // The references are set while the batch is still inactive, so they are in place when
            // its components wake.
            Mission03RockBatch& rocks = batch.AddComponent<Mission03RockBatch>();
            rocks.trigger = batch.AddComponent<TriggerListener>();
            rocks.beacon3D = e.CreateGameObject("Marker", batch.transform());
            GameObject& crash = e.CreateGameObject("Crash", batch.transform());
            crash.AddComponent<BoxCollider>();
            crash.AddComponent<Mission03TriggerListener>();
            batch.SetActive(true);
            mission.rocks.emplace_back(rocks);
        }
        // The two poses share their distance ahead and differ only by 40 m sideways, which is
        // enough to tell which of them was used.
        mission.spawnAfterCinematicCity = Pose("FromCity", {0.0f, 0.5f, 150.0f});
        mission.spawnAfterCinematicAirport = Pose("FromAirport", {40.0f, 0.5f, 150.0f});
        GameObject& intro = e.CreateGameObject("Intro", object.transform());
        PlayableDirector& director = intro.AddComponent<PlayableDirector>();
        director.playableAsset = std::make_shared<TimelineAsset>();
        // This one clip, from 0 to 2 seconds, is all the timeline holds, and it gives the intro
        // its length.
        director.playableAsset->activationTracks.push_back({&e.CreateGameObject("Shot", intro.transform()), {{0.0, 2.0}}});
        // With None the director stops at the end and neither holds the last frame nor loops. The
        // entry test waits for IsPlaying to turn false by itself.
        director.extrapolationMode = DirectorWrapMode::None;
        CinematicControllerFTUE& controller = intro.AddComponent<CinematicControllerFTUE>();
        GameObject& camera = e.CreateGameObject("IntroCamera", intro.transform());
        controller.cinematicCamera = camera.AddComponent<Camera>();
        camera.SetActive(false);
        mission.cinematicControllerIntro = controller;
        GameObject& world = e.CreateGameObject("MissionBeacon", object.transform());
        // Switched off before the Beacon goes on, so the component does not wake while the mission
        // is still being put together.
        world.SetActive(false);
        mission.beacon = world.AddComponent<Beacon>();
        mission.SetMissionState(MissionState::State::InProgress);
        mission.Activate();
        // One frame passes after activation, so the mission has been updated once before the test
        // enters a zone.
        drive.harness().frames(1);
        return mission;
    }
    // The offset counts from the car's position at the time of the call, not from the origin or
    // the mission object.
    GameObject& Pose(const char* name, Vector3 offset)
    {
        GameObject& pose = drive.engine().CreateGameObject(name);
        pose.transform().SetPosition(CarPosition() + offset);
        return pose;
    }
    // Reaches the crash volume's listener through the batch's children and hands it the player's
    // trigger, so the car need not be near. The batch index is 0 to 2, as built in StartMission.
    void Crash(Mission03& mission, int batch)
    {
        auto* listener = mission.rocks[static_cast<std::size_t>(batch)]->GetComponentInChildren<Mission03TriggerListener>();
        ComponentHooks::TriggerEnter(*listener, *carTrigger);
    }
    static bool MarkerShown(const Mission03& mission, int batch)
    {
        return mission.rocks[static_cast<std::size_t>(batch)]->beacon3D->activeSelf();
    }
    // Looks at the outer volume's listener, not at the marker object, so it tells whether a marker
    // may appear and not whether one does. One disabled listener is enough for false; false does
    // not mean that all of them are off.
    static bool MarkersAllowed(const Mission03& mission)
    {
        for (const Ref<Mission03RockBatch>& batch : mission.rocks)
            if (!batch->trigger->enabled()) return false;
        return true;
    }
};

}  // namespace

// Each way in runs on a drive of its own, so each is the mission's first entry.
struct RockMissionEntry {
    // Used as the suffix of the generated test name, so it has to be unique among the rows and
    // hold only letters, digits and underscores.
    const char* name;
    Zone cameFrom;
    // Has to match the offset StartMission gives the pose for this way in; change both together.
    Vector3 poseOffset;
    bool skipAtOnce;
};

// RockMission already derives from the test base class, so only the parameter interface is added.
// TestWithParam would bring in a second copy of that base.
struct RockMissionEntries : RockMission, ::testing::WithParamInterface<RockMissionEntry> {};

// One row watches the intro to its end and the other skips it, so each way in also covers one way
// through the intro. The expected places are 40 m apart and the test allows 2 m, so using the
// wrong pose fails.
INSTANTIATE_TEST_SUITE_P(WaysIn, RockMissionEntries,
                         ::testing::Values(RockMissionEntry{"FromTheCity", Zone::City, {0.0f, 0.5f, 150.0f}, false},
                                           RockMissionEntry{"FromTheAirportIntroSkipped", Zone::Airport,
                                                            {40.0f, 0.5f, 150.0f}, true}),
                         [](const ::testing::TestParamInfo<RockMissionEntry>& entry) { return entry.param.name; });

TEST_P(RockMissionEntries, TheFirstEntryIntoTheOffRoadZonePlaysTheIntroAndPlacesTheCarByWhereItCameFrom)
{
    const RockMissionEntry& c = GetParam();
    // Saved before the intro moves the car. No frame runs between here and StartMission, so the
    // poses are measured from the same point.
    const Vector3 start = CarPosition();
    EnterZone(c.cameFrom);
    Mission03& mission = StartMission();
    drive.harness().seconds(0.5);
    EXPECT_FALSE(MarkersAllowed(mission)) << "no markers before the off-road zone";
    EXPECT_FALSE(mission.cinematicControllerIntro->IsPlaying());

    EnterZone(Zone::Forest);
    drive.harness().frames(2);
    ASSERT_TRUE(mission.cinematicControllerIntro->IsPlaying());
    EXPECT_TRUE(UIActionPhaseLogic::instance()->inCinematic());
    if (c.skipAtOnce) mission.cinematicControllerIntro->OnSkipped();
    drive.harness().seconds(1.2);
    // Only x and z are compared, so the car settling on its wheels does not matter.
    const Vector3 off = CarPosition() - (start + c.poseOffset);
    EXPECT_LT(Vector2(off.x, off.z).magnitude(), 2.0f) << "placed 1 s into the intro";
    EXPECT_EQ(UIActionPhaseLogic::instance()->inTipbox, !c.skipAtOnce) << "the objective tip unless skipped";
    EXPECT_EQ(MarkersAllowed(mission), c.skipAtOnce) << "a skip ends the intro early";

    drive.harness().seconds(1.5);
    EXPECT_FALSE(mission.cinematicControllerIntro->IsPlaying());
    EXPECT_TRUE(MarkersAllowed(mission)) << "markers once the intro has finished";
    EXPECT_FALSE(UIActionPhaseLogic::instance()->inCinematic());
    EXPECT_EQ(Beacons().size(), 1u) << "the mission's world beacon";
}

// Runs two plays in one drive: the first crashes a batch and is abandoned, the second must find
// that batch already gone and counted.
TEST_F(RockMission, CrashedBatchesCountOnceVanishFiveRealSecondsLaterAndStayCrashedForTheNextPlay)
{
    Mission03& first = StartMission();
    EnterZone(Zone::Forest);
    // Outlasts the 2-second intro, so the crashes come during play.
    drive.harness().seconds(3.0);
    Crash(first, 1);
    Crash(first, 1);
    EXPECT_EQ(first.rocksCrashed, 1) << "a batch counts once";
    // At a tenth of the speed, 4.9 real seconds are only 0.49 s of game time, and the removal at
    // 5.1 real seconds comes at 0.51. A delay counted in game time would leave the batch standing.
    drive.harness().SetTimeScale(0.1f);
    drive.harness().seconds(4.9);
    EXPECT_TRUE(first.rocks[1]->gameObject().activeSelf());
    drive.harness().seconds(0.2);
    EXPECT_FALSE(first.rocks[1]->gameObject().activeSelf()) << "gone 5 s of real time after the crash";
    drive.harness().SetTimeScale(1.0f);

    EnterZone(Zone::City);   // leaving the zone abandons the play
    drive.harness().frames(2);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(Beacons().empty());

    Mission03& second = StartMission();
    EXPECT_EQ(second.rocksCrashed, 1) << "the batch crashed in the abandoned play is counted";
    EXPECT_FALSE(second.rocks[1]->gameObject().activeSelf());
    EnterZone(Zone::Forest);
    // Two frames are far shorter than the intro, so the markers cannot be there because an intro
    // has run out.
    drive.harness().frames(2);
    EXPECT_FALSE(second.cinematicControllerIntro->IsPlaying()) << "the intro plays once a run";
    EXPECT_TRUE(MarkersAllowed(second)) << "markers at once";
}

// The goal is 2, so the crash of batch 2 reaches it and that of batch 1 comes too late to matter.
// Completion is checked on both sides of the one-second wait: none after 0.9 s, one after 1.2 s.
TEST_F(RockMission, TheLastNeededBatchCompletesOnceAfterASecondOfRealTimeAndTheNextPlayStartsFromZero)
{
    Mission03& mission = StartMission();
    EnterZone(Zone::Forest);
    drive.harness().seconds(3.0);
    Crash(mission, 0);
    Crash(mission, 2);
    drive.harness().frames(2);
    EXPECT_LT(TimeManager::TimeScale(), 1.0f) << "the game slows at once";
    Crash(mission, 1);   // one more while it slows down
    drive.harness().realTime(0.0);
    drive.harness().seconds(0.9, 1.0f / 60.0f);
    EXPECT_EQ(completions, 0);
    drive.harness().seconds(0.3);
    EXPECT_EQ(completions, 1) << "completed once";
    EXPECT_EQ(mission.GetMissionState(), MissionState::State::Complete);
    // The record of crashed batches is shared by all plays. Once it is empty, the next mission has
    // nothing to count from; no second mission is started here to show it.
    EXPECT_FALSE(Mission03::crashedRocks.has_value());
}

TEST_F(GlassMission, TheSiteBeaconAppearsInTheAirportAndOnlyBreaksAtTheSiteCount)
{
    Mission04& mission = StartMission();
    drive.harness().frames(2);
    EXPECT_TRUE(Beacons().empty()) << "no beacon outside the airport";

    EnterAirport();
    // Asserted, because taking the front of an empty list in the next line would be undefined.
    ASSERT_EQ(Beacons().size(), 1u);
    Beacon& beacon = *Beacons().front();
    EXPECT_EQ(beacon.data.type, BeaconType::Destruction);
    EXPECT_FLOAT_EQ(beacon.data.radius, 100.0f);
    EXPECT_EQ(beacon.data.target.get(), site);
    drive.harness().seconds(3.0);
    EXPECT_EQ(MiniTip(), "tip_go_to_site");

    Break(*plain);
    EXPECT_EQ(mission.currentCrashes, 0) << "not listening before the site is reached";
    ReachSite();
    EXPECT_TRUE(Beacons().empty());
    drive.harness().seconds(3.0);
    EXPECT_EQ(MiniTip(), "tip_break_panes");

    Break(*markedAbove);
    EXPECT_EQ(mission.currentCrashes, 1);
    // Either entry is accepted, because the order in which the mission lists its targets is not
    // assumed.
    EXPECT_TRUE(mission.glasses[0]->crashed || mission.glasses[1]->crashed);
    drive.harness().seconds(0.5);
    EXPECT_NEAR(TimeManager::TimeScale(), 0.01f, 0.005f) << "the first break slows the game to 0.01";
    // About 1.5 s after the break in all, enough for the game to slow down, hold and return to
    // full speed.
    drive.harness().seconds(1.0);
    EXPECT_FLOAT_EQ(TimeManager::TimeScale(), 1.0f) << "and it comes back after its ramps";

    // Makes the pane whole so that the next call is a real break. The count of 1 then shows that
    // the mission remembers the target, not that the pane ignored the hit.
    markedAbove->ReactivateGlass();
    Break(*markedAbove);
    EXPECT_EQ(mission.currentCrashes, 1) << "a counted target does not count again";
    EXPECT_EQ(completions, 0);
}

// A target the template gave no marker plane still counts once.
TEST_F(GlassMission, ATargetWithoutAMarkerPlaneCountsOnce)
{
    Mission04& mission = StartMission(0);
    EnterAirport();
    ReachSite();
    Break(*markedOnPane);
    markedOnPane->ReactivateGlass();
    Break(*markedOnPane);
    EXPECT_EQ(mission.currentCrashes, 1);
}

// Reaching the site once is not enough to keep counting: the car is moved away again and the
// mission has to go back to waiting for it.
TEST_F(GlassMission, DrivingBeyondReachBringsTheBeaconBackAndBreaksStopCounting)
{
    Mission04& mission = StartMission();
    EnterAirport();
    ReachSite();
    drive.harness().frames(2);
    // One metre past the 150 m limit. The beacon's own radius is 100, so the distance for losing
    // the site is larger than that circle.
    drive.driver()->RespawnCar(site->transform().position() - Vector3(151.0f, 0.0f, 0.0f), car->transform().rotation());
    drive.harness().seconds(0.6);
    ASSERT_EQ(Beacons().size(), 1u) << "beyond 150 m the site beacon returns";
    Break(*markedOnPane);
    EXPECT_EQ(mission.currentCrashes, 0);
    // The pane keeps its own broken state, apart from the mission's count.
    EXPECT_TRUE(markedOnPane->hitted) << "the pane stays broken";
}

TEST_F(GlassMission, TheGoalCompletesOnceAndTheNextPlayStartsWithEveryPaneWhole)
{
    Mission04& mission = StartMission();
    EnterAirport();
    ReachSite();
    Break(*markedOnPane);
    Break(*markedAbove);
    EXPECT_EQ(mission.currentCrashes, 2);
    // Completion waits a second of real time; a pane marked anew meanwhile breaks again but finishes nothing more.
    mission.glasses[0]->crashed = false;
    markedOnPane->ReactivateGlass();
    Break(*markedOnPane);
    // Longer than the one-second wait, so a second completion started by the extra break would
    // have time to show.
    drive.harness().seconds(1.5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(mission.GetMissionState(), MissionState::State::Complete);
    EXPECT_FLOAT_EQ(mission.data.rewardAmount, 3000.0f);

    // Broken so that an unmarked pane, which the mission does not count, is also seen to be
    // restored.
    Break(*plain);
    // No frame runs between this call and the checks, so the panes have to be whole as soon as the
    // new mission has been activated.
    Mission04& replay = StartMission();
    EXPECT_EQ(replay.currentCrashes, 0);
    for (ZAV_CrashableObject_Glass* pane : {markedOnPane, markedAbove, plain}) EXPECT_FALSE(pane->hitted);
}

// The templates as the game places them: enough rock batches, each wired, for the goal; a plane for every marked
// pane the airport sector holds; the tip keys the glass mission reads by index.
TEST_F(DestructionMission, TheMissionTemplatesHoldWhatTheirGoalsNeed)
{
    // The sector scenes have to be registered before one can be loaded by name.
    RegisterSectorScenes(drive.engine());
    // Additive loading keeps the drive and adds the airport's panes to it, so they can be searched
    // for below.
    drive.engine().scenes().LoadScene(SceneName(Scenes::LA_02_SceneAIRPORT), LoadSceneMode::Additive);
    drive.harness().frames(3);
    GameObject* rocksObject = drive.engine().Instantiate(TutorialMissionsContent::kMission03);
    ASSERT_NE(rocksObject, nullptr);
    const Mission03& rocks = *rocksObject->GetComponent<Mission03>();
    EXPECT_GE(static_cast<int>(rocks.rocks.size()), rocks.data.numItemsToCollect);
    for (std::size_t i = 0; i < rocks.rocks.size(); ++i) {
        const Ref<Mission03RockBatch>& batch = rocks.rocks[i];
        // Asserted, because the lines below follow these references without checking them again.
        ASSERT_TRUE(batch && batch->trigger && batch->beacon3D && batch->crashableObject_MultipleParts);
        const auto* crash = batch->GetComponentInChildren<Mission03TriggerListener>();
        ASSERT_NE(crash, nullptr);
        const auto* id = crash->GetComponent<IDColliderMission02>();
        ASSERT_NE(id, nullptr) << "batch " << i;
        EXPECT_EQ(id->id, static_cast<int>(i)) << "the crash volume tells its batch apart";
        EXPECT_FALSE(batch->beacon3D->activeSelf());
        const auto* marker = batch->beacon3D->GetComponent<HighlightBillboard>();
        ASSERT_NE(marker, nullptr) << "the marker is a highlight on its batch";
        EXPECT_EQ(marker->objective.get(), &batch->gameObject());
        EXPECT_EQ(batch->beacon3D->transform().parent(), &batch->transform());
        ASSERT_TRUE(marker->quad);
        EXPECT_EQ(marker->quad->transform().localPosition(), Vector3(0.0f, 2.6f, 0.0f)) << "over the pile";
    }
    EXPECT_TRUE(rocks.spawnAfterCinematicCity && rocks.spawnAfterCinematicAirport && rocks.beacon);
    ASSERT_TRUE(rocks.cinematicControllerIntro);
    EXPECT_GT(rocks.cinematicControllerIntro->GetComponent<PlayableDirector>()->duration(), 2.0);

    GameObject* glassObject = drive.engine().Instantiate(TutorialMissionsContent::kMission04);
    ASSERT_NE(glassObject, nullptr);
    const Mission04& glass = *glassObject->GetComponent<Mission04>();
    // Counts markers in everything loaded. The test uses the base fixture, which makes no panes of
    // its own, so none of the glass fixture's markers get into the number.
    const std::size_t marked = drive.engine().FindObjectsOfType<Mission04Glass>().size();
    // Exact on purpose: a marked pane added to the sector without a plane in the template fails
    // here, and so does a plane too many.
    EXPECT_EQ(glass.planeCrashes.size(), marked);
    EXPECT_GE(static_cast<int>(marked), glass.data.numItemsToCollect);
    EXPECT_GE(glass.data.miniTipboxKeys.size(), 3u);
    EXPECT_TRUE(glass.missionLocation);
}
