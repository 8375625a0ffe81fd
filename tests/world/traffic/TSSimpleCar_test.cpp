// The simple car controller: the super simple car's sliding centre of mass, the top speed that cuts the drive,
// crashes and what a crashed car still gets, and the gear choice for the engine pitch.
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/transform.h"
#include "platform/wheel_collider.h"
#include "world/traffic/TSAntiRollBar.h"
#include "world/traffic/TSSimpleCar.h"
#include "world/traffic/TSSimpleCar_Wheel.h"
#include "world/traffic/TSTrafficAI.h"

namespace {

// Members are initialised in the order of declaration, and each one needs those above it: physics
// needs the engine, the components need the car object.
struct SimpleCarRig {
    EngineHarness harness;
    PhysicsWorld& physics = AddPhysics(harness.engine());
    GameObject& car = harness->CreateGameObject("SimpleCar");
    Rigidbody& body = car.AddComponent<Rigidbody>();
    TSTrafficAI& ai = car.AddComponent<TSTrafficAI>();
    TSSimpleCar* simple = nullptr;
    std::vector<WheelCollider*> wheels;

    explicit SimpleCarRig(bool superSimple)
    {
        car.AddComponent<BoxCollider>();
        // Without gravity the body does not fall during the frames, so its speed stays what a test
        // sets.
        body.SetUseGravity(false);
        body.SetMass(1000.0f);
        simple = &car.AddComponent<TSSimpleCar>();
        simple->superSimplePhysics = superSimple;
        // Wheels 0 and 1 are the front pair and 2 and 3 the back pair, with the even ones at
        // negative x.
        for (int i = 0; i < 4; ++i) {
            GameObject& object = harness->CreateGameObject("Wheel", car.transform());
            object.transform().SetLocalPosition({i % 2 ? 0.8f : -0.8f, 0.0f, i < 2 ? 1.3f : -1.3f});
            WheelCollider& wheel = object.AddComponent<WheelCollider>();
            (i < 2 ? simple->FrontWheels : simple->BackWheels).push_back(&wheel);
            wheels.push_back(&wheel);
        }
        // The physics mode and wheel lists are in place before initialisation and the first frame,
        // so both already see them. Tests change the car only after this frame.
        ai.InitializeMe();
        harness.frames(1);
    }
    WheelCollider& back() { return *simple->BackWheels.front(); }
};

}  // namespace

