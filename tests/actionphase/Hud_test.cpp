// The driving HUD on the driven car: the relays, the tap-target switches, the control layout, the light and
// drift buttons and the pause request; the UI door that shows it.
#include <gtest/gtest.h>

#include "platform/physics_rigidbody.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "DriveRun.h"
#include "actionphase/driving/UIPause.h"
#include "actionphase/hud/AdvancedRewardPopUp.h"
#include "actionphase/hud/CarRewardItemPopUp.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "actionphase/hud/UIHUD.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/assetpacks/ManagerMegaskinsLoader.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "monetization/store/UIBonification.h"
#include "monetization/store/UIStore.h"
#include "platform/canvas.h"
#include "playerdata/ControlType.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "tutorial/missions/Mission.h"
#include "tutorial/missions/TutorialMissionsSceneController.h"
#include "tutorial/cinematics/UICinematicBars.h"
#include "tutorial/screens/UIMissionController.h"
#include "ui/toasts/AdvancedToastsManager.h"
#include "ui/toasts/UIProgressToast.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/toasts/UIAdToastGoogle_A.h"
#include "ui/widgets/ButtonPressAddon.h"
#include "tutorial/missions/DisableOnFTUEControlls.h"
#include "actionphase/driving/DisableHUDRemoteConfig.h"
#include "platform/ui_widgets.h"
#include "ui/widgets/CustomMultiToggle.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "vehicle/input/ZAV_PedalsControl.h"
#include "vehicle/input/ZAV_SteerControl_Accelerometer.h"
#include "vehicle/input/ZAV_SteerControl_SteeringWheel.h"
#include "platform/rect_transform.h"
#include "ui/widgets/UIDynamicParent.h"

namespace {
struct HudDrive {
    HudDrive()
    {
        drive.LoadDrive();
        drive.harness().frames(1);
        hud = UIActionPhaseLogic::instance()->uiHud();
    }
    bool UntilCar() { return drive.UntilCar(); }

    DriveRun drive;
    UIHUD* hud = nullptr;
};
}  // namespace

TEST(UIHUD, TheRelaysKeepTheirValueWithoutACarAndHandItOnToTheDrivenCar)
{
    HudDrive run;
    ASSERT_NE(run.hud, nullptr);
    ASSERT_FALSE(run.drive.driver()->PlayerCar) << "no car yet";
    run.hud->Gas_Update(0.4f);
    run.hud->Brake_Update(0.3f);
    run.hud->Steer_Update(-0.7f);
    EXPECT_FLOAT_EQ(run.hud->gasVal, 0.4f);
    EXPECT_FLOAT_EQ(run.hud->brakeVal, 0.3f);
    EXPECT_FLOAT_EQ(run.hud->steerVal, -0.7f);

    ASSERT_TRUE(run.UntilCar());
    ZAV_CarInput& input = *run.drive.driver()->currentCarInput;
    EXPECT_EQ(run.hud->carInput(), &input) << "the HUD follows NewCarInput";
    run.hud->Gas_Update(0.6f);
    run.hud->Brake_Update(0.2f);
    run.hud->Steer_Update(0.5f);
    run.hud->HandBrake_Update(1.0f);
    EXPECT_FLOAT_EQ(input.forwardInput, 0.6f);
    EXPECT_FLOAT_EQ(input.reverseInput, 0.2f);
    EXPECT_FLOAT_EQ(input.steerInput, 0.5f);
    EXPECT_FLOAT_EQ(input.handBrakeInput, 1.0f);
}

