// Tutorial missions played in a real Traffic drive: the base life of a mission (first play and replay, rewards
// and their save, leaving the mission zones), the entry toast's reward text, the zone discovery mission from the
// city spawn across both borders (first play and replay), and the entry points.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "../actionphase/DriveRun.h"
#include "../app/SavedFiles.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "content/tutorial/TutorialMissionsContent.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/InternetTimeUtility.h"
#include "frame/TimeManagerImpl.h"
#include "frame/LocalizationManager.h"
#include "frame/assetpacks/AssetBundle.h"
#include "monetization/store/UIBonification.h"
#include "platform/asset_packs.h"
#include "platform/transform.h"
#include "playerdata/FTUE_Persistent.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "tutorial/cinematics/CinematicTrigger.h"
#include "tutorial/guidance/Beacon.h"
#include "tutorial/guidance/ZoneCinematicsController.h"
#include "tutorial/missions/ManagerFTUE.h"
#include "tutorial/missions/MissionEntryPointTrigger.h"
#include "tutorial/missions/MissionEntryPointVisualCanvas.h"
#include "tutorial/missions/Mission01_NuevosHorizontes.h"
#include "tutorial/missions/TutorialMissionsSceneController.h"
#include "tutorial/screens/UIMissionController.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/toasts/UIMissionToast.h"
#include "ui/widgets/BeaconManager.h"

namespace {
using ZUNO::FTUE::Mission;
using ZUNO::FTUE::Mission01_NuevosHorizontes;
using State = MissionState::State;
using ZUNO::FTUE::UIMissionController;

constexpr const char* kTestMission = "TestMission";
constexpr const char* kTestMissionId = "test_mission";

// A Traffic drive from the city spawn of a player whose missions tutorial runs, with the controller template's
// pack loaded, a currency mission of the off-road zone added after the three tutorial missions, and the
// missions' remote rewards.
struct MissionDrive {
    MissionDrive()
    {
        auto& config = *drive.profileRun.config->inGameData;
        config.abtest_ftue_missions_delivery.missions_deliverded = true;
        config.abtest_missions_economy.input_mission_1_reward = 1000;
        config.abtest_missions_economy.input_mission_1_second_reward = 250;
        config.abtest_missions_economy.input_mission_1_second_reward_multiplier = 2;
        Engine& engine = drive.engine();
        engine.RegisterTemplate(kTestMission, [](GameObject& root) {
            Mission& mission = root.AddComponent<Mission>();
            mission.data.missionID = kTestMissionId;
            mission.data.missionNameKey = kTestMissionId;
            mission.data.missionZones = {Zone::Forest};
            mission.data.rewardAmount = 150.9f;
            mission.data.rewardAmountSecondTime = 40.0f;
            mission.data.rewardedMultiplierSecondTime = 3;
        });
        GameObject& managers = engine.CreateGameObject("ManagerFTUE");
        TutorialMissionsContent::AddManagerFTUE(managers);
        ManagerFTUE& ftue = *managers.GetComponent<ManagerFTUE>();
        ftue.Initialize(nullptr);
        ftue.StartGameWithFTUE();
        auto pack = std::make_shared<AssetBundle>(TutorialMissionsContent::kSceneControllerPack);
        AssetPackContents contents;
        contents.name = TutorialMissionsContent::kSceneControllerPack;
        TutorialMissionsContent::BuildPack(*pack, contents);
        DeliveryLoader::loadedBundles[pack->name()] = pack;
        TimeManagerImpl& clock = drive.harness().Spawn<TimeManagerImpl>();
        clock.internetTimeUtiliy = &drive.harness().Spawn<InternetTimeUtility>();
        engine.DontDestroyOnLoad(clock.gameObject());
        engine.DontDestroyOnLoad(clock.internetTimeUtiliy->gameObject());
        clock.ResumeTime(false, 0.0f, true);   // as the scene loads of a drive leave it
        drive.scenes->currentGameMode = GameMode::Traffic;
        drive.LoadDrive();
        started = drive.UntilCar();
        if (started) drive.driver()->currentZone = Zone::City;
        controller = TutorialMissionsSceneController::instance();
        if (controller) controller->missionPrefabs.push_back(kTestMission);
        drive.harness().seconds(0.6);
    }

