// The missions tutorial in real drives: which drives get the tutorial scene controller from its pack template,
// what the remote switch and the debug choice decide at start-up, a template that cannot be loaded, and the
// developer-only tutorial selector.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "../actionphase/DriveRun.h"
#include "GameHarness.h"
#include "content/tutorial/TutorialMissionsContent.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/assetpacks/AssetBundle.h"
#include "platform/asset_packs.h"
#include "platform/transform.h"
#include "playerdata/FTUE_Persistent.h"
#include "playerdata/ZAV_ObscuredPrefs.h"
#include "tutorial/missions/DebugFTUE_TutorialSelector.h"
#include "tutorial/missions/ManagerFTUE.h"
#include "tutorial/missions/TutorialMissions.h"
#include "tutorial/missions/TutorialMissionsSceneController.h"
#include "tutorial/screens/UINavManagerFTUE.h"
#include "actionphase/driving/UIPause.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "actionphase/hud/UIHUD.h"
#include "frontend/menu/UIStarterPackPopUp.h"
#include "platform/ui_toolkit.h"
#include "ui/navigation/UINavigationManager.h"
#include "world/lighting/DayNightManagerHD.h"

namespace {
using DayNight = DayNightManagerHD::DayNightState;

// A drive in `mode` of a player whose missions tutorial was started at start-up, with the "hd_assets" pack
// loaded (built by the content, or empty when `withTemplate` is false).
struct TutorialDrive {
    explicit TutorialDrive(GameMode mode, bool withTemplate = true)
    {
        drive.profileRun.config->inGameData->abtest_ftue_missions_delivery.missions_deliverded = true;
        GameObject& managers = drive.engine().CreateGameObject("ManagerFTUE");
        TutorialMissionsContent::AddManagerFTUE(managers);
        ftue = managers.GetComponent<ManagerFTUE>();
        ftue->Initialize(nullptr);
        ftue->StartGameWithFTUE();
        auto pack = std::make_shared<AssetBundle>(TutorialMissionsContent::kSceneControllerPack);
        AssetPackContents contents;
        contents.name = withTemplate ? TutorialMissionsContent::kSceneControllerPack : "other";
        TutorialMissionsContent::BuildPack(*pack, contents);
        DeliveryLoader::loadedBundles[pack->name()] = pack;
        drive.scenes->currentGameMode = mode;
        DayNightManagerHD::ResetState(DayNight::Night);
    }

    bool Start()
    {
        drive.LoadDrive();
        return drive.UntilCar();
    }
    ZUNO::FTUE::TutorialMissions* tutorial() const
    {
        return dynamic_cast<ZUNO::FTUE::TutorialMissions*>(ftue->GetTutorialPending());
    }

    DriveRun drive;
    ManagerFTUE* ftue = nullptr;
};
}  // namespace

TEST(TutorialSession, ATrafficDriveGetsTheSceneControllerUnderTheDriverInDaylight)
{
    TutorialDrive run(GameMode::Traffic);
    ASSERT_TRUE(run.Start());
    TutorialMissionsSceneController* controller = TutorialMissionsSceneController::instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->transform().parent(), &run.drive.driver()->transform());
    EXPECT_EQ(run.tutorial()->tutorialSceneController.get(), controller);
    EXPECT_EQ(controller->tutorialMissions, run.tutorial());
    EXPECT_EQ(DayNightManagerHD::GetState(), DayNight::Day);
    ASSERT_EQ(controller->missionPrefabs.size(), 3u);
    const char* ids[] = {"mission_01", "mission_03", "mission_04"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(controller->GetMissionAtIndex(i), nullptr) << i;
        EXPECT_EQ(controller->GetMissionAtIndex(i)->data.missionID, ids[i]);
    }
    EXPECT_EQ(controller->missionEntryPoints.size(), 3u);
    EXPECT_FALSE(run.drive.engine().log().Contains("BundleObject has failed to load"));
}

