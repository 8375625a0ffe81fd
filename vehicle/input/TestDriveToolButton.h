// The test-drive tool's buttons: each finds the recorder when needed and calls it. The record button is
// hidden at start. The tool exists only in a developer build with the TestDrive feature on: anywhere else the
// whole tool object removes itself as it wakes, whoever made it.
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"

namespace TestDrive {

class TestDriveToolMain;

class TestDriveToolButton : public Component {
public:
    Ref<GameObject> recordButton;
    Ref<TestDriveToolMain> testDriveMain;

    void StartDemoDrivingStartBrake();
    void StartDemoDriving90Turn();
    void StartDemoDriving180Turn();
    void StartDemoDrivingZigZag();
    void StarRecordingDemoDriving();
    void ResetCar();

protected:
    void Awake() override;
    void Start() override;

private:
    TestDriveToolMain* Main();
};

}   // namespace TestDrive
