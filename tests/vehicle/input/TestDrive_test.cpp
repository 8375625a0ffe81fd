/*
 * Drives a settled car through the adapter, records its inputs into one data object and replays
 * them from another. The fixture hangs the tool and both data objects on a single root and fills
 * the tool's slots before the root goes active. A test puts entries into the manoeuvre slot,
 * starts playback and steps the physics until playing drops. The adapter is disabled while entries
 * are written to the controller and enabled again when playback ends.
 */
#include <gtest/gtest.h>

#include "../physics/TrackFixture.h"
#include "content/drive/TestDriveTools.h"
#include "vehicle/input/TestDriveToolData.h"
#include "vehicle/input/TestDriveToolMain.h"
#include "vehicle/input/ZAV_CarInput_Quillons.h"

using TestDrive::InputData;
using TestDrive::TestDriveToolData;
using TestDrive::TestDriveToolMain;

// The test car on the track with the driving adapter, and the recorder of the test-drive tool beside it.
class TestDriveRecorder : public TrackFixture {
protected:
    Car car = SettledCar();
    // Must stay declared after car: members initialize in declaration order, and this initializer
    // reads car.root.
    ZAV_CarInput_Quillons& adapter = car.root->AddComponent<ZAV_CarInput_Quillons>();
    TestDriveToolMain* tool = nullptr;
    TestDriveToolData* recording = nullptr;
    TestDriveToolData* manoeuvre = nullptr;

    TestDriveRecorder()
    {
        GameObject& root = engine->CreateGameObject("TestDrive");
        // Kept inactive until both slots are assigned, so whatever runs on activation finds them
        // filled.
        root.SetActive(false);
        tool = &root.AddComponent<TestDriveToolMain>();
        recording = &root.AddComponent<TestDriveToolData>();
        manoeuvre = &root.AddComponent<TestDriveToolData>();
        tool->ControlSteepsRec = recording;
        tool->ControlSteepsStartBrake = manoeuvre;
        root.SetActive(true);
        steps(2);
    }
    // Plays the start-and-brake slot and counts the physics steps until the car is handed back.
    int PlayToEnd()
    {
        // The limit of 10000 steps ends the loop even if playing never drops; the count returned
        // is then 10000 and the caller's check fails instead of hanging.
        tool->StartPlayingStepsStartBrake();
        int count = 0;
        while (tool->playing && count < 10000) {
            steps(1);
            ++count;
        }
        return count;
    }
    float Throttle() const { return car.controller->throttleInput; }
};

TEST_F(TestDriveRecorder, RecordingOfNStepsReplaysInExactlyNStepsAndHandsTheCarBack)
{
    adapter.Gas_Update(1.0f);
    tool->StartRecording();
    steps(40);
    adapter.Gas_Update(0.0f);
    adapter.Steer_Update(-0.5f);
    steps(20);
    // The same call is made again after 40 + 20 steps, and the 60 entries are still there to copy.
    tool->StartRecording();
    const std::vector<InputData> recorded = recording->ControlSteeps;
    ASSERT_EQ(recorded.size(), 60u);
    EXPECT_GT(recorded.front().accelValue, 0.0f);
    EXPECT_FLOAT_EQ(recorded.back().steerValue, -0.5f);

    manoeuvre->ControlSteeps = recorded;
    // Releases the live steering, so that the -0.5 found at the end can only come from the
    // replayed last entry.
    adapter.Steer_Update(0.0f);
    tool->StartPlayingStepsStartBrake();
    EXPECT_FALSE(adapter.enabled()) << "the adapter stops writing the controller while playing";
    steps(1);
    EXPECT_FLOAT_EQ(Throttle(), recorded[0].accelValue);
    // Starts at 1 because the step above already played entry 0; with 60 entries the loop then
    // adds 59.
    int count = 1;
    while (tool->playing && count < 1000) {
        steps(1);
        ++count;
    }
    EXPECT_EQ(count, 60);
    EXPECT_FLOAT_EQ(car.controller->steerInput, -0.5f) << "the last entry was written";
    EXPECT_TRUE(adapter.enabled());
    EXPECT_EQ(tool->stepIndex, 0);
}

TEST_F(TestDriveRecorder, RecordingStartedDuringPlaybackEndsItAndTheNextPlaybackStartsAtTheFirstEntry)
{
    // Only the first entry holds 0.9. Ten steps in, playback is among the 0.3 entries, so reading
    // 0.9 after the restart shows that it went back to the start.
    manoeuvre->ControlSteeps = {InputData{0.0f, 0.0f, 0.9f, 0.0f}};
    manoeuvre->ControlSteeps.insert(manoeuvre->ControlSteeps.end(), 100, InputData{0.0f, 0.0f, 0.3f, 0.0f});
    tool->StartPlayingStepsStartBrake();
    steps(10);
    tool->StartRecording();
    EXPECT_FALSE(tool->playing);
    EXPECT_TRUE(tool->recording);
    EXPECT_TRUE(adapter.enabled());
    steps(5);
    tool->StartPlayingStepsStartBrake();
    EXPECT_FALSE(tool->recording) << "playing ends the recording";
    steps(1);
    EXPECT_FLOAT_EQ(Throttle(), 0.9f);
}

TEST_F(TestDriveRecorder, EmptyManoeuvreStopsAtOnceWithoutWriting)
{
    car.controller->throttleInput = 0.25f;
    EXPECT_EQ(PlayToEnd(), 1);
    EXPECT_TRUE(adapter.enabled());
    tool->StartPlayingStepsStartBrake();
    tool->StartPlayingSteps90Turn();   // no data object at all
    steps(3);
    EXPECT_TRUE(tool->playing) << "nothing to play from: it waits, writing nothing";
    // With no data object playback doesn't end by itself, so it is stopped by hand.
    tool->StopPlaying();
}

TEST_F(TestDriveRecorder, ResetCarPutsTheCarStillAtItsStartPoseAndHoldsIt)
{
    const Vector3 start = car.root->transform().position();
    manoeuvre->ControlSteeps = TestDriveTools::StartAndBrake();
    manoeuvre->ControlSteeps.resize(100);
    PlayToEnd();
    // Without this guard the pose check below would also pass for a car that never left its start.
    ASSERT_GT((car.root->transform().position() - start).magnitude(), 2.0f);
    tool->ResetCar();
    steps(50);
    EXPECT_LT((car.root->transform().position() - start).magnitude(), 0.05f);
    EXPECT_LT(car.body->velocity().magnitude(), 0.05f);
}
