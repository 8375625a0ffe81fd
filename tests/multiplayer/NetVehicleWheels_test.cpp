// A remote car's wheels: steered and spun by the streamed values, placed on their colliders.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "multiplayer/car/NetVehicleWheels.h"
#include "platform/transform.h"

// Builds a car whose wheels, callipers and colliders are plain objects, so that the wheel
// component can be driven by hand. The colliders hang under one child of the car and the visible
// parts under another, as two separate trees that Init has to tie together. The tests feed speeds
// and a steering angle, run frames, and read back both the stored values and the resulting
// rotations.
class NetVehicleWheelsTest : public ::testing::Test {
protected:
    GameHarness game;
    GameObject& car = game->CreateGameObject("Car");
    GameObject& colliders = game->CreateGameObject("WheelColliders", car.transform());
    GameObject& render = game->CreateGameObject("Render", car.transform());
    NetVehicleWheels* netWheels = &render.AddComponent<NetVehicleWheels>();

    NetVehicleWheelsTest()
    {
        colliders.transform().SetLocalPosition({0.0f, 0.3f, 0.0f});
        for (int i = 0; i < NetVehicleWheels::kWheels; ++i) {
            GameObject& collider = game->CreateGameObject("Collider", colliders.transform());
            // Even indices go left and the first two go to the front: wheel 0 sits at (-0.8, 0,
            // 1.3) and wheel 3 at (0.8, 0, -1.3). The steering checks rely on this order.
            collider.transform().SetLocalPosition({i % 2 ? 0.8f : -0.8f, 0.0f, i < 2 ? 1.3f : -1.3f});
            netWheels->wheelColliders.push_back(&collider.AddComponent<WheelCollider>());
            netWheels->wheels.push_back(&game->CreateGameObject("Wheel", render.transform()));
            netWheels->calipers.push_back(&game->CreateGameObject("Caliper", render.transform()));
        }
    }
    Quaternion WheelRotation(int i) { return netWheels->wheels[static_cast<std::size_t>(i)]->transform().rotation(); }
    Quaternion CaliperRotation(int i)
    {
        return netWheels->calipers[static_cast<std::size_t>(i)]->transform().rotation();
    }
};

TEST_F(NetVehicleWheelsTest, StreamedValuesDoNothingBeforeInitAndTooFewWheelsStayInert)
{
    netWheels->UpdateAngularVelocity({5.0f, 5.0f, 5.0f, 5.0f});
    netWheels->UpdateSteertAngle(20.0f);
    EXPECT_EQ(netWheels->netWheels[0].angularVelocity, 0.0f);
    EXPECT_EQ(netWheels->netWheels[0].steerAngle, 0.0f);
    // Three callipers against four wheels: Init has to refuse the set and create no group.
    netWheels->calipers.pop_back();
    netWheels->Init();
    EXPECT_FALSE(netWheels->canUpdate);
    EXPECT_FALSE(netWheels->wheelColliderGroup);
}

TEST_F(NetVehicleWheelsTest, FrontWheelsSteerAllSpinAndAWheelAtRestKeepsItsAngle)
{
    netWheels->Init();
    ASSERT_TRUE(netWheels->canUpdate);
    GameObject* group = netWheels->wheelColliderGroup.get();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name(), "WheelColliders_lerp");
    EXPECT_EQ(netWheels->wheels[2]->transform().parent(), &group->transform());

    netWheels->UpdateSteertAngle(30.0f);
    netWheels->UpdateAngularVelocity({Mathf::kPI, Mathf::kPI, Mathf::kPI, 0.0f});
    game.frames(10);
    const float spun = netWheels->netWheels[0].angularPosition;
    // The angle is speed times elapsed time, kept within one turn. With a frame of 1/60 s, ten
    // frames at pi rad/s would give about 0.52 rad.
    EXPECT_NEAR(spun, std::fmod(Mathf::kPI * 10.0f * game.engine().time().deltaTime(), 2.0f * Mathf::kPI), 1e-4f);
    EXPECT_EQ(netWheels->netWheels[2].steerAngle, 0.0f);
    EXPECT_EQ(netWheels->netWheels[3].angularPosition, 0.0f);
    EXPECT_NEAR(Quaternion::Angle(CaliperRotation(0), Quaternion::AngleAxis(30.0f, Vector3::up())), 0.0f, 0.05f)
        << "the calliper steers without spinning";
    EXPECT_NEAR(Quaternion::Angle(CaliperRotation(2), Quaternion::identity()), 0.0f, 0.05f);
    EXPECT_GT(Quaternion::Angle(WheelRotation(0), CaliperRotation(0)), 1.0f);

    netWheels->UpdateAngularVelocity({0.0f, 0.0f, 0.0f, 0.0f});
    const Quaternion atRest = WheelRotation(0);
    game.frames(5);
    // Exact equality is meant: a speed of zero adds nothing to the angle, and stopping must not
    // reset it.
    EXPECT_EQ(netWheels->netWheels[0].angularPosition, spun);
    EXPECT_NEAR(Quaternion::Angle(WheelRotation(0), atRest), 0.0f, 0.01f);
}