TEST(UIHUD, EachInputSwitchSetsItsButtonsTapTargetsAndTellsTheControls)
{
    HudDrive run;
    UIHUD& hud = *run.hud;
    struct Case {
        const char* kind;
        std::function<void(bool)> toggle;
        const std::vector<Ref<Image>>& images;
        Event<bool>& event;
    };
    const Case cases[] = {
        {"throttle", [&](bool on) { hud.ToggleForwardInputEnable(on); }, hud.throthleButtonsRaycast, hud.OnForwardInputChange},
        {"brake", [&](bool on) { hud.ToggleBrakeInputEnable(on); }, hud.breakButtonsRaycast, hud.OnBrakeInputChange},
        {"handbrake", [&](bool on) { hud.ToggleHandBrakeInputEnable(on); }, hud.HandBreakButtonsRaycast,
         hud.OnHandBrakeInputChange},
        {"steering", [&](bool on) { hud.ToggleSteerInputEnable(on); }, hud.directionButtonsRaycast, hud.OnSteerInputChange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_FALSE(c.images.empty());
        std::vector<bool> heard;
        c.event.Add(EventKey::Explicit(&heard), [&heard](bool on) { heard.push_back(on); });
        c.toggle(false);
        for (const Ref<Image>& image : c.images) EXPECT_FALSE(image->raycastTarget());
        c.toggle(true);
        for (const Ref<Image>& image : c.images) EXPECT_TRUE(image->raycastTarget());
        EXPECT_EQ(heard, (std::vector<bool>{false, true}));
        c.event.Remove(EventKey::Explicit(&heard));
    }
}

TEST(UIHUD, TheSavedControlTypePicksOneSteeringControl)
{
    struct Case { ControlType type; bool wheel, tilt, arrows; };
    const Case cases[] = {{ControlType::Wheel, true, false, false},
                          {ControlType::Accelerometer, false, true, false},
                          {ControlType::Buttons, false, false, true},
                          {ControlType::Default_buttons, false, false, true}};
    HudDrive run;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        run.drive.profileRun.record().SetControlType(c.type);
        run.hud->CheckControlType();
        EXPECT_EQ(run.hud->steerControlSteeringWheel->gameObject().activeSelf(), c.wheel);
        EXPECT_EQ(run.hud->steerControlSteeringWheel->enabled(), c.wheel);
        EXPECT_EQ(run.hud->steerControlAccelerometer->gameObject().activeSelf(), c.tilt);
        EXPECT_EQ(run.hud->steerControlArrows->activeSelf(), c.arrows);
    }
}

TEST(UIHUD, TheLightButtonCyclesAutoOnOffAndTellsTheCar)
{
    HudDrive run;
    run.hud->LightClick();
    EXPECT_EQ(run.hud->selectedCarLightMode, CarLightsMode::lights_auto) << "nothing without a car";
    ASSERT_TRUE(run.UntilCar());
    const CarStatus_ActionPhase& car = *run.drive.driver()->currentActionPhaseCarStatus;
    const CarLightsMode expected[] = {CarLightsMode::lights_on, CarLightsMode::lights_off, CarLightsMode::lights_auto};
    for (CarLightsMode mode : expected) {
        run.hud->LightClick();
        EXPECT_EQ(run.hud->selectedCarLightMode, mode);
        EXPECT_EQ(run.hud->lightsButton->activeOption(), static_cast<int>(mode));
        EXPECT_EQ(car.carLightsOperationMode, mode);
    }
}

TEST(UIHUD, TheDriftButtonShowsTheDriftFaceWhileDriftIsOnAndANewCarStartsWithoutIt)
{
    HudDrive run;
    ASSERT_TRUE(run.UntilCar());
    EXPECT_FALSE(ZAV_CarInput::usingDriftMode);
    run.hud->ToggleDrift();
    EXPECT_TRUE(ZAV_CarInput::usingDriftMode);
    EXPECT_EQ(run.hud->driftButton->activeOption(), 1);
    run.hud->ToggleDrift();
    EXPECT_FALSE(ZAV_CarInput::usingDriftMode);
    EXPECT_EQ(run.hud->driftButton->activeOption(), 0);
    run.hud->ToggleDrift();
    run.drive.driver()->SpawnCar(CarID::car_005);
    ASSERT_TRUE(run.UntilCar());
    EXPECT_EQ(run.hud->driftButton->activeOption(), 0);
    EXPECT_TRUE(run.hud->driftActived);
}

