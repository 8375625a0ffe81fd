/*
 * Drives a car at scripted speeds and checks the metres credited to the player, the car record and
 * the session, together with the notice given at each full kilometre. The fixture links the stored
 * records to the managers first; SpawnCar then wakes a car and Drive feeds its input for a number
 * of fixed steps. Credit is read-out speed times step time, and the read-out is twice the physical
 * speed, so 20 m/s gives 0.8 m a step.
 */
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "frame/ManagerScenes.h"
#include "platform/physics.h"
#include "playerdata/CarInfo.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/input/ZAV_CarInput.h"

namespace {
constexpr float kStep = 0.02f;

// A car input whose read-out (twice the physical speed, as the real one) the test sets.
class ScriptedSpeedInput : public ZAV_CarInput {
public:
    float metresPerSecond = 0.0f;
    float Get_CurrentSpeed() override { return 2.0f * metresPerSecond; }
};
}   // namespace

// A driven car with its catalogue record and the player's profile, each physics step one frame of 0.02 s.
class Odometer : public ::testing::Test {
protected:
    GameHarness game;
    PhysicsWorld& world = AddPhysics(game.engine());
    GameObject& managers = game->CreateGameObject("Managers");
    ManagerPlayerData& playerData = managers.AddComponent<ManagerPlayerData>();
    ManagerCarInfo& catalogue = managers.AddComponent<ManagerCarInfo>();
    ManagerScenes& scenes = managers.AddComponent<ManagerScenes>();
    PlayerInfo_DAO player;
    CarInfo_DAO carRecord;
    CarInfo* record = nullptr;
    CarStatus_ActionPhase* car = nullptr;
    ScriptedSpeedInput* input = nullptr;
    std::vector<Vector3> kilometres;

    Odometer()
    {
        // The managers work on the fixture's own records, so the tests can set totals before a
        // drive and read them afterwards.
        playerData.profilePlayerInfo->playerPersistentData = &player;
        catalogue.carInfoList.push_back(std::make_unique<CarInfo>(CarID::car_001));
        record = catalogue.carInfoList.back().get();
        record->carPersistentData = &carRecord;
        scenes.currentGameMode = GameMode::Free;
        CarTricks_Distance::NewKmTravelled.Add(EventKey::Explicit(this),
                                               [this](Vector3 at) { kilometres.push_back(at); });
    }
    ~Odometer() override
    {
        // The event is static and outlives the fixture. A listener left behind would write into a
        // destroyed object when a later test reaches a kilometre.
        CarTricks_Distance::NewKmTravelled.Remove(EventKey::Explicit(this));
    }
    // The rigidbody, input and watched wheel are added while the object is inactive, so the car
    // finds them on waking. Gravity is off to keep the body from falling. A second call points car
    // and input at the new object.
    void SpawnCar(bool wheelInTheAir = false)
    {
        GameObject& object = game->CreateGameObject("Car");
        object.SetActive(false);
        object.AddComponent<Rigidbody>().SetUseGravity(false);
        car = &object.AddComponent<CarStatus_ActionPhase>();
        car->carID = CarID::car_001;
        input = &object.AddComponent<ScriptedSpeedInput>();
        if (wheelInTheAir) {
            GameObject& wheel = game->CreateGameObject("Wheel", object.transform());
            car->wheelCollidersToWatch.emplace_back(&wheel.AddComponent<WheelCollider>());
        }
        object.SetActive(true);
        game.frames(1, kStep);
        ASSERT_TRUE(car->carTrick_Distance);
    }
    void Drive(float metresPerSecond, int steps)
    {
        input->metresPerSecond = metresPerSecond;
        game.frames(steps, kStep);
        // Back to zero so that frames run after the drive credit nothing.
        input->metresPerSecond = 0.0f;
    }
    float CarTotal() const { return carRecord.metersDrivenWithThisCar(); }
};

TEST_F(Odometer, OneSecondAtTwentyMetresASecondCreditsFortyMetres)
{
    SpawnCar();
    // 50 steps of 0.02 s at a read-out of 40 m/s give 50 * 0.8 = 40 m, well short of the first
    // kilometre.
    Drive(20.0f, 50);
    EXPECT_NEAR(CarTotal(), 40.0f, 1e-3f);
    EXPECT_NEAR(record->distanceWithThisCarThisSession, 40.0f, 1e-3f);
    EXPECT_NEAR(player.totalMetersDriven(), 40.0f, 1e-3f);
    EXPECT_TRUE(kilometres.empty());
}

