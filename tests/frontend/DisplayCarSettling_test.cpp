// A shown display car settles on its wheels and freezes once, its wheels take the saved skin's offset and
// camber, mirrored per side, and the drive-and-steer helper runs its torque, turn and brake.
#include "GarageFixture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/cars/CarTemplates.h"
#include "customization/model/PresetDatabase.h"
#include "frontend/garagescene/CarDummyPhysics.h"
#include "frontend/garagescene/DummyWheel.h"
#include "frontend/garagescene/MoveCarDummyPhisics.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"
#include "platform/wheel_collider.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"

namespace {
// Both pointers are borrowed from the scene. They are null when the garage has no car with the ID,
// and physics is also null when the car lacks the component, so tests assert before using them.
struct ShownCar {
    CarStatus* car = nullptr;
    CarDummyPhysics* physics = nullptr;
};

// Registers the templates, then sets the template and the height before showing the car, because
// showing it is what starts the settling. The same template serves whichever ID is asked for.
ShownCar ShowCar(GarageFixture& fixture, CarID id, float dropMetres)
{
    RegisterCarTemplates(fixture.engine());
    fixture.dummies->displayCarTemplate = "Car_004";
    fixture.dummies->carPosition->transform().SetPosition({0.0f, dropMetres, 0.0f});
    CarStatus* car = fixture.dummies->GetCarStatusByID(id);
    if (!car) return {};
    fixture.dummies->ShowCarInGarage(car, true);
    return {car, car->GetComponent<CarDummyPhysics>()};
}
}  // namespace

TEST_F(GarageFixture, ADroppedDisplayCarFreezesAfterOneSecondOfMovingTimeWithOneStop)
{
    const ShownCar shown = ShowCar(*this, CarID::car_004, 0.02f);
    ASSERT_NE(shown.physics, nullptr);
    int stops = 0;
    shown.physics->CarStopped.Add(EventKey::Explicit(this), [&stops](CarDummyPhysics*) { ++stops; });
    // Raised so that the 0.6 s frame reaches the car at full length and isn't cut down to the
    // engine's usual maximum.
    engine().time().SetMaximumDeltaTime(1.0f);
    game->frames(1, 0.6f);   // too long a frame: it counts nothing
    EXPECT_FLOAT_EQ(shown.physics->frameCounter, 0.0f);
    game->frames(40, 0.02f);
    EXPECT_FALSE(shown.physics->stopped);
    // Despite its name the counter holds seconds: 40 frames of 0.02 s make 0.8, give or take one
    // frame.
    EXPECT_NEAR(shown.physics->frameCounter, 0.8f, 0.021f);
    // Twenty more frames bring the total to 1.2 s, past the one second that freezes the car.
    game->frames(20, 0.02f);
    EXPECT_TRUE(shown.physics->stopped);
    EXPECT_TRUE(shown.car->carRigidbody->isKinematic());
    EXPECT_FALSE(shown.physics->updateRenderWheels);
    // Two further seconds with the car frozen must not raise the event again.
    game->frames(100, 0.02f);
    EXPECT_EQ(stops, 1);

    dummies->ShowCarInGarage(shown.car, true);   // shown again: settles afresh
    EXPECT_FALSE(shown.physics->stopped);
    EXPECT_FLOAT_EQ(shown.physics->frameCounter, 0.0f);
    game->frames(60, 0.02f);
    EXPECT_EQ(stops, 2);
}