// The pause request opens the pause screen, which pauses the driving; back to the game, the HUD resumes it.
// While the driver would refuse to pause (paused already, a slow motion running) no screen opens, the taps come
// back and the button stays usable.
TEST(UIHUD, APauseRequestOpensThePauseScreenOnlyWhenTheDriverCanPause)
{
    HudDrive run;
    ASSERT_TRUE(run.UntilCar());
    ActionPhaseLogic& driver = *run.drive.driver();
    UINavigationManager& navigation = *UINavigationManager::instance();
    using State = ActionPhaseLogic::GameState;
    using Bullet = ActionPhaseLogic::BulletTimeState;
    struct Refusal { const char* why; State state; Bullet bullet; };
    const Refusal refusals[] = {{"paused", State::Paused, Bullet::End}, {"slow motion", State::PlayMode, Bullet::DownHill}};
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.why);
        driver.gameState = refusal.state;
        driver.bulletTimeState = refusal.bullet;
        run.hud->GoToPause();
        run.drive.harness().frames(3);
        EXPECT_EQ(navigation.GetCurrentScreen(), run.hud);
        EXPECT_FALSE(run.hud->isBusyPausing);
        EXPECT_TRUE(navigation.userInputEnabled());
    }
    driver.gameState = State::PlayMode;
    driver.bulletTimeState = Bullet::End;
    std::vector<std::string> access;
    ManagerAnalytics::Analytic_MainPause_Access.Add(EventKey::Explicit(&access),
                                                    [&access](const std::string& where) { access.push_back(where); });
    run.hud->GoToPause();
    run.hud->GoToPause();
    ManagerAnalytics::Analytic_MainPause_Access.Remove(EventKey::Explicit(&access));
    EXPECT_EQ(access, std::vector<std::string>{"action_phase"}) << "refused requests report nothing";
    run.drive.harness().frames(3);
    auto* pause = dynamic_cast<UIPause*>(navigation.GetCurrentScreen());
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(run.drive.engine().FindObjectsOfType<UIPause>(true).size(), 1u) << "two quick taps, one screen";
    EXPECT_EQ(driver.gameState, State::Paused);
    pause->GoToGame();
    run.drive.harness().frames(3);
    EXPECT_EQ(navigation.GetCurrentScreen(), run.hud);
    EXPECT_EQ(driver.gameState, State::PlayMode);
}

// Standing still with a pedal held (or lying upside down) counts as stuck after 2 s and raises CarStuck on
// every frame until the pedal goes; standing on the wheels with no pedal never counts.
TEST(UIHUD, ACarStandingWithAPedalHeldReportsStuckEveryFrameAfterTwoSeconds)
{
    HudDrive run;
    ASSERT_TRUE(run.UntilCar());
    run.drive.harness().seconds(1.5);   // settle on the ground
    int reports = 0;
    UIHUD::CarStuck.Add(EventKey::Explicit(&reports), [&reports] { ++reports; });
    run.drive.harness().seconds(3.0);
    EXPECT_EQ(reports, 0) << "no pedal held";
    EXPECT_FALSE(run.hud->lastAnimSpawn);

    // Throttle held against something that does not give: the body is held in place.
    run.drive.driver()->PlayerCar->GetComponent<Rigidbody>()->SetIsKinematic(true);
    ZAV_PedalsControl& pedals = *run.hud->GetComponentInChildren<ZAV_PedalsControl>();
    Image* gas = run.hud->throthleButtonsRaycast.front().get();
    pedals.ThrotlePressed(gas);
    run.drive.harness().seconds(1.9);
    EXPECT_EQ(reports, 0);
    run.drive.harness().seconds(0.3);
    EXPECT_GT(reports, 0);
    EXPECT_TRUE(run.hud->lastAnimSpawn) << "the respawn button calls for attention";
    const int before = reports;
    run.drive.harness().frames(5);
    EXPECT_EQ(reports, before + 5);
    pedals.ThrotleReleased(gas);
    run.drive.harness().seconds(1.0);   // the pedal control lets the throttle down over a few frames
    const int released = reports;
    run.drive.harness().frames(10);
    EXPECT_EQ(reports, released) << "no pedal, no report";
    run.hud->ResetClick();
    EXPECT_FALSE(run.hud->lastAnimSpawn);
    UIHUD::CarStuck.Remove(EventKey::Explicit(&reports));
}

