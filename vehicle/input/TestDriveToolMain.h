// The test-drive recorder, a developer tool of the driving scene. Recording appends the custom controller's
// four inputs every physics step while the developer drives; playing writes a stored manoeuvre back into the
// controller, one entry a step, with the car's input adapter switched off, and hands the car back to the
// adapter after the last entry. A sequence replays faithfully only at the physics step it was recorded with.
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "vehicle/input/TestDriveToolData.h"

class ZAV_CarInput_Quillons;
namespace Tarmic {
class ZAV_VehicleControllerCustom;
}

namespace TestDrive {

class TestDriveToolMain : public Component {
public:
    Ref<TestDriveToolData> ControlSteepsRec;
    Ref<TestDriveToolData> ControlSteepsStartBrake;
    Ref<TestDriveToolData> ControlSteeps90Turn;
    Ref<TestDriveToolData> ControlSteeps180Turn;
    Ref<TestDriveToolData> ControlSteepsZigZag;
    Ref<TestDriveToolData> CurrentTestDriveData;
    Ref<Tarmic::ZAV_VehicleControllerCustom> vehicleController;
    Ref<ZAV_CarInput_Quillons> carInput;
    bool recording = false;
    bool playing = false;
    Vector3 initialPosition;
    Quaternion initialRotation = Quaternion::identity();
    InputData newtStep;
    int stepIndex = 0;
    InputData currentStep;

    void StartPlayingStepsStartBrake() { StartPlaying(ControlSteepsStartBrake.get()); }
    void StartPlayingSteps90Turn() { StartPlaying(ControlSteeps90Turn.get()); }
    void StartPlayingSteps180Turn() { StartPlaying(ControlSteeps180Turn.get()); }
    void StartPlayingStepsZigZag() { StartPlaying(ControlSteepsZigZag.get()); }
    // Starts recording, or stops a recording in progress; either way the player drives again.
    void StartRecording();
    // Back to the start pose, still, and held until a manoeuvre plays or recording is toggled.
    void ResetCar();
    void StopPlaying();
    void ClearAllSteps();
    void RecordStep();
    void PlayStep();

protected:
    // After the car input it records from, before the controller it plays into.
    int ExecutionOrder() const override { return HookOrder::kInput + 1; }
    void Start() override;
    void FixedUpdate() override;

private:
    void StartPlaying(TestDriveToolData* data);
    void HandBackToPlayer();
};

}   // namespace TestDrive
