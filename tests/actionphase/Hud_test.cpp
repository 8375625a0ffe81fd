// The driving HUD on the driven car: the relays, the tap-target switches, the control layout, the light and
// drift buttons and the pause request; the UI door that shows it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DriveRun.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "actionphase/hud/UIHUD.h"
#include "playerdata/ControlType.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/widgets/CustomMultiToggle.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "vehicle/input/ZAV_SteerControl_Accelerometer.h"
#include "vehicle/input/ZAV_SteerControl_SteeringWheel.h"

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

// The pause request opens the pause screen of the driving state; when the driving is already paused it opens
// none, gives the taps back, and a later request is taken again.
TEST(UIHUD, APauseRequestAsksForThePauseScreenOfTheStateAndNeverLocksTheButton)
{
    HudDrive run;
    ASSERT_TRUE(run.UntilCar());
    ActionPhaseLogic& driver = *run.drive.driver();
    Logger& log = run.drive.engine().log();
    driver.gameState = ActionPhaseLogic::GameState::Paused;
    run.hud->GoToPause();
    EXPECT_FALSE(log.Contains("P_UI_UIPause"));
    EXPECT_FALSE(run.hud->isBusyPausing);
    EXPECT_TRUE(UINavigationManager::instance()->userInputEnabled());

    driver.gameState = ActionPhaseLogic::GameState::PlayMode;
    run.hud->GoToPause();
    EXPECT_TRUE(log.Contains("P_UI_UIPause'"));
    driver.gameState = ActionPhaseLogic::GameState::ChallengeMode;
    run.hud->GoToPause();
    EXPECT_TRUE(log.Contains("P_UI_UIPauseChallenge"));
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
