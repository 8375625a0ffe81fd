// The driving scene's developer buttons in a developer build: each feature that is on brings its button, the
// day/night button moves the clock on, and the car switcher hands the new car the motion of the old one.
#include <gtest/gtest.h>

#include "DriveRun.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "frame/BuildFlavour.h"
#include "frame/ManagerDebug.h"
#include "platform/game_object.h"
#include "platform/physics_rigidbody.h"
#include "platform/ui_widgets.h"
#include "playerdata/CarInfo.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "reporting/devtools/ChangeCarsInActionPhase.h"
#include "world/lighting/DayNightManagerHD.h"

// Switches on two debug features, loads the drive and follows them into the scene: a button, a
// component and a newly spawned car. The switcher part measures against the old body's motion, so
// the velocities are set before the switch and compared on the new body as soon as it appears.
TEST(DrivingDeveloperButtons, TheFeaturesBringTheirButtonsAndTheCarSwitcherKeepsTheMotion)
{
    ASSERT_TRUE(IsDeveloperBuild());
    DriveRun drive;
    // The list is filled before LoadDrive, so that it is in place when the scene starts.
    ManagerDebug::buildModules = {DebugFeatures::DayNight, DebugFeatures::CarsInActionPhase};
    drive.LoadDrive();
    ASSERT_TRUE(drive.UntilCar());
    Engine& e = drive.engine();
    EXPECT_NE(e.FindObjectOfType<ChangeCarsInActionPhase>(), nullptr);
    EXPECT_EQ(e.Find("TestDriveButton(Clone)"), nullptr) << "a feature that is off brings no button";

    GameObject* dayNight = e.Find("DayNightStepButton");
    ASSERT_NE(dayNight, nullptr);
    const auto before = DayNightManagerHD::GetState();
    dayNight->GetComponent<Button>()->onClick.Raise();
    EXPECT_NE(DayNightManagerHD::GetState(), before);

    ChangeCarsInActionPhase& switcher = *e.FindObjectOfType<ChangeCarsInActionPhase>();
    ActionPhaseLogic& driver = *drive.driver();
    GameObject* oldCar = driver.PlayerCar.get();
    Rigidbody* oldBody = oldCar->GetComponentInChildren<Rigidbody>(true);
    ASSERT_NE(oldBody, nullptr);
    oldBody->SetVelocity({0, 0, 12});
    oldBody->SetAngularVelocity({0, 0.5f, 0});
    switcher.ListCarsValueChanged(0);
    ASSERT_FALSE(switcher.availableCars.empty());
    // The driver names no car between request and arrival, so the null check comes first. oldCar
    // may be destroyed by then and is only compared as an address.
    auto switched = [&] { return driver.currentCarInput && &driver.currentCarInput->gameObject() != oldCar; };
    // Stepping one frame at a time stops right after the new car arrives, before it has time to
    // slow down from 12.
    for (int frame = 0; frame < 30 && !switched(); ++frame) drive.harness().frames(1);
    ASSERT_TRUE(switched());
    Rigidbody* newBody = driver.currentCarInput->gameObject().GetComponentInChildren<Rigidbody>(true);
    ASSERT_NE(newBody, nullptr);
    EXPECT_NEAR(newBody->velocity().z, 12.0f, 0.5f) << "the new car drives on at the old one's speed";
    EXPECT_NEAR(newBody->angularVelocity().y, 0.5f, 0.05f);
}