TEST(TutorialSession, AnotherModeGetsNoControllerAndLosesOneLeftAlive)
{
    TutorialDrive run(GameMode::Free);
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(TutorialMissionsSceneController::instance(), nullptr);
    EXPECT_EQ(DayNightManagerHD::GetState(), DayNight::Night) << "only a tutorial drive resets the day";

    run.drive.scenes->currentGameMode = GameMode::Traffic;
    run.tutorial()->OnTutorialSceneReady();
    ASSERT_NE(TutorialMissionsSceneController::instance(), nullptr);
    run.drive.scenes->currentGameMode = GameMode::Checkpoint;
    run.tutorial()->OnTutorialSceneReady();
    run.drive.harness().frames(1);
    EXPECT_EQ(TutorialMissionsSceneController::instance(), nullptr);
}

TEST(TutorialSession, ATemplateThatCannotBeLoadedLeavesTheDriveWithoutMissions)
{
    TutorialDrive run(GameMode::Traffic, false);
    ASSERT_TRUE(run.Start());
    EXPECT_TRUE(run.drive.engine().log().Contains("BundleObject has failed to load: TutorialMissionsSceneController"));
    EXPECT_EQ(TutorialMissionsSceneController::instance(), nullptr);
    EXPECT_EQ(run.tutorial()->tutorialSceneController.get(), nullptr);
    run.drive.harness().seconds(1.0);
    EXPECT_NE(run.drive.driver()->PlayerCar, nullptr) << "the drive goes on";
}

// The tutorial drive's HUD takes the tutorial's navigation manager: Escape acts once per two seconds and, with no
// popup open, goes to the tutorial; the starter-pack popup is refused; the pause screen's resume still works.
TEST(TutorialSession, TheTutorialDrivesNavigationRateLimitsEscapeAndRefusesTheStarterPack)
{
    TutorialDrive run(GameMode::Traffic);
    ASSERT_TRUE(run.Start());
    auto* navigation = dynamic_cast<ZUNO::FTUE::UINavManagerFTUE*>(UINavigationManager::instance());
    ASSERT_NE(navigation, nullptr);
    EXPECT_TRUE(navigation->CheckEnableBack());

    int heard = 0;
    ZUNO::FTUE::UINavManagerFTUE::OnBackFtue.Add(EventKey::Explicit(&heard), [&heard] { ++heard; });
    UiSystem& ui = *UiSystem::Of(run.drive.engine());
    run.drive.harness().seconds(2.1);   // the cooldown the drive's Back allowance started
    NavScreen* before = navigation->GetCurrentScreen();
    for (int press = 0; press < 2; ++press) {
        ui.events().backAction.Raise();
        run.drive.harness().seconds(0.5);
    }
    EXPECT_EQ(heard, 1) << "two presses within 2 s act once";
    EXPECT_EQ(navigation->GetCurrentScreen(), before) << "Escape went to the tutorial, not to the screens";
    ZUNO::FTUE::UINavManagerFTUE::OnBackFtue.Remove(EventKey::Explicit(&heard));

    GameObject& offer = run.drive.engine().CreateGameObject("UIStarterPackPopUp");
    navigation->ShowPopUp(&offer.AddComponent<UIStarterPackPopUp>());
    EXPECT_FALSE(navigation->AnyActivePopUp());

    UIActionPhaseLogic::instance()->uiHud()->GoToPause();
    run.drive.harness().frames(3);
    auto* pause = dynamic_cast<UIPause*>(navigation->GetCurrentScreen());
    ASSERT_NE(pause, nullptr);
    pause->GoToGame();
    run.drive.harness().frames(3);
    EXPECT_EQ(navigation->GetCurrentScreen(), before) << "the pause screen's resume closes it";
}

TEST(TutorialSession, ADriveWithoutTheTutorialKeepsThePlainNavigation)
{
    TutorialDrive run(GameMode::Free);
    ASSERT_TRUE(run.Start());
    ASSERT_NE(UINavigationManager::instance(), nullptr);
    EXPECT_EQ(dynamic_cast<ZUNO::FTUE::UINavManagerFTUE*>(UINavigationManager::instance()), nullptr);
}

