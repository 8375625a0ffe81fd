// The trial's way back: the car is put at the last checkpoint passed, or at the course's initial spawn when
// none was passed yet.
#include <gtest/gtest.h>

#include "DriveRun.h"
#include "actionphase/challenges/ZAV_WayPointManager.h"
#include "content/sectors/CitySector.h"

TEST(ZAV_WayPointManager, ARestorePutsTheCarAtTheLastCheckpointOrElseAtTheInitialSpawn)
{
    DriveRun drive;
    drive.LoadDrive();
    ASSERT_TRUE(drive.UntilCar());
    auto& manager = drive.harness().Spawn<ZAV_WayPointManager>();
    GameObject& initial = drive.engine().CreateGameObject("ZAV_WayPointInitSpawn");
    // The initial spawn lies 100 units along x from the city's spawn and the checkpoint 250, so
    // the car's x alone tells which of them was used.
    initial.transform().SetPosition(CitySector::kSpawnPosition + Vector3(100.0f, 0.5f, 0.0f));
    manager.initSpawn = initial;
    // Reads the body anew on each call, so it gives the position after the latest frames.
    const auto carPosition = [&] { return drive.driver()->PlayerCar->GetComponent<Rigidbody>()->position(); };

    manager.RestoreCarLastCheckPoint();
    drive.harness().frames(3);
    EXPECT_NEAR(carPosition().x, initial.transform().position().x, 0.05f);

    GameObject& checkpoint = drive.engine().CreateGameObject("Checkpoint");
    // The quarter turn lets the check at the end show that a restore takes over the checkpoint's
    // rotation as well as its position.
    checkpoint.transform().SetPositionAndRotation(CitySector::kSpawnPosition + Vector3(250.0f, 0.5f, 0.0f),
                                                  Quaternion::Euler(0.0f, -90.0f, 0.0f));
    manager.SetLastCheckPoint(checkpoint.transform());
    manager.RestoreCarLastCheckPoint();
    // Checked before a frame runs: the restore leaves no wait for an ad behind.
    EXPECT_FALSE(manager.waitingForAd);
    drive.harness().frames(3);
    EXPECT_NEAR(carPosition().x, checkpoint.transform().position().x, 0.05f);
    EXPECT_LT(Quaternion::Angle(drive.driver()->PlayerCar->GetComponent<Rigidbody>()->rotation(),
                                checkpoint.transform().rotation()),
              1.0f);
}
