// The traffic car's driving adapter: the glide and its hand-over to wheel physics, the lamps, the freeze of a
// car taken out of traffic, and the body paint of each return.
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "platform/game_object.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/transform.h"
#include "platform/wheel_collider.h"
#include "world/lighting/DayNightManagerHD.h"
#include "world/traffic/TSTrafficAI.h"
#include "world/traffic/ZAVInputGetTrafficAILow.h"

namespace {

// Members initialise in the order they are written, so the harness must stay first: the car and
// both lamps are created through it. One wheel serves as rolling, driven and steered wheel at
// once, which lets a test read every wheel output from a single collider.
struct AdapterRig {
    EngineHarness harness;
    GameObject& car = harness->CreateGameObject("TrafficCar");
    Rigidbody& body = car.AddComponent<Rigidbody>();
    TSTrafficAI& ai = car.AddComponent<TSTrafficAI>();
    ZAVInputGetTrafficAILow& adapter = car.AddComponent<ZAVInputGetTrafficAILow>();
    WheelCollider* wheel = nullptr;
    GameObject& brakeLamp = harness->CreateGameObject("BrakeLights");
    GameObject& headLamp = harness->CreateGameObject("FrontLights");

    // The adapter's lists and lamps are filled before InitializeMe and the first frame, so
    // start-up finds them in place.
    AdapterRig()
    {
        car.AddComponent<BoxCollider>();
        // Without this the car would pick up fall speed as soon as its body stops being kinematic,
        // and the checks for rest and for an unchanged velocity would measure gravity too.
        body.SetUseGravity(false);
        GameObject& wheelObject = harness->CreateGameObject("Wheel");
        wheelObject.transform().SetParent(&car.transform(), false);
        wheel = &wheelObject.AddComponent<WheelCollider>();
        adapter.wheels.push_back({wheel, nullptr, false});
        adapter.tractorWheels.push_back(wheel);
        adapter.steeringWheels.push_back(wheel);
        adapter.brakeLights = &brakeLamp;
        adapter.frontLights = &headLamp;
        ai.InitializeMe();
        harness.frames(1);
    }
    // One AI step heading for `target`, with the driver's inputs.
    void Step(Vector3 target, float brake = 0.0f, float throttle = 1.0f)
    {
        // The frame runs before the update, so checks made right after Step see what OnAIUpdate
        // itself wrote, with no later physics step in between.
        harness.frames(1);
        adapter.OnAIUpdate(0.5f, brake, throttle, 5.0f, false, target, false);
    }
};

}  // namespace

TEST(TrafficCarDriving, GlidesKinematicallyAndHandsItsVelocityToThePhysics)
{
    AdapterRig rig;
    ASSERT_TRUE(rig.adapter.basicPhysics);
    EXPECT_TRUE(rig.body.isKinematic());
    EXPECT_FALSE(rig.wheel->enabled()) << "wheel colliders are off while gliding";
    for (int i = 0; i < 30; ++i) rig.Step({40, 0, 0});
    // Copied before the switch, because this is the speed the body must still have after the
    // hand-over.
    const Vector3 glide = rig.adapter.cachedVelocity;
    EXPECT_GT(rig.car.transform().position().x, 1.0f);
    EXPECT_GT(glide.x, 1.0f);
    EXPECT_LE(glide.magnitude(), rig.adapter.basicPhysicsLinearSpeed + 1e-3f) << "the glide keeps its speed limit";

    rig.ai.simplePhysics = true;
    // The switch goes through the AI and not straight to the adapter, so the link between the two
    // components is tested as well.
    rig.ai.OnCloserRangeMethod();
    EXPECT_FALSE(rig.body.isKinematic());
    EXPECT_TRUE(rig.wheel->enabled());
    rig.harness.frames(1);
    EXPECT_NEAR(rig.body.velocity().x, glide.x, 0.2f) << "no dead stop at the switch";
}

TEST(TrafficCarDriving, StoppedCarStartsAtRestAndUpsideDownCarDoesNotGlide)
{
    AdapterRig rig;
    for (int i = 0; i < 10; ++i) rig.Step({40, 0, 0});
    // Same switch out of the glide, but with the second argument true: the speed gathered in the
    // ten steps is dropped instead of handed over.
    rig.adapter.ChangeToBasicPhysics(false, true);
    rig.harness.frames(1);
    EXPECT_NEAR(rig.body.velocity().magnitude(), 0.0f, 1e-3f);

    AdapterRig flipped;
    // Half a turn about the x axis points the car's roof down. The ten steps are the same as for
    // the upright car, so only the rotation can keep this one at the origin.
    flipped.car.transform().SetRotation(Quaternion::Euler(180, 0, 0));
    for (int i = 0; i < 10; ++i) flipped.Step({40, 0, 0});
    EXPECT_NEAR(flipped.car.transform().position().magnitude(), 0.0f, 1e-4f);
}

