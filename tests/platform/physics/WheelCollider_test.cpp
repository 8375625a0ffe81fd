/*
 * Builds small vehicles in a simulated world and checks what their wheels report: sprung mass,
 * ground hits, suspension height, drive, sleep and pose. Apart from the drop test, each test lays
 * down ground, has MakeCart assemble a body with four child wheels, advances the simulation and
 * then reads the wheels, whose results come from stepping. Wheel settings are plain fields, so a
 * test can change them between steps. The drop test builds a separate engine for every mass, and
 * the last test compares two ways of gathering probe candidates.
 */
#include <cmath>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/world_core.h"

namespace {
// Holds raw pointers and owns nothing, so a Cart is usable only while the engine that created the
// objects keeps them.
struct Cart {
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels;   // front left, front right, rear left, rear right
};

class WheelTest : public PhysicsFixture {
protected:
    // A box body on four wheels 1.5 m apart across and 2.6 m along, centres 0.1 m under the body's origin.
    Cart MakeCart(const Vector3& at, float mass, bool withFriction = false)
    {
        Cart cart;
        GameObject& root = engine->CreateGameObject("Cart");
        root.transform().SetPosition(at);
        root.AddComponent<BoxCollider>().SetSize({1.6f, 0.5f, 4.0f});
        cart.body = &root.AddComponent<Rigidbody>();
        cart.body->SetMass(mass);
        // The origin lies midway between the axles and between the sides, so the wheels share the
        // mass evenly: 1200 kg gives 300 kg each.
        cart.body->SetCenterOfMass({0, 0, 0});
        // Tests index the wheels by this order, and the pads test repeats it to match pad i with
        // wheel i, so the two lists must change together.
        const Vector3 places[] = {{-0.75f, -0.1f, 1.3f}, {0.75f, -0.1f, 1.3f}, {-0.75f, -0.1f, -1.3f}, {0.75f, -0.1f, -1.3f}};
        for (const Vector3& place : places) {
            GameObject& object = engine->CreateGameObject("Wheel", root.transform());
            object.transform().SetLocalPosition(place);
            WheelCollider& wheel = object.AddComponent<WheelCollider>();
            wheel.radius = 0.32f;
            wheel.suspensionDistance = 0.3f;
            // Tiny but not zero: zero torque on the wheels lets the body fall asleep, while this
            // value keeps it simulated without noticeable drive. Tests that want sleep set it to
            // zero themselves.
            wheel.motorTorque = 1e-5f;
            wheel.forceAppPointDistance = 0.4f;
            // Zero stiffness takes away the tyres' grip, so the suspension is seen without drive
            // or side forces. With friction the wheel keeps its default stiffness.
            if (!withFriction) {
                wheel.forwardFriction.stiffness = 0.0f;
                wheel.sidewaysFriction.stiffness = 0.0f;
            }
            cart.wheels.push_back(&wheel);
        }
        return cart;
    }
};
}   // namespace

TEST_F(WheelTest, AtRestEachWheelCarriesItsShareAndSitsAtTheTargetPosition)
{
    Ground();
    Cart cart = MakeCart({0, 1.0f, 0}, 1200.0f);
    steps(200);
    for (WheelCollider* wheel : cart.wheels) {
        EXPECT_NEAR(wheel->sprungMass(), 300.0f, 0.5f);
        WheelHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        EXPECT_NEAR(hit.force, 300.0f * 9.81f, 30.0f);
        ExpectNear(hit.normal, {0, 1, 0});
        ExpectNear(hit.forwardDir, {0, 0, 1});
        ExpectNear(hit.sidewaysDir, {1, 0, 0});
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        const Vector3 local = wheel->transform().InverseTransformPoint(hit.point);
        // Turns the hit back into suspension travel, 0 fully extended and 1 fully compressed. At
        // rest the ground is 0.47 m under the wheel's origin, so 1 - (0.47 - 0.32) / 0.3 = 0.5.
        const float compression = 1.0f - (-local.y - wheel->radius) / wheel->suspensionDistance;
        EXPECT_NEAR(compression, wheel->suspensionSpring.targetPosition, 0.01f);
        EXPECT_EQ(hit.collider, engine->Find("Ground")->GetComponent<Collider>());
    }
    // The radius, half of the 0.3 m travel, and the 0.1 m the wheels sit under the body's origin
    // add up to 0.57 m.
    EXPECT_NEAR(cart.body->transform().position().y, 0.32f + 0.15f + 0.1f, 0.01f);
}