// Every check takes only the first milestone strictly between the last checked distance and now; less than a
// metre waits for later checks. A milestone at 70 % of a car's distance or more also asks for its megaskins.
TEST(UIHUD, TheMilestoneCheckToastsOnlyTheFirstMilestoneCrossed)
{
    HudDrive run;
    PlayerInfo_DAO& record = run.drive.profileRun.record();
    ManagerCarInfo& catalogue = *ManagerCarInfo::instance();
    catalogue.distanceMilestonesList = {{CarID::car_005, 100, 0.2f}, {CarID::car_006, 150, 0.5f},
                                        {CarID::car_007, 400, 0.6f}, {CarID::car_008, 500, 0.7f}};
    ManagerMegaskinsLoader& megaskins = run.drive.harness().Spawn<ManagerMegaskinsLoader>();
    for (CarItem& item : PrefabLibraryManager::CarLibrary().objects) {
        item.megaskinBundleName = "megaskins_" + std::string(EnumName(item.carID).value_or("?"));
    }
    const auto check = [&](float meters) {
        record._totalMetersDriven_low = meters;
        run.hud->etLastDistanceCheck = run.hud->distanceCheckInterval;
        run.drive.harness().frames(1);
    };
    AdvancedToastsManager& toasts = *AdvancedToastsManager::instance();
    toasts.SetPauseState(true);
    check(50.0f);
    EXPECT_FLOAT_EQ(run.hud->_lastDistance, 50.0f);
    check(50.5f);
    EXPECT_FLOAT_EQ(run.hud->_lastDistance, 50.0f) << "under a metre: kept";
    check(200.0f);
    EXPECT_FLOAT_EQ(run.hud->_lastDistance, 200.0f);
    const auto next = std::dynamic_pointer_cast<UIProgressToast::ProgressToastData>(
        toasts.GetNextToastData(AdvancedToast::ToastPlacement::CarProgress));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->carID, CarID::car_005) << "100 and 150 crossed together: the lower one";
    toasts.RemoveToastsByPlacement(AdvancedToast::ToastPlacement::CarProgress);
    EXPECT_FALSE(toasts.AnyInQueue(AdvancedToast::ToastPlacement::CarProgress)) << "only one was queued";
    check(400.0f);
    EXPECT_FALSE(toasts.AnyInQueue(AdvancedToast::ToastPlacement::CarProgress))
        << "a milestone exactly at the distance does not fire";
    EXPECT_TRUE(megaskins.PendingBundles().empty()) << "no milestone at 70 % yet";
    check(600.0f);
    EXPECT_EQ(megaskins.PendingBundles(), (std::deque<std::string>{"megaskins_car_008"}));
}

TEST(UIActionPhaseLogic, TheDoorShowsTheHudAndDropsTapsForHalfASecond)
{
    DriveRun drive;
    drive.LoadDrive();
    UIActionPhaseLogic& door = *UIActionPhaseLogic::instance();
    ASSERT_TRUE(door.initialized());
    UIHUD* hud = door.uiHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(door.uiHUDTransform(), &hud->transform());
    EXPECT_EQ(door.uiHUDCanvas(), hud->canvas.get());
    EXPECT_EQ(door.uiRoot()->transform().parent(), &door.transform());
    UINavigationManager& navigation = *UINavigationManager::instance();
    drive.harness().frames(3);
    EXPECT_EQ(navigation.GetCurrentScreen(), hud);
    drive.harness().seconds(0.4);
    EXPECT_FALSE(navigation.userInputEnabled());
    drive.harness().seconds(0.15);
    EXPECT_TRUE(navigation.userInputEnabled());
}

// A cinematic takes the HUD and the car's controls for its length and keeps toasts paused even when asked to
// allow them; its end gives all of it back.
TEST(UIActionPhaseLogic, ACinematicHidesTheHudStopsTheCarAndHoldsTheToastsUntilItEnds)
{
    HudDrive run;
    ASSERT_TRUE(run.UntilCar());
    UIActionPhaseLogic& door = *UIActionPhaseLogic::instance();
    AdvancedToastsManager& toasts = *AdvancedToastsManager::instance();
    ZAV_CarInput& input = *run.drive.driver()->currentCarInput;
    door.PrepareCinematic();
    EXPECT_FLOAT_EQ(run.hud->staticGroup->alpha(), 0.0f);
    EXPECT_FALSE(run.hud->dynamicGroup->interactable());
    EXPECT_FALSE(input.isActive);
    door.ToggleToasts(true);
    EXPECT_TRUE(toasts.pause()) << "asked to allow during the cinematic";
    door.OncinematicFinished();
    EXPECT_FLOAT_EQ(run.hud->staticGroup->alpha(), 1.0f);
    EXPECT_TRUE(run.hud->dynamicGroup->interactable());
    EXPECT_TRUE(input.isActive);
    EXPECT_FALSE(toasts.pause());
}

