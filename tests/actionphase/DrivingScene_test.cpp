// The driving scene in free driving: the scene start, the safe spawn of the selected car at the city spawn pose
// and the wiring of the new car.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DriveRun.h"
#include "actionphase/driving/ZAV_FindCamera.h"
#include "platform/camera.h"
#include "vehicle/visuals/BodyworkParticles.h"
#include "vehicle/visuals/CarParticles.h"
#include "world/lighting/LightMapGlobalSwitcherHD.h"
#include "content/sectors/CitySector.h"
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

// The road of one input: the key held, the pedals, the HUD relay, the car input and the vehicle controller; the
// car leaves its spawn hold at the first press and drives east down the main avenue, and the odometer counts
// it on the car and the player alike.
TEST(DrivingScene, HoldingGasDrivesTheCarDownTheAvenueAndTheOdometerCountsIt)
{
    DriveRun drive;
    drive.LoadDrive();
    ASSERT_TRUE(drive.UntilCar());
    drive.harness().seconds(2.0);
    const Vector3 start = drive.driver()->PlayerCar->transform().position();
    drive.input->PressKey(KeyCode::W);
    drive.harness().seconds(6.0);
    drive.input->ReleaseKey(KeyCode::W);
    drive.harness().frames(1);
    const Vector3 end = drive.driver()->PlayerCar->transform().position();
    EXPECT_GT(end.x - start.x, 40.0f);
    EXPECT_LT(std::fabs(end.z - start.z), 1.0f) << "straight on, in its lane";
    const float playerMeters = drive.profileRun.record().totalMetersDriven();
    EXPECT_GT(playerMeters, end.x - start.x);
    EXPECT_FLOAT_EQ(drive.profileRun.carRecord(CarID::car_005).metersDrivenWithThisCar(), playerMeters);
}

// The safe spawn waits for ground under the spawn pose: the sector scene may arrive later than the driver.
TEST(DrivingScene, NoCarSpawnsBeforeTheSectorBringsGroundUnderTheSpawnPose)
{
    DriveRun drive;
    drive.engine().scenes().LoadScene(SceneName(Scenes::LV_02Game));
    EXPECT_FALSE(drive.UntilCar(20));
    EXPECT_TRUE(ActionPhaseLogic::IsActionPhaseReady());
    drive.engine().scenes().LoadScene(SceneName(Scenes::LA_02_SceneCITY), LoadSceneMode::Additive);
    EXPECT_TRUE(drive.UntilCar(5));
}

// Between the request for a new car and its arrival the driver names no car: the old one is gone at once.
TEST(DrivingScene, ReplacingTheCarClearsTheCarFieldsUntilTheNewCarArrives)
{
    DriveRun drive;
    drive.LoadDrive();
    ASSERT_TRUE(drive.UntilCar());
    ActionPhaseLogic& driver = *drive.driver();
    const Ref<GameObject> oldCar = driver.PlayerCar;
    const int cars = static_cast<int>(drive.engine().FindObjectsOfType<CarStatus_ActionPhase>().size());
    driver.SpawnCar(CarID::car_005);
    EXPECT_FALSE(driver.currentCarInput);
    EXPECT_FALSE(driver.currentActionPhaseCarStatus);
    EXPECT_FALSE(driver.currentVehicleController);
    EXPECT_FALSE(driver.PlayerCar) << "the template comes on a later frame";
    drive.harness().frames(2);
    EXPECT_FALSE(oldCar);
    ASSERT_TRUE(driver.PlayerCar);
    EXPECT_TRUE(driver.currentCarInput);
    EXPECT_EQ(static_cast<int>(drive.engine().FindObjectsOfType<CarStatus_ActionPhase>().size()), cars);
}

// The teleport holds the car still and weightless until the physics step after it has ended its frame.
TEST(DrivingScene, TheTeleportPausesTheCarAndSwitchesGravityOffUntilOneStepHasEndedItsFrame)
{
    DriveRun drive;
    drive.LoadDrive();
    ASSERT_TRUE(drive.UntilCar());
    ActionPhaseLogic& driver = *drive.driver();
    Tarmic::VehicleController& controller = *driver.currentVehicleController;
    Rigidbody& body = *driver.PlayerCar->GetComponent<Rigidbody>();
    controller.throttleInput = 1.0f;
    const Vector3 target = CitySector::kSpawnPosition + Vector3(300.0f, 2.0f, 0.0f);
    const Quaternion heading = Quaternion::Euler(0.0f, 180.0f, 0.0f);
    driver.RespawnCar(target, heading);
    EXPECT_TRUE(controller.paused());
    EXPECT_FLOAT_EQ(controller.throttleInput, 0.0f);
    EXPECT_FALSE(body.useGravity());
    EXPECT_EQ(body.position(), target);
    drive.harness().frames(3);
    EXPECT_FALSE(controller.paused());
    EXPECT_TRUE(body.useGravity());
    EXPECT_NEAR(body.position().x, target.x, 1e-3f);
    EXPECT_LT(Quaternion::Angle(body.rotation(), heading), 0.5f);
}

// The impact particles outlive each car: bound under the driven car, they go back under their own object when
// the car is replaced, instead of being destroyed with it.
TEST(DrivingScene, TheImpactParticlesFollowEachNewCarAndSurviveTheOldOne)
{
    DriveRun drive;
    drive.LoadDrive();
    ASSERT_TRUE(drive.UntilCar());
    ActionPhaseLogic& driver = *drive.driver();
    ASSERT_TRUE(driver.carParticles);
    CarParticles& particles = *driver.carParticles;
    ASSERT_TRUE(particles.dustParticleSystem && particles.sparksParticleSystem && particles.bodyworkParticles);
    const Ref<ParticleSystem> dust = particles.dustParticleSystem;
    EXPECT_EQ(dust->transform().parent(), &driver.PlayerCar->transform());

    driver.SpawnCar(CarID::car_005);
    drive.harness().frames(3);
    ASSERT_TRUE(dust) << "not destroyed with the old car";
    ASSERT_TRUE(driver.PlayerCar);
    drive.harness().frames(1);
    EXPECT_EQ(dust->transform().parent(), &driver.PlayerCar->transform()) << "bound to the new car";

    ZAV_FindCamera* cameras = ZAV_FindCamera::instance();
    ASSERT_NE(cameras, nullptr);
    EXPECT_EQ(cameras->GetCamera(), driver.vehicleCamera->targetCamera.get());
    EXPECT_NE(cameras->GetCamera()->GetComponent<FlareLayer>(), nullptr);
    ASSERT_NE(LightMapGlobalSwitcherHD::instance(), nullptr);
    EXPECT_GT(LightMapGlobalSwitcherHD::instance()->GetLightDirection().y, 0.5f) << "towards a high sun";
}