TEST(SimpleCar, ASuperSimpleCarsCentreOfMassSinksWithSpeed)
{
    struct Case {
        float speed;
        float height;
    };
    // The height is (10 - speed) / 35 with a floor of -2: 45 gives -1 and 80 gives -2, while 200
    // would give -5.4 and is held at the floor.
    const Case cases[] = {{0.0f, 10.0f / 35.0f}, {10.0f, 0.0f}, {45.0f, -1.0f}, {80.0f, -2.0f}, {200.0f, -2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        SimpleCarRig rig(true);
        for (const WheelCollider* wheel : rig.wheels) EXPECT_FALSE(wheel->enabled()) << "no wheel colliders";
        rig.body.SetVelocity({0, 0, c.speed});
        rig.harness.frames(1);
        EXPECT_NEAR(rig.body.centerOfMass().y, c.height, 1e-3f);
    }
}

TEST(SimpleCar, TheBackWheelsGetNoDriveFromTheTopSpeedOn)
{
    struct Case {
        float speed;
        float torque;   // per back wheel at full throttle: 600 / (2 x 0.5)
    };
    // The cases sit on both sides of the limit of 50, which itself already counts as too fast.
    const Case cases[] = {{0.0f, 600.0f}, {49.9f, 600.0f}, {50.0f, 0.0f}, {51.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        SimpleCarRig rig(false);
        // The old torque shows that the cut writes a zero; merely skipping the drive would leave
        // 300 on the wheel.
        rig.back().motorTorque = 300.0f;   // what an earlier step gave
        // The speed is set by hand because no frame runs between here and the update.
        rig.simple->mySpeed = c.speed;
        rig.simple->OnAIUpdate(0.0f, 0.0f, 1.0f, c.speed, false, Vector3::zero(), false);
        EXPECT_EQ(rig.back().motorTorque, c.torque);
    }
}

TEST(SimpleCar, OnlyAHitAboveTheCrashSpeedCrashesAndACrashedCarOnlyBrakes)
{
    struct Case {
        bool canCrash;
        float hitSpeed;
        bool crashes;
    };
    // A hit at exactly 10 does not crash the car, 10.5 does, and with carCanCrash off even 30 has
    // no effect.
    const Case cases[] = {{true, 10.0f, false}, {true, 10.5f, true}, {false, 30.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.canCrash << " at " << c.hitSpeed);
        SimpleCarRig rig(false);
        rig.simple->carCanCrash = c.canCrash;
        Collision hit;
        hit.relativeVelocity = {0, 0, c.hitSpeed};
        // The hook is called directly, so no second body has to be driven into the car.
        ComponentHooks::CollisionEnter(*rig.simple, hit);
        EXPECT_EQ(rig.simple->crashed, c.crashes);
        EXPECT_EQ(rig.ai.crashed, c.crashes);
        // The update asks for full steering and full throttle but no brake. A working car obeys; a
        // crashed one must do the opposite on each count, with wheels straight, no drive and full
        // brake torque.
        rig.simple->OnAIUpdate(1.0f, 0.0f, 1.0f, 0.0f, false, Vector3::zero(), false);
        const WheelCollider& front = *rig.simple->FrontWheels.front();
        EXPECT_EQ(front.steerAngle, c.crashes ? 0.0f : TSSimpleCar::kSteerDegrees);
        EXPECT_EQ(front.brakeTorque, c.crashes ? rig.simple->brakeTorque : 0.0f);
        EXPECT_EQ(rig.back().motorTorque > 0.0f, !c.crashes);
    }
}

TEST(SimpleCar, GearsShiftToTheFirstRatioThatFitsTheLimits)
{
    struct Case {
        int gear;
        float rpm;
        int expected;
    };
    // Ratios 3.5, 2.5, 2, 1.5, 1; limits 1000 and 3000.
    const Case cases[] = {{0, 1000.0f, 1}, {0, 5000.0f, 0}, {3, 600.0f, 2}, {2, 1100.0f, 2}, {4, 200.0f, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gear " << c.gear << " at " << c.rpm);
        SimpleCarRig rig(false);
        rig.simple->CurrentGear = c.gear;
        rig.simple->RPM = c.rpm;
        // The engine speed has to match the gear and wheel speed set above, since no update
        // computes it here.
        rig.simple->EngineRPM = c.rpm * rig.simple->GearRatio[std::size_t(c.gear)];
        rig.simple->ShiftGears();
        EXPECT_EQ(rig.simple->CurrentGear, c.expected);
    }
}

namespace {
// A car body held still over the ground with two wheel colliders, the left one lower, and their visuals.
struct AntiRollRig {
    EngineHarness harness;
    PhysicsWorld& physics = AddPhysics(harness.engine());
    GameObject& car = harness->CreateGameObject("SimpleCar");
    TSSimpleCar_Wheel* left = nullptr;
    TSSimpleCar_Wheel* right = nullptr;
    TSAntiRollBar* bar = nullptr;

    AntiRollRig()
    {
        GameObject& ground = harness->CreateGameObject("Ground");
        // The box is 1 m thick and centred at -0.5, which puts its surface at height zero.
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({50, 1, 50});
        car.transform().SetPosition({0, 0.6f, 0});
        car.AddComponent<BoxCollider>().SetCenter({0, 0.5f, 0});
        // A kinematic body is not moved by springs or gravity, so the wheel heights stay as laid
        // out and the compressions can be calculated.
        car.AddComponent<Rigidbody>().SetIsKinematic(true);
        car.AddComponent<TSSimpleCar>();
        GameObject& visuals = harness->CreateGameObject("Visuals", car.transform());
        left = &Wheel(visuals, -0.8f, -0.2f);
        right = &Wheel(visuals, 0.8f, 0.0f);
        bar = &car.AddComponent<TSAntiRollBar>();
        bar->wheel1 = left;
        bar->wheel2 = right;
    }
    TSSimpleCar_Wheel& Wheel(GameObject& visuals, float x, float drop)
    {
        GameObject& colliderObject = harness->CreateGameObject("WheelCollider", car.transform());
        colliderObject.transform().SetLocalPosition({x, drop, 0});
        WheelCollider& collider = colliderObject.AddComponent<WheelCollider>();
        collider.radius = 0.3f;
        collider.suspensionDistance = 0.4f;
        GameObject& visual = harness->CreateGameObject("WheelVisual", visuals.transform());
        // The visual stays inactive until its collider is assigned, so the wheel component never
        // wakes without one.
        visual.SetActive(false);
        TSSimpleCar_Wheel& wheel = visual.AddComponent<TSSimpleCar_Wheel>();
        wheel.CorrespondingCollider = &collider;
        visual.SetActive(true);
        return wheel;
    }
};
}  // namespace

// Compression is 1 - (centre height - radius) / travel: 1 - 0.3 / 0.4 = 0.25 on the right and 1 -
// 0.1 / 0.4 = 0.75 on the left.
TEST(SimpleCarWheels, TheBarPushesTheMoreCompressedWheelsSideUpAndTheOtherDown)
{
    AntiRollRig rig;
    rig.harness.frames(4);
    // Centres 0.6 and 0.4 m above the ground, radius 0.3, travel 0.4: compressions 0.25 and 0.75.
    EXPECT_NEAR(rig.right->compression(), 0.25f, 0.02f);
    EXPECT_NEAR(rig.left->compression(), 0.75f, 0.02f);
    // The force is the difference in compression, 0.75 - 0.25, times the coefficient. The other
    // side gets the same amount with the opposite sign, so the bar rolls the body without lifting
    // it.
    EXPECT_NEAR(rig.left->AntiRollBarForce(), 0.5f * rig.bar->coefficient, 0.02f * rig.bar->coefficient);
    EXPECT_FLOAT_EQ(rig.right->AntiRollBarForce(), -rig.left->AntiRollBarForce());
    // A quarter of the 0.4 m travel is still extended, so the visual sits 0.1 m down.
    EXPECT_NEAR(rig.left->transform().localPosition().y, (0.75f - 1.0f) * 0.4f, 0.01f) << "the visual rides the spring";
}