TEST_F(GarageFixture, ASkinsFrontWheelOffsetAndCamberMoveBothFrontWheelsOutwardMirrored)
{
    // The catalogue holds only a pointer to this record, so the record has to live as long as the
    // car is being updated.
    CarInfo_DAO record;
    record.SetSkinID("skin_wide");
    auto& catalogue = game->Spawn<ManagerCarInfo>();
    catalogue.carInfoList.push_back(std::make_unique<CarInfo>(CarID::car_004, "Car_004"));
    catalogue.carInfoList.back()->carPersistentData = &record;
    const ShownCar shown = ShowCar(*this, CarID::car_004, 0.0f);
    ASSERT_NE(shown.physics, nullptr);
    // After the car templates, which register the game's own presets.
    Customization::PresetDatabase::RegisterResource([] {
        Customization::SkinPreset skin;
        skin.ID = "skin_wide";
        skin.wheelsTransformPreset.frontWheelsOffset = 0.05f;
        skin.wheelsTransformPreset.frontWheelsAngle = 3.0f;
        Customization::PresetDatabase db;
        db.colorsFile.skinsSO.push_back({skin, "wide"});
        return db;
    });
    ASSERT_NE(DummyWheel::GetSkinID(shown.car), nullptr);
    game->frames(5, 0.02f);
    std::vector<float> frontTilts;   // times the side sign: equal when mirrored
    for (DummyWheel& wheel : shown.physics->wheels) {
        ASSERT_TRUE(wheel.wheelCollider && wheel.wheelVisuals);
        const std::string& name = wheel.wheelCollider->gameObject().name();
        SCOPED_TRACE(name);
        Vector3 pose;
        Quaternion turn;
        wheel.wheelCollider->GetWorldPose(pose, turn);
        // Measured from the collider's own pose, so suspension travel drops out and only the
        // skin's offset is left.
        const Vector3 shift = wheel.wheelVisuals->transform().position() - pose;
        const float side = wheel.wheelCollider->transform().localPosition().x >= 0.0f ? 1.0f : -1.0f;
        // The front wheels are told apart by an F in the collider's name; the check for two front
        // tilts below guards that assumption.
        const bool front = name.find('F') != std::string::npos;
        const Vector3 outward = shown.car->transform().right() * side;
        EXPECT_NEAR(Vector3::Dot(shift, outward), front ? 0.05f : 0.0f, 1e-3f) << "outward on both sides";
        const Vector3 up = wheel.wheelVisuals->transform().up();
        // The part of the wheel's up axis along the car's right is the sine of its camber: 3
        // degrees gives about 0.052. The clamp keeps a rounding error just past 1 from turning
        // into NaN.
        const float tilt = std::asin(std::clamp(Vector3::Dot(up, shown.car->transform().right()), -1.0f, 1.0f)) *
                           (180.0f / std::numbers::pi_v<float>);
        EXPECT_NEAR(std::abs(tilt), front ? 3.0f : 0.0f, 0.05f);
        // Mirrored wheels lean by opposite angles, such as 3 and -3; times the side signs 1 and -1
        // both become 3.
        if (front) frontTilts.push_back(tilt * side);
    }
    ASSERT_EQ(frontTilts.size(), 2u);
    EXPECT_NEAR(frontTilts[0], frontTilts[1], 1e-3f);
    // The preset source is shared between tests, so this one's is removed.
    Customization::PresetDatabase::RegisterResource(nullptr);
}

TEST_F(GarageFixture, ASavedSkinTheDatabaseDoesNotKnowLeavesThePlainColliderPose)
{
    CarInfo_DAO record;
    record.SetSkinID("skin_unknown");
    auto& catalogue = game->Spawn<ManagerCarInfo>();
    catalogue.carInfoList.push_back(std::make_unique<CarInfo>(CarID::car_004, "Car_004"));
    catalogue.carInfoList.back()->carPersistentData = &record;
    const ShownCar shown = ShowCar(*this, CarID::car_004, 0.0f);
    ASSERT_NE(shown.physics, nullptr);
    // The record does hold an ID, but without a matching preset the lookup gives null and the
    // wheels take no offset or camber.
    EXPECT_EQ(DummyWheel::GetSkinID(shown.car), nullptr);
    game->frames(5, 0.02f);
    for (DummyWheel& wheel : shown.physics->wheels) {
        Vector3 pose;
        Quaternion turn;
        wheel.wheelCollider->GetWorldPose(pose, turn);
        EXPECT_LT((wheel.wheelVisuals->transform().position() - pose).magnitude(), 1e-4f);
    }
}

TEST_F(GarageFixture, MoveCarDrivesTurnsTheFrontWheelsTo33DegreesAndBrakes)
{
    const ShownCar shown = ShowCar(*this, CarID::car_004, 0.0f);
    ASSERT_NE(shown.car, nullptr);
    // The shared car template's driving controller would steer the colliders itself.
    shown.car->GetComponent<Tarmic::ZAV_VehicleControllerCustom>()->SetEnabled(false);
    MoveCarDummyPhisics& mover = shown.car->gameObject().AddComponent<MoveCarDummyPhisics>();
    // One frame lets the new component start before it is told to drive.
    game->frames(1, 0.02f);
    mover.MoveCar();
    game->frames(100, 0.02f);   // 2 s of the 2.7 s drive
    ASSERT_EQ(mover.tractionWheels.size(), 4u);
    for (const Ref<WheelCollider>& wheel : mover.tractionWheels) {
        EXPECT_FLOAT_EQ(wheel->motorTorque, 300.0f);
        EXPECT_FLOAT_EQ(wheel->steerAngle, 0.0f);
    }
    // With the 2 s above this makes 3.6 s, while the drive and the turn end at 2.7 + 33 / 50 =
    // 3.36 s.
    game->frames(80, 0.02f);   // past the drive and the 0.66 s turn at 50 degrees a second
    for (std::size_t i = 0; i < mover.tractionWheels.size(); ++i) {
        const WheelCollider& wheel = *mover.tractionWheels[i];
        const bool front = wheel.gameObject().name().find('F') != std::string::npos;
        SCOPED_TRACE(wheel.gameObject().name());
        EXPECT_FLOAT_EQ(wheel.steerAngle, front ? 33.0f : 0.0f);
        // The display wheels are matched to the traction wheels by index, so both lists must keep
        // the same order.
        EXPECT_FLOAT_EQ(shown.physics->wheels[i].steerAngle, front ? 33.0f : 0.0f) << "the display wheel follows";
        EXPECT_FLOAT_EQ(wheel.motorTorque, 0.0f);
        EXPECT_FLOAT_EQ(wheel.brakeTorque, 300.0f);
    }
}