    DAO_FTUE& record() { return drive.profileRun.save.manager->GetPersistent<FTUE_Persistent>()->DAOFTUE; }
    PlayerInfo& profile() { return *drive.profileRun.playerData->profilePlayerInfo; }
    UIMissionController& missionUi() { return *UIMissionController::instance(); }
    int boardProgress() { return missionUi().missionBoard->currentProgress(); }
    std::string boardTitle() { return missionUi().missionBoard->lbTitle[0]->text(); }
    float timeScale() { return drive.engine().time().timeScale(); }
    Mission* Start(int index)
    {
        controller->StartMission(index);
        return controller->GetCurrentMission();
    }
    // Real seconds until the mission board shows (the intro card of a first play comes before it), at most 20.
    bool UntilBoard()
    {
        for (int step = 0; step < 80 && !missionUi().isShowingMissionBoard(); ++step) drive.harness().seconds(0.25);
        drive.harness().frames(2);
        return missionUi().isShowingMissionBoard();
    }
    std::optional<PlayerInfo_DAO> SavedProfile()
    {
        return ReadSaved<PlayerInfo_DAO>(drive.profileRun.save.FilePath("PlayerInfo_DAO_"));
    }
    CinematicTrigger* Border(Zone from, Zone to)
    {
        for (CinematicTrigger* trigger : drive.engine().FindObjectsOfType<CinematicTrigger>(true))
            if (trigger->from == from && trigger->to == to) return trigger;
        return nullptr;
    }

    DriveRun drive;
    bool started = false;
    TutorialMissionsSceneController* controller = nullptr;
};
}  // namespace

// First play, a replay of a mission left in progress and a replay of a completed one: the state saved, the board,
// the completion slow motion, the amount paid with its multiplier, and the reward on disk right after the popup
// opens (the Complete state was saved before it).
TEST(MissionRun, EachPlayPaysItsRewardAndSavesItAtOnce)
{
    struct Case {
        const char* name;
        State saved;
        int paid;
        int multiplier;
    };
    const Case cases[] = {{"first play", State::ToDo, 150, 2},
                          {"replay of a mission left in progress", State::InProgress, 150, 2},
                          {"replay of a completed mission", State::Complete, 40, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionDrive run;
        ASSERT_TRUE(run.started && run.controller);
        if (c.saved != State::ToDo) run.record().SetMissionState(kTestMissionId, c.saved);
        const int before = run.profile().playerPersistentData->totalSoftCurrency();
        Mission* mission = run.Start(3);
        ASSERT_NE(mission, nullptr);
        EXPECT_TRUE(run.controller->IsMissionActive());
        run.drive.harness().seconds(1.0);
        if (c.saved == State::ToDo) {
            EXPECT_TRUE(run.missionUi().startMissionScreen->isShown());
            EXPECT_LT(run.timeScale(), 1e-3f) << "the game stands still under the intro";
            EXPECT_EQ(run.record().GetMissionState(kTestMissionId), State::ToDo);
        }
        ASSERT_TRUE(run.UntilBoard());
        EXPECT_EQ(run.record().GetMissionState(kTestMissionId), c.saved == State::ToDo ? State::InProgress : c.saved);
        EXPECT_EQ(run.boardTitle(), kTestMissionId);
        EXPECT_NEAR(run.timeScale(), 1.0f, 1e-3f);

        mission->CompleteMission();
        run.drive.harness().seconds(0.7);
        EXPECT_NEAR(run.timeScale(), Mission::kCompletionTimeScale, 1e-3f);
        EXPECT_EQ(run.record().GetMissionState(kTestMissionId), State::Complete);
        UIBonification* popup = nullptr;
        for (int step = 0; step < 80 && !popup; ++step) {
            run.drive.harness().seconds(0.25);
            popup = dynamic_cast<UIBonification*>(UINavigationManager::instance()->GetCurrentPopUp());
        }
        ASSERT_NE(popup, nullptr) << "the reward popup follows the end card";
        EXPECT_NEAR(run.timeScale(), Mission::kCompletionTimeScale, 1e-3f) << "held until the reward closes";
        EXPECT_EQ(popup->currencyGain, c.paid);
        EXPECT_EQ(popup->rewardedMultiplier, c.multiplier);
        EXPECT_EQ(run.profile().playerPersistentData->totalSoftCurrency(), before + c.paid);
        run.drive.harness().seconds(1.0);
        std::optional<PlayerInfo_DAO> saved = run.SavedProfile();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->totalSoftCurrency(), before + c.paid);

        popup->Close();
        run.drive.harness().seconds(3.0);
        EXPECT_FALSE(run.controller->IsMissionActive());
        EXPECT_EQ(run.controller->GetCurrentMission(), nullptr);
        EXPECT_NEAR(run.timeScale(), 1.0f, 1e-3f) << "the slow motion ends with the reward";
    }
}