// The remote switch once the configuration has been read, the debug choice over it, and a configuration not yet
// read, which lets a pending tutorial start and leaves the switch to each drive.
TEST(TutorialSession, TheRemoteSwitchAndTheDebugChoiceDecideWhetherTheGameStartsWithTheTutorial)
{
    struct Case {
        const char* name;
        bool configurationRead;
        bool switchOn;
        int debugChoice;
        bool pending;
        bool allowed;
    };
    const Case cases[] = {
        {"read, switch on", true, true, -1, true, true},
        {"read, switch off", true, false, -1, false, false},
        {"not read, switch off", false, false, -1, true, false},
        {"read, switch off, debug choice 1", true, false, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialDrive run(GameMode::Traffic);
        run.drive.profileRun.config->isRemoteConfigReaded = c.configurationRead;
        run.drive.profileRun.config->inGameData->abtest_ftue_missions_delivery.missions_deliverded = c.switchOn;
        ManagerFTUE::debug_FirstTutorial = c.debugChoice;
        EXPECT_EQ(run.ftue->PendingFTUE(), c.pending);
        EXPECT_EQ(ManagerFTUE::IsMissionsTutorialAllowedRemoteConfig(), c.allowed);
        ASSERT_TRUE(run.Start());
        EXPECT_EQ(TutorialMissionsSceneController::instance() != nullptr, c.allowed);
    }
}

// A run whose start-up did not start the tutorial offers no missions, even when the switch turns on later.
TEST(TutorialSession, ATutorialNotStartedAtStartUpBringsNoMissionsLater)
{
    DriveRun drive;
    drive.profileRun.config->isRemoteConfigReaded = true;
    ManagerFTUE& ftue = drive.harness().Spawn<ManagerFTUE>();
    ftue.Initialize(nullptr);
    EXPECT_FALSE(ftue.PendingFTUE());
    drive.profileRun.config->inGameData->abtest_ftue_missions_delivery.missions_deliverded = true;
    drive.scenes->currentGameMode = GameMode::Traffic;
    drive.LoadDrive();
    ASSERT_TRUE(drive.UntilCar());
    EXPECT_EQ(TutorialMissionsSceneController::instance(), nullptr);
}

// Outside a developer build the selector's buttons neither change the tutorial choice nor restart the game.
TEST(TutorialSession, TheTutorialSelectorDoesNothingInAReleaseBuild)
{
    GameHarness harness;
    bool restarted = false;
    harness->scenes().RegisterScene(DebugFTUE_TutorialSelector::kFirstScene, 0, [&restarted](Engine&) { restarted = true; });
    DebugFTUE_TutorialSelector& selector = harness.Spawn<DebugFTUE_TutorialSelector>();
    for (int option : {0, 1, ManagerFTUE::kNoTutorial}) selector.Pressed_Option(option);
    harness.frames(2);
    EXPECT_EQ(ManagerFTUE::debug_FirstTutorial, -1);
    EXPECT_FALSE(ManagerFTUE::debug_ResetProgress);
    EXPECT_FALSE(restarted);
}

// A torn tutorial file gives a fresh record filled from the old-version store: a progress of 1 there leaves no
// tutorial pending, and an old mission entry whose state does not parse is skipped with a warning.
TEST(TutorialSession, ATornTutorialFileIsRefilledFromTheOldVersionStore)
{
    TempFolder data;
    {
        ProfileRun first(data.path(), {FirstCarRow()});
        first.StartAndConsent();
        first.save.harness.Spawn<ManagerFTUE>().Initialize(nullptr);
        first.save.SaveNow();
    }
    ProfileRun second(data.path(), {FirstCarRow()});
    const std::string file = second.save.FilePath("DAO_FTUE_");
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "torn";
    second.save.Start();
    ZAV_ObscuredPrefs::SetFloat("rawProgres3", 1.0f, true);
    ZAV_ObscuredPrefs::SetString("missionState", "mission_01,Complete.mission_03,Flying.", true);
    second.save.Consent();
    EXPECT_NE(second.save.CrashReport().find("DAO_FTUE: failed loading"), std::string::npos);
    ManagerFTUE& ftue = second.save.harness.Spawn<ManagerFTUE>();
    ftue.Initialize(nullptr);
    EXPECT_EQ(ftue.GetTutorialPending(), nullptr);
    EXPECT_FALSE(ftue.PendingFTUE());
    DAO_FTUE& record = second.save.manager->GetPersistent<FTUE_Persistent>()->DAOFTUE;
    EXPECT_TRUE(record.ftueStarted());
    EXPECT_EQ(record.GetMissionStatesString(), "mission_01,Complete.");
    EXPECT_TRUE(second.save.harness->log().Contains("mission state not parsed, entry skipped: mission_03,Flying"));
}
