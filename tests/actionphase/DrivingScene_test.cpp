// The driving scene in free driving: the scene start, the safe spawn of the selected car at the city spawn pose
// and the wiring of the new car.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriveRun.h"
#include "content/CitySector.h"
#include "vehicle/camera/VehicleCamera.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "vehicle/physics/VehicleController.h"

TEST(DrivingScene, TheSelectedCarSpawnsOnTheGroundAtTheCitySpawnPoseAfterTheSceneIsReady)
{
    DriveRun drive;
    std::vector<std::string> order;
    const EventKey key = EventKey::Explicit(&order);
    ActionPhaseLogic::NewGameState.Add(key, [&](ActionPhaseLogic::GameState state) {
        order.push_back(state == ActionPhaseLogic::GameState::PlayMode ? "PlayMode" : "other state");
    });
    ActionPhaseLogic::ActionPhaseReady.Add(key, [&] { order.push_back("ready"); });
    ZAV_CarInput* announced = nullptr;
    ActionPhaseLogic::NewCarInput.Add(key, [&](ZAV_CarInput* input) {
        order.push_back("car");
        announced = input;
    });
    drive.LoadDrive();
    ASSERT_TRUE(drive.UntilCar());
    ActionPhaseLogic& driver = *drive.driver();
    EXPECT_EQ(order, (std::vector<std::string>{"PlayMode", "ready", "car"}));
    EXPECT_TRUE(ActionPhaseLogic::IsActionPhaseReady());
    const GameObject& car = *driver.PlayerCar;
    EXPECT_EQ(car.templateName(), "Car_005_Drive");
    EXPECT_EQ(car.transform().parent(), nullptr);
    const Vector3 spawn = CitySector::kSpawnPosition;
    EXPECT_NEAR(car.transform().position().x, spawn.x, 1e-3f);
    EXPECT_NEAR(car.transform().position().z, spawn.z, 1e-3f);
    EXPECT_NEAR(driver.spawnPoint.y, 0.01f, 1e-4f) << "on the ground found under the pose";
    EXPECT_EQ(announced, driver.currentCarInput.get());
    ASSERT_TRUE(driver.currentActionPhaseCarStatus);
    EXPECT_EQ(driver.currentActionPhaseCarStatus->carID, CarID::car_005);
    EXPECT_TRUE(driver.currentVehicleController);
    EXPECT_EQ(driver.vehicleCamera->GetTarget(), driver.currentActionPhaseCarStatus->cameraTarget.get());
    ActionPhaseLogic::NewGameState.Remove(key);
    ActionPhaseLogic::ActionPhaseReady.Remove(key);
    ActionPhaseLogic::NewCarInput.Remove(key);
}
