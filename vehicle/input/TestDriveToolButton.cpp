/*
 * Passes button presses on to the TestDriveToolMain found in the scene. Awake destroys the tool
 * unless its debug feature is active; otherwise Start looks the recorder up. Each press goes
 * through Main(), which repeats the search while the reference is empty.
 */
#include "vehicle/input/TestDriveToolButton.h"

#include "frame/ManagerDebug.h"
#include "platform/engine.h"
#include "platform/transform.h"
#include "vehicle/input/TestDriveToolMain.h"

namespace TestDrive {

void TestDriveToolButton::Awake()
{
    if (ManagerDebug::IsDebugModuleActived(DebugFeatures::TestDrive)) return;
    // Destroys from the root, because removing only this object would leave the rest of the tool's
    // hierarchy in the scene.
    engine().Destroy(transform().root().gameObject());
}

void TestDriveToolButton::Start()
{
    if (recordButton) recordButton->SetActive(false);
    testDriveMain = engine().FindObjectOfType<TestDriveToolMain>();
}

TestDriveToolMain* TestDriveToolButton::Main()
{
    // The search can still find nothing, which is why the callers test the result before using it.
    if (!testDriveMain) testDriveMain = engine().FindObjectOfType<TestDriveToolMain>();
    return testDriveMain.get();
}

void TestDriveToolButton::StartDemoDrivingStartBrake()
{
    if (TestDriveToolMain* main = Main()) main->StartPlayingStepsStartBrake();
}

void TestDriveToolButton::StartDemoDriving90Turn()
{
    if (TestDriveToolMain* main = Main()) main->StartPlayingSteps90Turn();
}

void TestDriveToolButton::StartDemoDriving180Turn()
{
    if (TestDriveToolMain* main = Main()) main->StartPlayingSteps180Turn();
}

void TestDriveToolButton::StartDemoDrivingZigZag()
{
    if (TestDriveToolMain* main = Main()) main->StartPlayingStepsZigZag();
}

void TestDriveToolButton::StarRecordingDemoDriving()
{
    if (TestDriveToolMain* main = Main()) main->StartRecording();
}

void TestDriveToolButton::ResetCar()
{
    if (TestDriveToolMain* main = Main()) main->ResetCar();
}

}   // namespace TestDrive
