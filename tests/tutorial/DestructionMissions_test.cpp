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
#include "tutorial/missions/Mission04.h"
#include "tutorial/missions/Mission04Glass.h"
#include "ui/widgets/BeaconManager.h"
#include "ui/widgets/UIMiniTipBoxController.h"
#include "world/props/ZAV_CrashableObject_Glass.h"

using namespace ZUNO::FTUE;

namespace {

struct GlassMission : ::testing::Test {
    void SetUp() override
    {
        EngineHarness& game = drive.harness();
        clock = &game.Spawn<TimeManagerImpl>();
        clock->internetTimeUtiliy = &game.Spawn<InternetTimeUtility>();
        game->DontDestroyOnLoad(clock->gameObject());   // on the persistent managers in the game
        game->DontDestroyOnLoad(clock->internetTimeUtiliy->gameObject());
        ManagerSaveGame* saves = ManagerSaveGame::instance();
        if (!saves->GetPersistent<FTUE_Persistent>()) saves->Add_PersistentData(std::make_shared<FTUE_Persistent>());
        drive.LoadDrive();
        ASSERT_TRUE(drive.UntilCar());
        car = drive.driver()->PlayerCar.get();
        carTrigger = car->GetComponentInChildren<PlayerTrigger>()->GetComponent<Collider>();
        site = &game->CreateGameObject("Site");
        site->transform().SetPosition(car->transform().position() + Vector3(400.0f, 0.0f, 0.0f));
        // Two marked panes (the marker on the pane, and on the shelter above one), one plain pane.
        markedOnPane = &Pane("PaneA", nullptr);
        markedOnPane->gameObject().AddComponent<Mission04Glass>();
        GameObject& shelter = game->CreateGameObject("Shelter");
        shelter.AddComponent<Mission04Glass>();
        markedAbove = &Pane("PaneB", &shelter.transform());
        plain = &Pane("PaneC", nullptr);
        RemoteConfig::instance()->inGameData->abtest_missions_economy.input_mission_4_reward = 3000;
        ZAV_CrashableObject_Glass::Hitted.Add(EventKey::Explicit(this), [this](ZAV_CrashableObject_Glass*) { ++breaks; });
        Mission::Analytics_MissionComplete.Add(EventKey::Explicit(this), [this](std::string, bool, CarID) { ++completions; });
    }
    void TearDown() override
    {
        ZAV_CrashableObject_Glass::ResetForNewRun();
        Mission::ResetForNewRun();
    }

    ZAV_CrashableObject_Glass& Pane(const char* name, Transform* parent)
    {
        Engine& e = drive.engine();
        GameObject& pane = parent ? e.CreateGameObject(name, *parent) : e.CreateGameObject(name);
        pane.AddComponent<BoxCollider>().SetIsTrigger(true);
        return pane.AddComponent<ZAV_CrashableObject_Glass>();
    }
    // A mission object as the template gives it: the site, one plane per marked pane, tips by index.
    Mission04& StartMission()
    {
        GameObject& object = drive.engine().CreateGameObject("Mission04");
        Mission04& mission = object.AddComponent<Mission04>();
        mission.data.missionID = "mission_04";
        mission.data.missionZones = {Zone::Airport};
        mission.data.numItemsToCollect = 2;
        mission.data.miniTipboxKeys = {"tip_intro", "tip_go_to_site", "tip_break_panes"};
        mission.missionLocation = *site;
        for (int i = 0; i < 2; ++i) {
            GameObject& plane = drive.engine().CreateGameObject("Plane" + std::to_string(i));
            plane.AddComponent<MeshRenderer>();
            mission.planeCrashes.emplace_back(plane);
        }
        mission.SetMissionState(MissionState::State::InProgress);   // no intro card: straight to the board
        mission.Activate();
        return mission;
    }
    void EnterAirport()
    {
        drive.driver()->currentZone = Zone::Airport;
        ManagerScenes::OnZoneLoaded.Raise(Zone::Airport);
    }
    std::vector<Beacon*> Beacons()
    {
        std::vector<Beacon*> live;
        for (const Ref<Beacon>& beacon : BeaconManager::instance()->beacons)
            if (beacon) live.push_back(beacon.get());
        return live;
    }
    // The car is put down 20 m from the site, inside its beacon.
    void ReachSite()
    {
        const Vector3 near = site->transform().position() - Vector3(20.0f, 0.0f, 0.0f);
        drive.driver()->RespawnCar(near, car->transform().rotation());
        drive.harness().frames(5);
    }
    void Break(ZAV_CrashableObject_Glass& pane) { ComponentHooks::TriggerEnter(pane, *carTrigger); }
    std::string MiniTip()
    {
        const FTUEUIMiniTipBox* box = UIMiniTipBoxController::instance()->currentBox();
        return box && box->isShowing ? box->lbText->text() : "";
    }

    DriveRun drive;
    TimeManagerImpl* clock = nullptr;
    GameObject* car = nullptr;
    Collider* carTrigger = nullptr;
    GameObject* site = nullptr;
    ZAV_CrashableObject_Glass* markedOnPane = nullptr;
    ZAV_CrashableObject_Glass* markedAbove = nullptr;
    ZAV_CrashableObject_Glass* plain = nullptr;
    int breaks = 0;
    int completions = 0;
};

}  // namespace

TEST_F(GlassMission, TheSiteBeaconAppearsInTheAirportAndOnlyBreaksAtTheSiteCount)
{
    Mission04& mission = StartMission();
    drive.harness().frames(2);
    EXPECT_TRUE(Beacons().empty()) << "no beacon outside the airport";

    EnterAirport();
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
    EXPECT_TRUE(mission.glasses[0]->crashed || mission.glasses[1]->crashed);
    drive.harness().seconds(0.5);
    EXPECT_NEAR(TimeManager::TimeScale(), 0.01f, 0.005f) << "the first break slows the game to 0.01";
    drive.harness().seconds(1.0);
    EXPECT_FLOAT_EQ(TimeManager::TimeScale(), 1.0f) << "and it comes back after its ramps";

    markedAbove->ReactivateGlass();
    Break(*markedAbove);
    EXPECT_EQ(mission.currentCrashes, 1) << "a counted target does not count again";
    EXPECT_EQ(completions, 0);
}

TEST_F(GlassMission, DrivingBeyondReachBringsTheBeaconBackAndBreaksStopCounting)
{
    Mission04& mission = StartMission();
    EnterAirport();
    ReachSite();
    drive.harness().frames(2);
    drive.driver()->RespawnCar(site->transform().position() - Vector3(151.0f, 0.0f, 0.0f), car->transform().rotation());
    drive.harness().seconds(0.6);
    ASSERT_EQ(Beacons().size(), 1u) << "beyond 150 m the site beacon returns";
    Break(*markedOnPane);
    EXPECT_EQ(mission.currentCrashes, 0);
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
    drive.harness().seconds(1.5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(mission.GetMissionState(), MissionState::State::Complete);
    EXPECT_FLOAT_EQ(mission.data.rewardAmount, 3000.0f);

    Break(*plain);
    Mission04& replay = StartMission();
    EXPECT_EQ(replay.currentCrashes, 0);
    for (ZAV_CrashableObject_Glass* pane : {markedOnPane, markedAbove, plain}) EXPECT_FALSE(pane->hitted);
}