TEST_F(Odometer, SlowOrAirborneDrivingCreditsNothing)
{
    struct Case { const char* what; float speed; bool wheelInTheAir; };
    // The threshold lies above 3.19 m/s, a read-out of 6.38. Reversing at 20 m/s is the one row
    // that must earn credit.
    for (const Case c : {Case{"sliding sideways at 3 m/s", 3.0f, false}, Case{"below the threshold", 3.19f, false},
                         Case{"backwards fast", -20.0f, false}, Case{"a wheel in the air", 20.0f, true}}) {
        SCOPED_TRACE(c.what);
        SpawnCar(c.wheelInTheAir);
        // The car record is shared by all the rounds, so each compares with its own starting
        // total.
        const float before = CarTotal();
        Drive(c.speed, 25);
        EXPECT_EQ(CarTotal() == before, c.speed != -20.0f) << "backwards counts by its speed";
        game->DestroyImmediate(car->gameObject());
    }
}

TEST_F(Odometer, TheFirstNotificationWaitsForTheRestOfTheCurrentKilometre)
{
    player.SetTotalMetersDriven(12345.6f);
    SpawnCar();
    // 12345.6 m is 345.6 m into the current kilometre, which leaves 654.4 m to the first notice.
    EXPECT_NEAR(car->carTrick_Distance->distanceIncrementLimit, 345.6f, 1e-2f);
    Drive(20.0f, 817);   // 0.8 m a step: 653.6 m
    EXPECT_TRUE(kilometres.empty());
    float heard = -1.0f;
    player.TotalDistanceChanged.Add(EventKey::Explicit(&heard), [&heard](float total) { heard = total; });
    // 653.6 m are done and the next step lands right on 654.4 m, where rounding could fall either
    // way. The second step, to 655.2 m, settles it.
    Drive(20.0f, 2);
    ASSERT_EQ(kilometres.size(), 1u);
    EXPECT_NEAR(heard, 12345.6f + 654.4f, 1.0f) << "the listeners hear of the total at the threshold";
}

// Ten steps make 8 m. The save adds the last step's 0.8 m again, and the counter restarts from the
// new total of 8.8 m.
TEST_F(Odometer, ASaveCreditsTheLastStepOnceMoreAndReseedsTheCounter)
{
    SpawnCar();
    Drive(20.0f, 10);
    const float before = CarTotal();
    ManagerSaveGame::PreSaveStage.Raise();
    EXPECT_NEAR(CarTotal() - before, 0.8f, 1e-4f);
    EXPECT_NEAR(player.totalMetersDriven(), before + 0.8f, 1e-4f);
    EXPECT_NEAR(car->carTrick_Distance->distanceIncrementLimit, player.totalMetersDriven(), 1e-4f);
}

TEST_F(Odometer, AnOnlineMatchNeverMovesTheTotalsYetCountsKilometres)
{
    scenes.currentGameMode = GameMode::Multiplayer;
    player.SetTotalMetersDriven(500.0f);
    // Differs from the player's 500 m, so the kilometre count shows which total it starts from:
    // 499 steps of 1 m stay below the threshold and two more pass it.
    carRecord.SetMetersDrivenWithThisCar(300.0f);
    SpawnCar();
    Drive(50.0f, 499);   // 1 m a step, not doubled online
    EXPECT_TRUE(kilometres.empty()) << "500 m to the first kilometre, from the player's total";
    Drive(50.0f, 2);
    EXPECT_EQ(kilometres.size(), 1u);
    ManagerSaveGame::PreSaveStage.Raise();
    EXPECT_EQ(player.totalMetersDriven(), 500.0f);
    EXPECT_EQ(CarTotal(), 300.0f);
    EXPECT_EQ(record->distanceWithThisCarThisSession, 0.0f);
}

TEST_F(Odometer, ATrickWhoseCarIsGoneStaysHarmless)
{
    SpawnCar();
    Drive(20.0f, 5);
    // Held by the test itself, so it outlives the car it was built on. Neither an update nor a
    // save may then credit anything.
    CarTricks_Distance trick(*car);
    game->DestroyImmediate(car->gameObject());
    const float total = player.totalMetersDriven();
    trick.UpdateTrick(kStep);
    ManagerSaveGame::PreSaveStage.Raise();
    EXPECT_EQ(player.totalMetersDriven(), total);
}