// Leaving the mission zones before ever entering them changes nothing; leaving after entering abandons the
// mission at once, without reward and with its saved state kept.
TEST(MissionRun, LeavingTheMissionZonesAfterEnteringThemAbandonsTheMission)
{
    MissionDrive run;
    ASSERT_TRUE(run.started && run.controller);
    run.record().SetMissionState(kTestMissionId, State::InProgress);
    int ended = 0;
    Mission::MissionCompleted.Add(EventKey::Explicit(&ended), [&ended] { ++ended; });
    const int before = run.profile().playerPersistentData->totalSoftCurrency();
    Mission* mission = run.Start(3);
    ASSERT_NE(mission, nullptr);
    run.drive.harness().seconds(0.5);
    ManagerScenes::OnZoneLoaded.Raise(Zone::Airport);
    EXPECT_TRUE(run.controller->IsMissionActive()) << "never inside the zones yet";
    ManagerScenes::OnZoneLoaded.Raise(Zone::Forest);
    EXPECT_TRUE(mission->playerVisitedMissionZone);
    ManagerScenes::OnZoneLoaded.Raise(Zone::City);
    run.drive.harness().frames(2);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(run.controller->IsMissionActive());
    EXPECT_EQ(run.record().GetMissionState(kTestMissionId), State::InProgress);
    EXPECT_EQ(run.profile().playerPersistentData->totalSoftCurrency(), before);
    for (const Ref<GameObject>& entryPoint : run.controller->missionEntryPoints) EXPECT_TRUE(entryPoint->activeSelf());
}

// The entry toast's reward line: the first-time amount with the car while the car is not had, the later amount
// with a leading blank once the mission is complete.
TEST(MissionRun, TheRewardTextFollowsTheSavedStateAndTheCar)
{
    MissionDrive run;
    ASSERT_TRUE(run.started && run.controller);
    Mission* zones = run.controller->GetMissionAtIndex(0);
    ASSERT_NE(zones, nullptr);
    const std::string sprite = Mission::kRewardSprite;
    const LocalizationManager* texts = LocalizationManager::instance();
    const std::string newCar = texts ? texts->GetLocalizedText(Mission::kNewCarKey) : Mission::kNewCarKey;
    EXPECT_EQ(zones->GetStringRewareded(), sprite + "1000" + Mission::kCarSprite + newCar);
    run.record().SetMissionState("mission_01", State::Complete);
    EXPECT_EQ(zones->GetStringRewareded(), " " + sprite + "250");
}