namespace {
using ZUNO::FTUE::UIMissionController;

UIMissionController& MissionUI()
{
    UIMissionController* missions = UIMissionController::instance();
    if (!missions) throw std::runtime_error("no mission interface on the HUD");
    missions->Initialize();
    return *missions;
}

ZUNO::FTUE::MissionData Mission(const std::string& id)
{
    ZUNO::FTUE::MissionData data;
    data.missionID = id;
    data.missionNameKey = id;
    return data;
}

// The mission the board shows: its title is the name key's text, and these keys have none.
std::string BoardMission(const UIMissionController& missions) { return missions.missionBoard->lbTitle[0]->text(); }
}  // namespace

// A cinematic takes the mission board away and, with bars, brings the letterbox in; its end with a mission's data
// brings that board back and the bars away. Without bars a cinematic takes away bars left showing.
TEST(UIActionPhaseLogic, ACinematicHidesTheMissionBoardAndItsEndBringsTheBoardBack)
{
    HudDrive run;
    ASSERT_TRUE(run.UntilCar());
    UIActionPhaseLogic& door = *UIActionPhaseLogic::instance();
    UIMissionController& missions = MissionUI();
    ASSERT_TRUE(door.cinematicBars);
    UICinematicBars& bars = *door.cinematicBars;
    EXPECT_FALSE(bars.active) << "hidden from the start";
    door.ShowMissionBoard(Mission("m1"));
    ASSERT_TRUE(door.isMissionBoardShowing());

    door.ShowGenericFTUECinematic(true, [] {});
    EXPECT_TRUE(bars.active);
    run.drive.harness().seconds(0.5);
    EXPECT_FALSE(missions.isShowingMissionBoard()) << "gone after its out animation";
    const ZUNO::FTUE::MissionData next = Mission("m2");
    door.OncinematicFinished(&next);
    run.drive.harness().seconds(0.5);
    EXPECT_FALSE(bars.active) << "gone once the bars' out animation has played";
    ASSERT_TRUE(missions.isShowingMissionBoard());
    EXPECT_EQ(BoardMission(missions), "m2");

    bars.Show(nullptr);
    door.ShowGenericFTUECinematic(false, nullptr);
    run.drive.harness().seconds(0.5);
    EXPECT_FALSE(bars.active);
    door.OncinematicFinished();
}

// The facade's own handler runs before the caller's continuation: the HUD, the taps and the toasts are back when
// a start screen's caller goes on; after a declined retry screen the HUD stays hidden and the caller hears "no retry".
TEST(UIActionPhaseLogic, MissionScreensHandTheHudBackBeforeTheCallerGoesOn)
{
    HudDrive run;
    ASSERT_TRUE(run.UntilCar());
    run.drive.harness().seconds(0.6);
    UIActionPhaseLogic& door = *UIActionPhaseLogic::instance();
    UIMissionController& missions = MissionUI();
    bool wentOn = false;
    door.ShowStartMissionScreen(Mission("m1"), [&] {
        wentOn = true;
        EXPECT_FALSE(door.inScreen);
        EXPECT_FLOAT_EQ(run.hud->staticGroup->alpha(), 1.0f);
        EXPECT_TRUE(UINavigationManager::instance()->userInputEnabled());
        EXPECT_FALSE(AdvancedToastsManager::instance()->pause());
    });
    run.drive.harness().seconds(4.0);
    EXPECT_TRUE(wentOn);

    std::vector<bool> retries;
    door.ShowEndMissionScreenRetry([&](bool retry) { retries.push_back(retry); });
    run.drive.harness().seconds(1.0);
    missions.endMissionScreen->retrybutton->declineButton->Press();
    run.drive.harness().seconds(1.5);
    EXPECT_EQ(retries, std::vector<bool>{false});
    EXPECT_FALSE(door.inScreen);
    EXPECT_FLOAT_EQ(run.hud->staticGroup->alpha(), 0.0f) << "the retry or the mission's end restores it";
    door.RestoreHUD();
}