TEST_F(WheelTest, EachWheelOfABodyFindsTheGroundUnderItself)
{
    // Four pads, one under each wheel and apart from the others: every probe of the body finds its own pad.
    const Vector3 places[] = {{-0.75f, 0, 1.3f}, {0.75f, 0, 1.3f}, {-0.75f, 0, -1.3f}, {0.75f, 0, -1.3f}};
    std::vector<Collider*> pads;
    // Pads 0.6 m wide under wheels 1.5 m apart leave gaps of 0.9 m, so a probe cast from the wrong
    // place misses or names another pad.
    for (const Vector3& place : places) pads.push_back(&Ground(0.0f, {0.6f, 1.0f, 0.6f}, place));
    Cart cart = MakeCart({0, 0.6f, 0}, 1200.0f);
    steps(100);
    for (std::size_t i = 0; i < pads.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "wheel " << i);
        WheelHit hit;
        ASSERT_TRUE(cart.wheels[i]->GetGroundHit(hit));
        EXPECT_EQ(hit.collider, pads[i]);
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    }
}

TEST_F(WheelTest, MovingTheCentreOfMassForwardLoadsTheFrontWheels)
{
    Ground();
    Cart cart = MakeCart({0, 1.0f, 0}, 1000.0f);
    // Measured from the rear axle the centre is 1.3 + 0.65 = 1.95 m along a 2.6 m wheelbase, so
    // the front pair bears 750 kg and the rear pair 250 kg.
    cart.body->SetCenterOfMass({0, 0, 0.65f});   // three quarters of the way to the front axle
    // One step is enough, and no contact is needed: the wheel centres start near 0.9 m, beyond the
    // 0.62 m that travel and radius reach.
    steps(1);
    EXPECT_NEAR(cart.wheels[0]->sprungMass(), 375.0f, 1.0f);
    EXPECT_NEAR(cart.wheels[1]->sprungMass(), 375.0f, 1.0f);
    EXPECT_NEAR(cart.wheels[2]->sprungMass(), 125.0f, 1.0f);
    float total = 0.0f;
    for (WheelCollider* wheel : cart.wheels) total += wheel->sprungMass();
    EXPECT_NEAR(total, 1000.0f, 0.1f);
}

TEST_F(WheelTest, DroppedFromOneMetreItSettlesWithoutJitterAcrossCarMasses)
{
    for (float mass : {800.0f, 1200.0f, 2500.0f}) {
        SCOPED_TRACE(testing::Message() << mass << " kg");
        // A fresh engine per mass keeps one cart's state out of the next run. MakeCart works on
        // the fixture's engine, so the cart is built by hand here.
        EngineHarness local;
        AddPhysics(local.engine());
        GameObject& ground = local->CreateGameObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({50, 1, 50});
        GameObject& root = local->CreateGameObject("Cart");
        // 0.57 m is the resting height, so the cart starts one metre above it.
        root.transform().SetPosition({0, 1.0f + 0.57f, 0});
        root.AddComponent<BoxCollider>().SetSize({1.6f, 0.5f, 4.0f});
        Rigidbody& body = root.AddComponent<Rigidbody>();
        body.SetMass(mass);
        for (const Vector3& place : {Vector3(-0.75f, -0.1f, 1.3f), Vector3(0.75f, -0.1f, 1.3f),
                                     Vector3(-0.75f, -0.1f, -1.3f), Vector3(0.75f, -0.1f, -1.3f)}) {
            GameObject& object = local->CreateGameObject("Wheel", root.transform());
            object.transform().SetLocalPosition(place);
            WheelCollider& wheel = object.AddComponent<WheelCollider>();
            wheel.radius = 0.32f;
            wheel.suspensionDistance = 0.3f;
            wheel.motorTorque = 1e-5f;
            wheel.forwardFriction.stiffness = 0.0f;
            wheel.sidewaysFriction.stiffness = 0.0f;
        }
        local.frames(150, kStep);   // 3 s
        float highest = -Mathf::Infinity, lowest = Mathf::Infinity;
        int turns = 0;
        float lastSpeed = body.velocity().y;
        for (int i = 0; i < 100; ++i) {
            local.frames(1, kStep);
            const float y = body.transform().position().y;
            highest = std::max(highest, y);
            lowest = std::min(lowest, y);
            const float speed = body.velocity().y;
            // Counts a change of vertical direction between two steps. The 1 mm/s threshold keeps
            // tiny residual speeds of a settled body from counting as jitter.
            if (std::abs(speed) > 1e-3f && speed * lastSpeed < 0.0f) ++turns;
            lastSpeed = speed;
        }
        EXPECT_LT(highest - lowest, 0.002f) << "still moving after 3 s";
        EXPECT_EQ(turns, 0) << "jitter";
        EXPECT_LT(body.angularVelocity().magnitude(), 0.01f);
        EXPECT_NEAR(body.transform().position().y, 0.32f + 0.15f + 0.1f, 0.02f);
    }
}

