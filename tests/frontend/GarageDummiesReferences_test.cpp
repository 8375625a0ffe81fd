#include "GarageFixture.h"

TEST_F(GarageFixture, ADisplayCarIsMadeOncePerCarAndParkedInactiveAboveTheOrigin)
{
    ASSERT_NE(dummies, nullptr);
    CarStatus* car = dummies->GetCarStatusByID(CarID::car_003);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(dummies->GetCarStatusByID(CarID::car_003), car);
    CarStatus* other = dummies->GetCarStatusByID(CarID::car_007);
    EXPECT_NE(other, car);
    ASSERT_EQ(dummies->CarsPool.size(), 2u);
    EXPECT_EQ(car->carID, CarID::car_003);
    EXPECT_EQ(other->carID, CarID::car_007);
    EXPECT_FALSE(car->gameObject().activeSelf());
    EXPECT_EQ(car->transform().position(), GarageDummiesReferences::kParkedPosition);
    EXPECT_EQ(car->transform().parent(), &dummies->transform());
    game->seconds(1.0);   // parked cars stay where they are: inactive, out of the simulation
    EXPECT_EQ(car->transform().position(), GarageDummiesReferences::kParkedPosition);
}

TEST_F(GarageFixture, AShownCarStandsOnTheSpotAndSettlesOnTheFloor)
{
    dummies->carPosition->transform().SetPositionAndRotation({2.0f, 0.3f, 1.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
    CarStatus* car = dummies->GetCarStatusByID(CarID::car_001);
    car->StopRigidbody(true);
    dummies->ShowCarInGarage(CarID::car_001);
    EXPECT_EQ(dummies->GetCurrentCarStatus(), car);
    EXPECT_TRUE(car->gameObject().activeSelf());
    EXPECT_EQ(car->transform().position(), Vector3(2.0f, 0.3f, 1.0f));
    EXPECT_FALSE(car->carRigidbody->isKinematic());   // released to drop onto its springs
    game->seconds(3.0, 0.02f);
    const Vector3 rest = car->transform().position();
    EXPECT_NEAR(rest.y, 0.0f, 0.1f) << "the car sits on the garage floor";
    EXPECT_NEAR(rest.x, 2.0f, 0.05f);
    EXPECT_NEAR(rest.z, 1.0f, 0.05f);
}

TEST_F(GarageFixture, ShowingTheCurrentCarAgainNeedsForce)
{
    CarStatus* car = dummies->GetCarStatusByID(CarID::car_001);
    dummies->ShowCarInGarage(car, false);
    car->transform().SetPosition({9.0f, 9.0f, 9.0f});
    dummies->ShowCarInGarage(car, false);
    EXPECT_EQ(car->transform().position(), Vector3(9.0f, 9.0f, 9.0f));
    dummies->ShowCarInGarage(car, true);
    EXPECT_EQ(car->transform().position(), Spot());
    dummies->ShowCarInGarage(nullptr, true);
    EXPECT_EQ(dummies->GetCurrentCarStatus(), car);
    dummies->UnShowAllCars();
    EXPECT_FALSE(car->gameObject().activeSelf());
}

TEST_F(GarageFixture, WithoutADisplayTemplateNoCarIsMade)
{
    dummies->displayCarTemplate = "NoSuchTemplate";
    EXPECT_EQ(dummies->GetCarStatusByID(CarID::car_002), nullptr);
    EXPECT_TRUE(dummies->CarsPool.empty());
    dummies->ShowCarInGarage(CarID::car_002);
    EXPECT_EQ(dummies->GetCurrentCarStatus(), nullptr);
}