// Asked while toasts are queued, the board waits; once the queue has emptied it shows the mission running then.
TEST(UIActionPhaseLogic, TheMissionBoardWaitsForTheToastQueueAndShowsTheRunningMission)
{
    HudDrive run;
    ASSERT_TRUE(run.UntilCar());
    UIActionPhaseLogic& door = *UIActionPhaseLogic::instance();
    UIMissionController& missions = MissionUI();
    auto& scene = run.drive.engine().CreateGameObject("Missions").AddComponent<TutorialMissionsSceneController>();
    auto& running = run.drive.engine().CreateGameObject("Mission").AddComponent<ZUNO::FTUE::Mission>();
    running.data = Mission("running");
    scene.missions = {Ref<ZUNO::FTUE::Mission>(running)};
    scene.missionIndex = 0;
    for (int i = 0; i < 2; ++i) {
        door.ShowProgressToast(std::make_shared<UIProgressToast::ProgressToastData>(
                                   CarID::car_005, UIProgressToast::MilestoneType::Distance, 0.5f),
                               nullptr);
        run.drive.harness().frames(3);
    }
    ASSERT_TRUE(AdvancedToastsManager::instance()->AnyInQueue(AdvancedToast::ToastPlacement::All));
    door.ShowMissionBoard(Mission("asked"));
    EXPECT_FALSE(missions.isShowingMissionBoard());
    for (int step = 0; step < 40 && !missions.isShowingMissionBoard(); ++step) run.drive.harness().seconds(0.5);
    ASSERT_TRUE(missions.isShowingMissionBoard());
    EXPECT_EQ(BoardMission(missions), "running");
}

// After the reward popup closes, the taps come back but the HUD stays hidden until a caller restores it.
TEST(UIActionPhaseLogic, TheRewardPopupLeavesTheHudHiddenUntilItIsRestored)
{
    HudDrive run;
    run.drive.harness().seconds(0.6);
    UIActionPhaseLogic& door = *UIActionPhaseLogic::instance();
    bool closed = false;
    door.ShowBonificationPopup([&closed] { closed = true; });
    run.drive.harness().seconds(1.0);
    auto* popup = UINavigationManager::instance()->GetPopUp<UIBonification>();
    ASSERT_NE(popup, nullptr);
    popup->Close();
    run.drive.harness().seconds(2.0);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(UINavigationManager::instance()->userInputEnabled());
    EXPECT_FLOAT_EQ(run.hud->staticGroup->alpha(), 0.0f);
    door.RestoreHUD();
    EXPECT_FLOAT_EQ(run.hud->staticGroup->alpha(), 1.0f);
}

// The car reward through the door: an auto-hiding one holds the taps off for its 5 s, then hands them and the
// back button back, runs the caller's close and leaves the HUD hidden.
TEST(UIActionPhaseLogic, AnAutoHidingCarRewardClosesByItselfAndLeavesTheHudHidden)
{
    HudDrive run;
    run.drive.harness().seconds(0.6);
    UIActionPhaseLogic& door = *UIActionPhaseLogic::instance();
    bool closed = false;
    door.ShowAdvancedRewardPopUp(std::make_shared<CarRewardItemPopUp>(CarID::car_005), [&closed] { closed = true; },
                                 true);
    run.drive.harness().seconds(1.0);
    ASSERT_TRUE(AdvancedRewardPopUp::IsSowing());
    EXPECT_FALSE(UINavigationManager::instance()->userInputEnabled());
    run.drive.harness().seconds(5.0);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(AdvancedRewardPopUp::IsSowing());
    EXPECT_TRUE(UINavigationManager::instance()->userInputEnabled());
    EXPECT_FLOAT_EQ(run.hud->staticGroup->alpha(), 0.0f);
}

TEST(UIActionPhaseLogic, TheEventPanelsAreMadeUnderTheHud)
{
    HudDrive run;
    UIActionPhaseLogic& door = *UIActionPhaseLogic::instance();
    door.ShowTLEUI();
    ASSERT_NE(door.uiTLEBoard(), nullptr);
    ASSERT_NE(door.uiTLEComboPoints(), nullptr);
    EXPECT_EQ(door.uiTLEBoard()->transform().parent(), &run.hud->transform());
    EXPECT_EQ(door.uiTLEComboPoints()->transform().parent(), &run.hud->transform());
}