TEST_F(WheelTest, ProbesSkipTriggersTheOwnBodyAndLayersTheMatrixKeepsApart)
{
    Ground();
    GameObject& zone = engine->CreateGameObject("Zone");
    zone.transform().SetPosition({0, 0.3f, 0});
    BoxCollider& zoneBox = zone.AddComponent<BoxCollider>();
    // The zone fills heights 0 to 0.6 m, so the wheel centres, at 0.5 m, start inside it. They
    // also start inside the cart's own box, whose underside is at 0.35 m; a probe that failed to
    // skip either would not report the ground.
    zoneBox.SetSize({10, 0.6f, 10});
    zoneBox.SetIsTrigger(true);
    Cart cart = MakeCart({0, 0.6f, 0}, 1000.0f);
    steps(30);
    WheelHit hit;
    ASSERT_TRUE(cart.wheels[0]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");

    // Only the wheel objects change layer, so losing the ground shows that probes follow the
    // wheel's layer and not the body's.
    for (WheelCollider* wheel : cart.wheels) wheel->gameObject().SetLayer(20);
    world.IgnoreLayerCollision(20, 0);
    steps(1);
    EXPECT_FALSE(cart.wheels[0]->isGrounded());
}

TEST_F(WheelTest, SphereProbesReportThePointUnderTheCentre)
{
    Ground();
    GameObject& step = engine->CreateGameObject("Kerb");
    // The kerb spans x from -1.05 to -0.85 and is 0.1 m high, while the wheel is centred at -0.75
    // with radius 0.32. A sphere coming down touches the kerb's edge with its centre at about 0.40
    // m, before it could reach the ground at 0.32 m.
    step.transform().SetPosition({-0.95f, 0.05f, 1.3f});
    step.AddComponent<BoxCollider>().SetSize({0.2f, 0.1f, 1.0f});   // beside the wheel, under its rim
    Cart cart = MakeCart({0, 0.6f, 0}, 1000.0f);
    for (WheelCollider* wheel : cart.wheels) wheel->castMode = WheelCastMode::Sphere;
    steps(2);
    WheelHit hit;
    ASSERT_TRUE(cart.wheels[0]->GetGroundHit(hit));
    const Vector3 local = cart.wheels[0]->transform().InverseTransformPoint(hit.point);
    EXPECT_NEAR(local.x, 0.0f, 0.005f);
    EXPECT_NEAR(local.z, 0.0f, 0.005f);
    EXPECT_EQ(hit.collider->gameObject().name(), "Kerb") << "the sphere meets the kerb the ray would miss";
}

TEST_F(WheelTest, WithTireFrictionMotorTorqueDrivesAndBrakeTorqueStops)
{
    Ground();
    Cart cart = MakeCart({0, 0.6f, 0}, 1000.0f, true);
    steps(50);
    for (WheelCollider* wheel : cart.wheels) wheel->motorTorque = 200.0f;
    steps(100);
    const float speed = cart.body->velocity().z;
    EXPECT_GT(speed, 4.0f);
    EXPECT_GT(cart.wheels[0]->rpm(), 0.0f);
    // Converts revolutions per minute to rim speed, which should match the body's speed up to some
    // slip. For example, 4 m/s is 12.5 rad/s, or about 119 rpm.
    EXPECT_NEAR(cart.wheels[0]->rpm() * 6.2831853f / 60.0f * 0.32f, speed, 0.5f);
    for (WheelCollider* wheel : cart.wheels) {
        // The drive has to go first, or the motor would work against the brake.
        wheel->motorTorque = 0.0f;
        wheel->brakeTorque = 3000.0f;
    }
    steps(150);
    EXPECT_LT(std::abs(cart.body->velocity().z), 0.05f);
    EXPECT_NEAR(cart.body->transform().position().x, 0.0f, 0.05f) << "drove straight";
}

TEST_F(WheelTest, AZeroMotorTorqueLetsTheBodySleepAndAnyOtherKeepsItAwake)
{
    Ground();
    Cart awake = MakeCart({-5, 0.6f, 0}, 1000.0f);
    Cart sleepy = MakeCart({5, 0.6f, 0}, 1000.0f);
    for (WheelCollider* wheel : sleepy.wheels) wheel->motorTorque = 0.0f;
    steps(300);
    EXPECT_FALSE(awake.body->IsSleeping());
    EXPECT_TRUE(sleepy.body->IsSleeping());
    WheelHit hit;
    EXPECT_TRUE(sleepy.wheels[0]->GetGroundHit(hit)) << "a sleeping wheel keeps its last hit";
}

TEST_F(WheelTest, VisualPoseDropsWithTheSuspensionAndTurnsWithTheSteer)
{
    Ground();
    Cart cart = MakeCart({0, 0.6f, 0}, 1000.0f);
    cart.wheels[0]->steerAngle = 30.0f;
    steps(100);
    Vector3 position;
    Quaternion rotation;
    cart.wheels[0]->GetWorldPose(position, rotation);
    // The visual wheel stands on ground at height 0, so its centre is one radius up.
    EXPECT_NEAR(position.y, 0.32f, 0.01f);
    EXPECT_NEAR(Vector3::Angle(rotation * Vector3::forward(), Vector3::forward()), 30.0f, 0.5f);
}

// The probes of every body's wheels are gathered in one walk of the broadphase, 64 bodies at a time; the cross-check
// gathers each body's again on its own and counts every list that differs in a proxy or in its order.
TEST_F(WheelTest, ProbesGatheredTogetherMeetWhatEachBodysOwnWalkMeets)
{
    physics_detail::WorldCore& core = world.core();
    core.crossCheckWheelCandidates = true;
    Ground();
    std::vector<Cart> carts;
    // Seventy bodies exceed one group of 64, so the walk needs a second group. They stand in rows
    // of ten, far enough apart not to touch, and start at three heights, so some wheels reach the
    // ground at once and others fall first.
    for (int i = 0; i < 70; ++i) {
        const Vector3 at{static_cast<float>(i % 10) * 6.0f, 0.6f + static_cast<float>(i % 3) * 0.3f,
                         static_cast<float>(i / 10) * 8.0f};
        carts.push_back(MakeCart(at, 800.0f + 10.0f * static_cast<float>(i)));
        GameObject& post = engine->CreateGameObject("Post");
        post.transform().SetPosition(at + Vector3{2.5f, 0.0f, 1.3f});
        BoxCollider& box = post.AddComponent<BoxCollider>();
        box.SetSize({0.4f, 1.0f, 0.4f});
        // Even posts are triggers and odd ones solid, so the lists have both kinds nearby.
        box.SetIsTrigger(i % 2 == 0);
    }
    for (WheelCollider* wheel : carts[3].wheels) wheel->motorTorque = 0.0f;   // falls asleep
    carts[5].body->SetIsKinematic(true);
    // One body mixes ray and sphere probes, and the next one uses spheres on all its wheels.
    carts[7].wheels[0]->castMode = WheelCastMode::Sphere;
    for (WheelCollider* wheel : carts[8].wheels) wheel->castMode = WheelCastMode::Sphere;
    steps(40);
    // The target is the post of cart 0, far from where cart 9 stood, so its candidates must be
    // gathered around the new place.
    carts[9].body->transform().SetPosition({2.5f, 0.6f, 1.3f});   // onto a post
    // The push disturbs the cart that was left to sleep, so the comparison also covers a body
    // whose sleep state changes.
    carts[3].body->AddForce({0, 0, 5000.0f});
    steps(10);
    EXPECT_EQ(core.wheelCandidateMismatches, 0u);
    int grounded = 0;
    for (const Cart& cart : carts) grounded += cart.wheels[1]->isGrounded() ? 1 : 0;
    // Without this check, zero mismatches could also come from lists that were all empty.
    EXPECT_GE(grounded, 65) << "the probes found little to stand on";
}
