/*
 * Records the controller's inputs step by step and plays stored sequences back into it. Both modes
 * run from FixedUpdate and share stepIndex, so StartPlaying and StartRecording each clear the
 * other mode's flag first. The input adapter is disabled during playback and enabled again when
 * playback stops or recording is toggled.
 */
#include "vehicle/input/TestDriveToolMain.h"

#include "platform/engine.h"
#include "platform/physics.h"
#include "vehicle/input/TestDriveToolData.h"
#include "vehicle/input/ZAV_CarInput_Quillons.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"

namespace TestDrive {

void TestDriveToolMain::Start()
{
    vehicleController = engine().FindObjectOfType<Tarmic::ZAV_VehicleControllerCustom>();
    carInput = engine().FindObjectOfType<ZAV_CarInput_Quillons>();
    if (!vehicleController) return;
    // ResetCar returns to this pose, so it has to be taken before the car is driven away.
    initialPosition = vehicleController->transform().position();
    initialRotation = vehicleController->transform().rotation();
}

void TestDriveToolMain::FixedUpdate()
{
    if (recording) RecordStep();
    if (playing) PlayStep();
}

void TestDriveToolMain::StartPlaying(TestDriveToolData* data)
{
    CurrentTestDriveData = data;
    recording = false;
    stepIndex = 0;
    if (carInput) {
        // Releases a car that ResetCar left held, then silences the adapter, whose physics step
        // would write the same controller inputs as the playback.
        carInput->PauseVehicle(false);
        carInput->SetEnabled(false);
    }
    playing = true;
}

void TestDriveToolMain::StartRecording()
{
    // A second call only stops: the recorded steps stay until the next fresh start clears them.
    if (recording) {
        recording = false;
        stepIndex = 0;
        HandBackToPlayer();
        return;
    }
    playing = false;
    stepIndex = 0;
    HandBackToPlayer();
    ClearAllSteps();
    recording = true;
}

void TestDriveToolMain::HandBackToPlayer()
{
    if (!carInput) return;
    carInput->PauseVehicle(false);
    carInput->SetEnabled(true);
}

void TestDriveToolMain::ClearAllSteps()
{
    if (ControlSteepsRec) ControlSteepsRec->ControlSteeps.clear();
}

void TestDriveToolMain::RecordStep()
{
    if (!vehicleController || !ControlSteepsRec) return;
    // The values go in as steer, brake, throttle, handbrake; this order must match the one
    // InputData takes, as no field names guard it.
    newtStep = {vehicleController->steerInput, vehicleController->brakeInput, vehicleController->throttleInput,
                vehicleController->handbrakeInput};
    ControlSteepsRec->ControlSteeps.push_back(newtStep);
}

void TestDriveToolMain::PlayStep()
{
    if (!CurrentTestDriveData) return;
    const auto& steps = CurrentTestDriveData->ControlSteeps;
    // Catches an empty sequence: with size 0, index 0 is already past the end, so the car is
    // handed back without reading an entry.
    if (stepIndex >= static_cast<int>(steps.size())) {
        StopPlaying();
        return;
    }
    currentStep = steps[static_cast<std::size_t>(stepIndex)];
    if (vehicleController) {
        vehicleController->steerInput = currentStep.steerValue;
        vehicleController->throttleInput = currentStep.accelValue;
        vehicleController->brakeInput = currentStep.brakeValue;
        vehicleController->handbrakeInput = currentStep.handBrakeValue;
    }
    ++stepIndex;
    // Ends in the same step that wrote the last entry. With 3 entries the third call raises
    // stepIndex to 3 and stops, rather than spending a fourth step on it.
    if (stepIndex >= static_cast<int>(steps.size())) StopPlaying();
}

void TestDriveToolMain::StopPlaying()
{
    playing = false;
    stepIndex = 0;
    if (carInput) carInput->SetEnabled(true);
}

void TestDriveToolMain::ResetCar()
{
    if (!vehicleController) return;
    if (Rigidbody* body = vehicleController->GetComponent<Rigidbody>()) {
        // Without clearing both velocities the car would carry its old motion away from the start
        // pose.
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
        body->SetPosition(initialPosition);
        body->SetRotation(initialRotation);
    }
    vehicleController->transform().SetPositionAndRotation(initialPosition, initialRotation);
    if (carInput) carInput->PauseVehicle(true);
}

}   // namespace TestDrive