// The remote switch shows or hides the store-access icon once, 4 frames after the HUD comes up, and tells which;
// an icon already hidden then is left alone. The countdown toast before an interstitial makes its button take
// no taps while it shows.
TEST(UIHUD, TheRemoteSwitchShowsTheStoreIconAndTheCountdownToastLocksItsButton)
{
    struct Case { const char* name; bool present; bool hiddenBefore; bool shown; int enabled; int disabled; };
    const Case cases[] = {{"switch on", true, false, true, 1, 0},
                          {"switch off", false, false, false, 0, 1},
                          {"already hidden", true, true, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DriveRun drive;
        drive.profileRun.config->inGameData->abtest_hud_icon_present.hud_icon_present = c.present;
        int enabled = 0;
        int disabled = 0;
        DisableHUDRemoteConfig::buttonEnabled.Add(EventKey::Explicit(&enabled), [&enabled] { ++enabled; });
        DisableHUDRemoteConfig::buttonDisabled.Add(EventKey::Explicit(&disabled), [&disabled] { ++disabled; });
        drive.LoadDrive();
        auto* remoteSwitch = drive.engine().FindObjectOfType<DisableHUDRemoteConfig>();
        ASSERT_NE(remoteSwitch, nullptr);
        GameObject& icon = *remoteSwitch->objetToDisable;
        if (c.hiddenBefore) icon.SetActive(false);
        drive.harness().frames(DisableHUDRemoteConfig::kCheckDelayFrames + 2);
        ASSERT_TRUE(drive.UntilCar());
        EXPECT_EQ(icon.activeSelf(), c.shown);
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(disabled, c.disabled);
        DisableHUDRemoteConfig::buttonEnabled.Remove(EventKey::Explicit(&enabled));
        DisableHUDRemoteConfig::buttonDisabled.Remove(EventKey::Explicit(&disabled));
        if (!c.shown) continue;

        Button& button = *remoteSwitch->hudButton;
        UINavigationManager& navigation = *UINavigationManager::instance();
        NavToast* countdown = navigation.ShowToast<UIAdToastGoogle_A>();
        ASSERT_NE(countdown, nullptr);
        drive.harness().frames(3);
        EXPECT_FALSE(button.interactable()) << "no taps during the countdown";
        navigation.CloseToast(countdown);
        drive.harness().seconds(1.0);
        EXPECT_TRUE(button.interactable());

        button.Press();
        drive.harness().frames(3);
        const auto* store = dynamic_cast<const UIStore*>(navigation.GetCurrentScreen());
        ASSERT_NE(store, nullptr) << "a tap on the icon opens the store";
        EXPECT_EQ(store->placement, UIStore::Placement::hud_action_phase);
        EXPECT_EQ(ActionPhaseLogic::instance()->gameState, ActionPhaseLogic::GameState::Paused);
    }
}

// A thumb sliding from the controls onto a HUD button presses it, as a tap on it would.
TEST(UIHUD, AThumbSlidingOntoAHudButtonPressesIt)
{
    HudDrive run;
    ASSERT_TRUE(run.UntilCar());
    GameObject* repair = run.drive.engine().Find("RepairButton");
    ASSERT_NE(repair, nullptr);
    auto* slide = repair->GetComponent<ButtonPressAddon>();
    ASSERT_NE(slide, nullptr);
    PointerEventData thumb;
    slide->OnPointerEnter(thumb);
    EXPECT_EQ(repair->GetComponent<Button>()->currentSelectionState(), SelectionState::Pressed);
}

// The HUD's driving controls carry the tutorial's marker, and only they: the buttons and read-outs do not.
TEST(UIHUD, TheDrivingControlsCarryTheTutorialsControlsMarker)
{
    HudDrive run;
    const auto marked = run.drive.engine().FindObjectsOfType<ZUNO::FTUE::DisableOnFTUEControlls>(true);
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked.front()->gameObject().name(), "Controls");
    EXPECT_EQ(marked.front()->GetComponent<CanvasGroup>(), run.hud->dynamicGroup.get());
}

// The gauge, laid out among the buttons and read-outs, moves into the dynamic part of the HUD when the drive
// starts, keeping its place on screen.
TEST(UIHUD, TheGaugeJoinsTheDynamicPartOfTheHudWhereItStood)
{
    HudDrive run;
    ASSERT_TRUE(run.UntilCar());
    GameObject* gauge = run.hud->speedometer.get();
    ASSERT_NE(gauge, nullptr);
    const auto parents = run.drive.engine().FindObjectsOfType<UIDynamicParent>(true);
    ASSERT_EQ(parents.size(), 1u);
    UIDynamicParent& dynamic = *parents.front();
    EXPECT_EQ(dynamic.transform().parent(), &run.hud->dynamicGroup->transform());
    EXPECT_EQ(gauge->transform().parent(), &dynamic.transform());
    EXPECT_EQ(dynamic.dynamicElements.size(), 1u);
    EXPECT_EQ(gauge->GetComponent<RectTransform>()->anchoredPosition(), Vector2(-340.0f, 160.0f)) << "where it was laid out";
}