TEST(TrafficCarDriving, WheelsGetBrakeAndSteerButACrashedCarNoDriveInputs)
{
    struct Case { bool crashed; float brake, throttle, brakeTorque; };
    // The first two rows differ only in the crashed flag, so the missing brake torque can come
    // from nothing else. The third shows that the torque follows the pedal and is not a constant.
    const Case cases[] = {{false, 0.5f, 0.0f, 0.05f}, {true, 0.5f, 0.0f, 0.0f}, {false, 0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        AdapterRig rig;
        // A fresh rig starts in the glide with its wheel colliders off, so it has to leave that
        // mode before wheel values mean anything.
        rig.adapter.ChangeToBasicPhysics(false, true);
        rig.adapter.crashed = c.crashed;
        rig.Step({40, 0, 0}, c.brake, c.throttle);
        EXPECT_NEAR(rig.wheel->brakeTorque, c.brakeTorque, 1e-5f) << "crashed " << c.crashed;
        EXPECT_EQ(rig.wheel->motorTorque, 0.0f) << "airborne wheels get no motor torque";
        EXPECT_NEAR(rig.wheel->steerAngle, rig.adapter.SteerLimit * 0.5f, 1e-4f) << "steering always applies";
    }
}

TEST(TrafficCarDriving, BrakeLightsLightOnlyPastLevelOne)
{
    struct Case { int brakeFrames; bool lit; };
    // At 60 frames per second, 20 frames of full brake reach a level of about 0.67 and 40 frames
    // about 1.33, one on each side of the threshold.
    const Case cases[] = {{1, false}, {20, false}, {40, true}};   // 2 per second: level 1 after half a second
    for (const Case& c : cases) {
        AdapterRig rig;
        for (int i = 0; i < c.brakeFrames; ++i) rig.Step({40, 0, 0}, 1.0f, 0.0f);
        EXPECT_EQ(rig.adapter.BrakeLightsOn(), c.lit) << c.brakeFrames;
        EXPECT_EQ(rig.brakeLamp.activeSelf(), c.lit) << c.brakeFrames;
    }
}

TEST(TrafficCarDriving, HeadlightsFollowTheClock)
{
    AdapterRig rig;
    // No frame runs between SetState and the check, so the lamp has to change within the call.
    // Night comes before the in-between state because "left alone" can only be seen on a lamp
    // known to be lit.
    DayNightManagerHD::SetState(DayNightManagerHD::DayNightState::Night);
    EXPECT_TRUE(rig.headLamp.activeSelf());
    DayNightManagerHD::SetState(DayNightManagerHD::DayNightState::NightToSunrise);
    EXPECT_TRUE(rig.headLamp.activeSelf()) << "in-between states leave them";
    DayNightManagerHD::SetState(DayNightManagerHD::DayNightState::Day);
    EXPECT_FALSE(rig.headLamp.activeSelf());
}

TEST(TrafficCarDriving, CarOutOfTrafficIsFrozenAndGetsItsConstraintsBack)
{
    AdapterRig rig;
    // A value that is neither empty nor FreezeAll: getting it back proves that the adapter
    // remembered the constraints and did not just clear the freeze.
    rig.body.SetConstraints(RigidbodyConstraints::FreezeRotationX);
    rig.ai.Enable(false);
    EXPECT_FALSE(rig.car.activeSelf());
    EXPECT_EQ(rig.body.constraints(), RigidbodyConstraints::FreezeAll);
    rig.ai.Enable(true);
    EXPECT_TRUE(rig.car.activeSelf());
    EXPECT_EQ(rig.body.constraints(), RigidbodyConstraints::FreezeRotationX);
}

TEST(TrafficCarPaint, EachReturnToTrafficPaintsANewColourAndAnEmptyListNone)
{
    AdapterRig rig;
    GameObject& body = rig.harness->CreateGameObject("Body");
    body.transform().SetParent(&rig.car.transform(), false);
    auto mesh = std::make_shared<Mesh>();
    // Three vertices, so a painted mesh must carry exactly three colours.
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    body.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    rig.ai.carPartsToPaint.push_back(&body.AddComponent<MeshRenderer>());

    // This first round trip runs while TrafficColors is still empty; the colours are added only
    // afterwards.
    rig.ai.Enable(false);
    rig.ai.Enable(true);
    EXPECT_FALSE(rig.ai.alreadyPainted) << "no colours, no paint";
    for (int i = 0; i < 12; ++i) rig.ai.TrafficColors.push_back(Color(i / 12.0f, 0.5f, 1.0f - i / 12.0f, 1.0f));
    std::vector<Color> seen;
    for (int i = 0; i < 6; ++i) {
        rig.ai.Enable(false);
        rig.ai.Enable(true);
        const std::vector<Color>& painted = body.GetComponent<MeshFilter>()->mesh()->colors();
        // Stops the test here when nothing was painted, since the next line reads element 0.
        ASSERT_EQ(painted.size(), 3u);
        EXPECT_EQ(painted[0], rig.ai.myColor);
        if (std::find(seen.begin(), seen.end(), rig.ai.myColor) == seen.end()) seen.push_back(rig.ai.myColor);
    }
    // Two returns may pick the same colour, so the test asks for more than one distinct colour in
    // six returns and not for six.
    EXPECT_GT(seen.size(), 1u) << "the colour changes between returns";
    EXPECT_TRUE(mesh->colors().empty()) << "the shared mesh stays unpainted";
}