// From the city spawn the airport border is the nearer: its helper beacon shows first; crossing it raises the
// progress to 1 one second after its cinematic, the off-road border comes next, and crossing that completes the
// mission. A replay after all three zones were found plays the same way, and the saved zones stay all three.
TEST(MissionRun, ZoneDiscoveryCrossesBothBordersFirstPlayAndReplay)
{
    struct Case {
        const char* name;
        State saved;
        int savedZones;
    };
    const Case cases[] = {{"first play", State::ToDo, 0}, {"replay after all zones", State::Complete, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionDrive run;
        ASSERT_TRUE(run.started && run.controller);
        run.record().SetMissionState("mission_01", c.saved);
        run.record().SetDiscoveredZonesMask(c.savedZones);
        auto* mission = dynamic_cast<Mission01_NuevosHorizontes*>(run.Start(0));
        ASSERT_NE(mission, nullptr);
        ASSERT_TRUE(run.UntilBoard());
        EXPECT_EQ(run.boardProgress(), 0);
        CinematicTrigger* airport = run.Border(Zone::City, Zone::Airport);
        CinematicTrigger* forest = run.Border(Zone::City, Zone::Forest);
        ASSERT_TRUE(airport && forest);
        EXPECT_EQ(mission->currentTrigger.get(), airport);
        ASSERT_EQ(BeaconManager::instance()->beacons.size(), 1u);
        EXPECT_EQ(BeaconManager::instance()->beacons[0]->data.type, BeaconType::airport);

        mission->OnOnCarTrigger(airport);
        EXPECT_TRUE(BeaconManager::instance()->beacons.empty());
        mission->OnCinematicCompleted(airport);
        run.drive.harness().seconds(0.5);
        EXPECT_EQ(run.boardProgress(), 0) << "the progress waits one second";
        run.drive.harness().seconds(0.7);
        EXPECT_EQ(run.boardProgress(), 1);
        EXPECT_EQ(mission->newZonesVisited, 2);
        run.drive.harness().seconds(1.0);
        EXPECT_EQ(mission->currentTrigger.get(), forest);

        mission->OnOnCarTrigger(forest);
        mission->OnCinematicCompleted(forest);
        EXPECT_EQ(mission->newZonesVisited, 3);
        run.drive.harness().seconds(1.5);
        EXPECT_EQ(run.record().GetMissionState("mission_01"), State::Complete);
        EXPECT_EQ(run.boardProgress(), 2);
        mission->Deactivate();
        run.drive.harness().frames(2);
        EXPECT_EQ(run.record().discoveredZonesMask(), 7);
    }
}

// Driving into an entry point offers its mission on the HUD toast; leaving hides the toast a second (game time)
// later, and coming back within that second keeps it. Starting the mission hides every entry point, and its end
// shows them again with the completed mission's billboard switched to its completed mark.
TEST(MissionRun, EntryPointsOfferTheirMissionAndComeBackWhenItEnds)
{
    MissionDrive run;
    ASSERT_TRUE(run.started && run.controller);
    ASSERT_EQ(run.controller->missionEntryPoints.size(), 3u);
    GameObject& entry = *run.controller->missionEntryPoints[0];
    EXPECT_FALSE(entry.activeInHierarchy()) << "hidden while the zone guidance runs";
    ZUNO::FTUE::ZoneCinematicsController::AllZonesJustVisited.Raise();
    ASSERT_TRUE(entry.activeInHierarchy()) << "the guidance's end brings them in the same drive";
    run.drive.harness().frames(2);
    auto* trigger = entry.GetComponent<MissionEntryPointTrigger>();
    ASSERT_NE(trigger, nullptr);
    ASSERT_TRUE(trigger->canvas) << "the billboard resource was placed";
    const Vector3 at = entry.transform().position();
    const Quaternion east = Quaternion::identity();
    ActionPhaseLogic& driver = *run.drive.driver();
    auto* toast = run.drive.engine().FindObjectOfType<UIMissionToast>(true);
    ASSERT_NE(toast, nullptr);

    driver.RespawnCar(at, east);
    run.drive.harness().seconds(0.5);
    EXPECT_TRUE(toast->showed());
    EXPECT_EQ(toast->missionIndex(), 0);
    driver.RespawnCar(at + Vector3(60.0f, 0.0f, 0.0f), east);
    run.drive.harness().seconds(0.5);
    EXPECT_TRUE(toast->showed()) << "the hide waits a second";
    driver.RespawnCar(at, east);
    run.drive.harness().seconds(1.5);
    EXPECT_TRUE(toast->showed()) << "back inside within the second";
    driver.RespawnCar(at + Vector3(60.0f, 0.0f, 0.0f), east);
    run.drive.harness().seconds(1.5);
    EXPECT_FALSE(toast->showed());

    run.record().SetMissionState("mission_01", MissionState::State::InProgress);
    Mission* mission = run.Start(0);
    ASSERT_NE(mission, nullptr);
    for (const Ref<GameObject>& point : run.controller->missionEntryPoints) EXPECT_FALSE(point->activeSelf());
    run.record().SetMissionState("mission_01", MissionState::State::Complete);
    mission->Deactivate();
    run.drive.harness().frames(2);
    for (const Ref<GameObject>& point : run.controller->missionEntryPoints) EXPECT_TRUE(point->activeSelf());
    EXPECT_TRUE(trigger->canvas->missionCompleted);
    EXPECT_TRUE(trigger->canvas->completedIcon == nullptr || trigger->canvas->completedIcon->gameObject().activeSelf());
}
