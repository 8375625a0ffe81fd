/*
 * Checks the numbers behind the car's handling: centre of mass, input limits, tyre and drive
 * forces, wheel spin, impacts, moving ground, pausing and wheel placement. Most tests let a
 * spawned car settle on its springs, then write inputs, speeds or settings into the controller and
 * its body. Some then run physics steps and read the result. Others call a single force method
 * directly, so that it works on exactly the values just written, with no step in between to change
 * them.
 */
#include <cmath>

#include "TrackFixture.h"
#include "vehicle/physics/CommonTools.h"

using Tarmic::VehicleController;
using VehicleControllerTest = TrackFixture;

TEST(CommonTools, BiasedLerpKeepsTheSignAndMapsHalfToAboutTheBias)
{
    struct Case { float x; float bias; float expected; };
    // Bias 0.5 leaves x unchanged, and a negative x gives the mirrored result. An x of 1.5 is held
    // at 1, while the extreme biases 0 and 1 send 0.7 to 0 and to 1.
    const Case cases[] = {{0.25f, 0.5f, 0.25f}, {-0.25f, 0.5f, -0.25f}, {0.5f, 0.25f, 0.25f},
                          {0.5f, 0.75f, 0.75f},  {-0.5f, 0.25f, -0.25f}, {1.5f, 0.25f, 1.0f},
                          {0.0f, 0.3f, 0.0f},    {0.7f, 0.0f, 0.0f},     {0.7f, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << ", bias " << c.bias);
        // A new context for each case makes the first call work out the exponent, so that the
        // second can take it from the cache.
        CommonTools::BiasLerpContext context;
        EXPECT_NEAR(CommonTools::BiasedLerp(c.x, c.bias, context), c.expected, 2e-3f);
        EXPECT_NEAR(CommonTools::BiasedLerp(c.x, c.bias, context), c.expected, 2e-3f) << "from the cached exponent";
    }
    CommonTools::BiasLerpContext context;
    CommonTools::BiasWithContext(0.5f, 0.25f, context);
    EXPECT_FLOAT_EQ(context.lastBias, 0.25f);
    // -1.4427 is about 1 / ln(0.5), which makes this the power that sends 0.5 to the bias: -1.3863
    // * -1.4427 is about 2, and 0.5 squared is 0.25.
    EXPECT_FLOAT_EQ(context.lastExponent, std::log(0.25f) * -1.4427f);
}

TEST_F(VehicleControllerTest, TheCentreOfMassSitsAtItsShareBetweenTheAxles)
{
    Car car = SettledCar();
    const VehicleController::VehicleFrame frame = car.controller->m_vehicleFrame;
    EXPECT_NEAR(frame.frontPosition, 1.25f, 1e-4f);
    EXPECT_NEAR(frame.rearPosition, -1.25f, 1e-4f);
    struct Case { float position; float expectedZ; };
    // Position 0 is the rear axle and 1 the front one, so 0.5 falls at z = 0. Values outside that
    // range are held at the nearer axle, as 1.2 and -0.3 show.
    const Case cases[] = {{0.0f, -1.25f}, {0.5f, 0.0f}, {1.0f, 1.25f}, {1.2f, 1.25f}, {-0.3f, -1.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position);
        car.controller->centerOfMassPosition = c.position;
        car.controller->centerOfMassHeightOffset = 0.1f;
        steps(1);
        EXPECT_NEAR(car.body->centerOfMass().z, c.expectedZ, 1e-4f);
        EXPECT_NEAR(car.body->centerOfMass().y, frame.baseHeight + 0.1f, 1e-4f);
    }
    GameObject& marker = engine->CreateGameObject("Centre", car.root->transform());
    marker.transform().SetLocalPosition({0.0f, 0.6f, 0.625f});
    car.controller->centerOfMassTransform = marker;
    car.controller->centerOfMassMode = VehicleController::CenterOfMassMode::Transform;
    steps(1);
    EXPECT_NEAR(car.body->centerOfMass().z, 0.625f, 1e-3f);
    // Turns the marker's place into the two parameters and leaves Transform mode. The share is
    // (0.625 + 1.25) / 2.5 = 0.75, and the height offset is what remains above the base height.
    car.controller->FromTransformToParametricCoM();
    EXPECT_NEAR(car.controller->centerOfMassPosition, 0.75f, 1e-3f);
    EXPECT_NEAR(car.controller->centerOfMassHeightOffset, 0.6f - frame.baseHeight, 1e-3f);
    EXPECT_EQ(car.controller->centerOfMassMode, VehicleController::CenterOfMassMode::Parametric);
}

TEST_F(VehicleControllerTest, InputsAreClampedByTheStep)
{
    Car car = SettledCar();
    car.controller->throttleInput = 1.5f;
    car.controller->brakeInput = -0.3f;
    car.controller->handbrakeInput = 4.0f;
    // The step writes the limited values back into the input fields. Throttle may be negative,
    // from -1 to 1, while brake and handbrake run from 0 to 1.
    steps(1);
    EXPECT_FLOAT_EQ(car.controller->throttleInput, 1.0f);
    EXPECT_FLOAT_EQ(car.controller->brakeInput, 0.0f);
    EXPECT_FLOAT_EQ(car.controller->handbrakeInput, 1.0f);
    car.controller->throttleInput = -2.0f;
    steps(1);
    EXPECT_FLOAT_EQ(car.controller->throttleInput, -1.0f);
}

TEST_F(VehicleControllerTest, RollingResistanceBrakesACoastingWheelAndFullThrottleIsAFullDemand)
{
    Car car = SettledCar();
    VehicleController& controller = *car.controller;
    VehicleController::WheelData& front = controller.m_wheelData[0];
    controller.rollingResistance = 0.05f;
    controller.throttleInput = 0.0f;
    controller.brakeInput = 0.0f;
    // Called directly for one wheel, so the car does not move between the three input settings.
    controller.ComputeTireForces(front);
    EXPECT_TRUE(front.isBraking);
    EXPECT_NEAR(front.finalInput, 0.05f, 1e-6f);
    const float balanced = VehicleController::GetRampBalancedValue(controller.maxBrakeForce, controller.brakeBalance, 1.0f);
    // This is an upper limit, not an expected value: a tyre that is hardly moving may need less
    // force than the brake allows.
    EXPECT_LE(std::abs(front.tireForce.y), balanced * 0.05f + 1e-3f);
    // Rolling resistance is neither taken from full throttle nor added to full brake: both give 1,
    // not 0.95 or 1.05.
    controller.throttleInput = 1.0f;
    controller.ComputeTireForces(front);
    EXPECT_FALSE(front.isBraking);
    EXPECT_FLOAT_EQ(front.finalInput, 1.0f);
    controller.brakeInput = 1.0f;
    controller.throttleInput = 0.0f;
    controller.ComputeTireForces(front);
    EXPECT_FLOAT_EQ(front.finalInput, 1.0f) << "full brake is still a full brake";
}

TEST_F(VehicleControllerTest, BalancedValuesSplitBetweenTheAxles)
{
    struct Case { float bias; float front; float rear; };
    // The favoured axle keeps the whole value while the other falls in a line to 0 at the extreme.
    // Bias 0.75 leaves the front 100 and the rear 100 * 2 * (1 - 0.75) = 50. The last argument is
    // 1 for the front and 0 for the rear.
    const Case ramp[] = {{0.5f, 100.0f, 100.0f}, {1.0f, 100.0f, 0.0f}, {0.0f, 0.0f, 100.0f}, {0.75f, 100.0f, 50.0f}};
    for (const Case& c : ramp) {
        EXPECT_FLOAT_EQ(VehicleController::GetRampBalancedValue(100.0f, c.bias, 1.0f), c.front) << c.bias;
        EXPECT_FLOAT_EQ(VehicleController::GetRampBalancedValue(100.0f, c.bias, 0.0f), c.rear) << c.bias;
    }
    EXPECT_FLOAT_EQ(VehicleController::GetBalancedValue(1.0f, 0.5f, 1.0f), 1.0f);
    // Here one axle gains what the other loses: 1 * 2 * 0.6 = 1.2 in front and 1 * 2 * 0.4 = 0.8
    // behind.
    EXPECT_FLOAT_EQ(VehicleController::GetBalancedValue(1.0f, 0.6f, 1.0f), 1.2f);
    EXPECT_FLOAT_EQ(VehicleController::GetBalancedValue(1.0f, 0.6f, 0.0f), 0.8f);
}

TEST_F(VehicleControllerTest, ReverseDriveForceFollowsTheTopSpeedRule)
{
    Car car = SettledCar();
    VehicleController& controller = *car.controller;
    const float full = 1000.0f;
    struct Case { float speed; float demanded; float expected; };
    // Force along the motion fades in a line to 0 at the top speed, 12 in reverse and 60 forward,
    // so speed 30 leaves half. Past the limit its sign turns: at -13 the result is 1000 * (13 -
    // 12) / 12 = 83.3 forward. Force against the motion is not reduced.
    const Case cases[] = {{-6.0f, -full, -full * 0.5f},       // half way to the reverse top speed
                          {-12.0f, -full, 0.0f},              // at it: nothing
                          {-13.0f, -full, full / 12.0f},      // past it: pushes forward by the excess
                          {-13.0f, full, full},               // braking against the motion: up to the full force
                          {-6.0f, full, full},
                          {60.0f, full, 0.0f},                // the car's forward top speed
                          {30.0f, full, full * 0.5f},
                          {30.0f, -full, -full}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", demanded " << c.demanded);
        controller.m_speed = c.speed;
        EXPECT_NEAR(controller.ComputeDriveForce(c.demanded, full, true), c.expected, 0.05f);
    }
}

TEST_F(VehicleControllerTest, FullBrakeInSlipModeBoundsTheWheelSpinSlip)
{
    Car car = SettledCar();
    car.body->SetVelocity({0, 0, 20});
    car.controller->brakeInput = 1.0f;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        for (const auto& wd : car.controller->wheelData()) {
            // Rim speed minus road speed: 0 for a rolling wheel, and minus the road speed for a
            // locked one. localVelocity.y is the speed along the wheel, not upwards.
            const float spinSlip = wd.angularVelocity * wd.collider->radius - wd.localVelocity.y;
            EXPECT_LE(std::abs(spinSlip), car.controller->maxBrakeSlip + 1e-3f);
        }
    }
}

TEST_F(VehicleControllerTest, AWheelWithoutBrakesSpinsFreely)
{
    Car car = SettledCar();
    VehicleController& controller = *car.controller;
    // Both flags have to be off, since either one would leave this wheel with a brake.
    controller.wheels[2].brake = false;
    controller.wheels[2].handbrake = false;
    car.body->SetVelocity({0, 0, 10});
    steps(5);
    const auto& wd = controller.wheelData()[2];
    EXPECT_NEAR(wd.angularVelocity * wd.collider->radius, wd.localVelocity.y, 1e-3f) << "no slip";
    EXPECT_TRUE(wd.isBraking) << "rolling resistance still brakes it";
}

TEST_F(VehicleControllerTest, ImpactsWithinOneIntervalAreAveragedIntoOneReport)
{
    Car car = SettledCar();
    VehicleController& controller = *car.controller;
    int reports = 0;
    Vector3 reportedPosition;
    // The callback takes no arguments: the details are read from the controller while it runs, and
    // VehicleController::current tells which one is reporting.
    controller.onImpact = [&] {
        ++reports;
        EXPECT_EQ(VehicleController::current, &controller);
        reportedPosition = controller.localImpactPosition();
    };
    GameObject& post = engine->CreateGameObject("Post");
    Collider& postCollider = post.AddComponent<BoxCollider>();
    // Hands a made-up contact straight to the collision hook, so that its place and moment are
    // exact. The point is given in the car's space and turned into world space, and 8 m/s along
    // the normal is enough to count as a strong impact.
    const auto hit = [&](const Vector3& localPoint) {
        ContactPoint contact;
        contact.point = car.root->transform().TransformPoint(localPoint);
        contact.normal = Vector3(0, 0, -1);
        contact.thisCollider = car.root->GetComponent<Collider>();
        contact.otherCollider = &postCollider;
        Collision collision;
        collision.collider = &postCollider;
        collision.gameObject = &post;
        // The span only points at the local contact, so it is valid no longer than this call.
        collision.contacts = std::span<const ContactPoint>(&contact, 1);
        collision.relativeVelocity = Vector3(0, 0, -8);
        ComponentHooks::CollisionEnter(controller, collision);
    };
    steps(20);   // past the first interval
    ASSERT_EQ(reports, 0);
    hit({0, 0.5f, 2.0f});
    steps(1);
    ASSERT_EQ(reports, 1);
    // The next report waits at least 0.6 of an interval: both of these fall inside it.
    reports = 0;
    hit({0.5f, 0.5f, 2.0f});
    seconds(0.05f);
    hit({-0.3f, 0.5f, 2.0f});
    EXPECT_EQ(reports, 0);
    // The wait between reports varies at random. This is its longest value plus a margin, so the
    // report is due whatever the draw.
    seconds(controller.impactInterval * (1.0f + controller.impactIntervalRandom) + 0.05f);
    EXPECT_EQ(reports, 1) << "two impacts 0.05 s apart, one report";
    // (0.5 - 0.3) / 2 = 0.1.
    EXPECT_NEAR(reportedPosition.x, 0.1f, 1e-3f) << "their mean";

    controller.processContacts = false;
    reports = 0;
    const double before = controller.m_lastStrongImpactTime;
    hit({0, 0.5f, 2.0f});
    steps(30);
    EXPECT_EQ(reports, 0);
    EXPECT_GT(controller.m_lastStrongImpactTime, before) << "strong contacts still feed the wheel sleep";
}

TEST_F(VehicleControllerTest, OnAMovingPlatformSpeedsAreMeasuredAgainstIt)
{
    GameObject& platform = engine->CreateGameObject("Platform");
    platform.transform().SetPosition({-200, 0.25f, 0});
    platform.AddComponent<BoxCollider>().SetSize({10, 0.5f, 30});
    Rigidbody& deck = platform.AddComponent<Rigidbody>();
    deck.SetIsKinematic(true);
    // The deck is 0.5 high and centred at 0.25, so its top is at 0.5, where the car's origin is
    // placed.
    Car car = SpawnCar({-200, 0.5f, 0});
    car.controller->brakeInput = 1.0f;
    for (int i = 0; i < 200; ++i) {
        // 0.06 m per step is 3 m/s, kept up for 200 steps or 4 s so that the braked car has time
        // to be carried up to speed.
        deck.MovePosition(deck.position() + Vector3(0, 0, 3.0f * kStep));
        steps(1);
    }
    EXPECT_EQ(car.controller->m_referenceBody.get(), &deck);
    EXPECT_GT(car.body->velocity().z, 2.5f) << "carried along";
    // The body moves at more than 2.5 m/s through the world, yet reads about 0 here because the
    // deck's own motion is taken off.
    EXPECT_NEAR(car.controller->speed(), 0.0f, 0.2f);
}

TEST_F(VehicleControllerTest, APausedControllerRunsOnlyTheStepsItIsGiven)
{
    Car car = SettledCar();
    VehicleController& controller = *car.controller;
    controller.throttleInput = 1.0f;
    controller.SetPaused(true);
    seconds(1.0f);
    const float before = car.body->velocity().z;
    EXPECT_LT(before, 0.3f) << "no drive while paused (a full second would give 4 m/s)";
    // Only asks for a step; the drive is applied when the next physics step runs.
    controller.SingleStep();
    steps(1);
    const float afterOne = car.body->velocity().z;
    // 4 m/s in a second is 0.08 m/s per step, so this limit asks for half of one step's gain.
    EXPECT_GT(afterOne - before, 0.04f) << "one step of drive";
    steps(5);
    EXPECT_NEAR(car.body->velocity().z, afterOne, 0.02f) << "exactly one step ran";
    // A step that was asked for but not yet taken must not outlive the pause: ending it clears
    // both flags.
    controller.SingleStep();
    controller.SetPaused(false);
    EXPECT_FALSE(controller.m_singleFixedStep);
    EXPECT_FALSE(controller.m_singleUpdateStep);
    steps(10);
    EXPECT_GT(car.body->velocity().z, afterOne + 0.3f);
}

TEST_F(VehicleControllerTest, ACarWithoutWheelsOrWithAWheelLackingItsColliderDisablesItsController)
{
    GameObject& bare = engine->CreateGameObject("Bare");
    bare.AddComponent<BoxCollider>();
    bare.AddComponent<Rigidbody>();
    auto& noWheels = bare.AddComponent<Tarmic::ZAV_VehicleControllerCustom>();
    EXPECT_FALSE(noWheels.enabled());

    GameObject& broken = engine->CreateGameObject("Broken");
    // Kept inactive until the wheel is listed. Otherwise the controller would already be disabled
    // for having no wheels, and the missing collider would go untested.
    broken.SetActive(false);
    broken.AddComponent<Rigidbody>();
    auto& missing = broken.AddComponent<Tarmic::ZAV_VehicleControllerCustom>();
    missing.wheels.push_back(VehicleController::Wheel{});
    broken.SetActive(true);
    EXPECT_FALSE(missing.enabled());
}

TEST_F(VehicleControllerTest, ResetVehicleKeepsTheYawLiftsAndStops)
{
    Car car = SettledCar(TestTrack::kStart, 30.0f);
    // Pitch and roll are added to the yaw of 30, so the reset has a tilt to remove as well as a
    // heading to keep.
    car.body->SetRotation(Quaternion::Euler(20, 30, 10));
    car.body->SetVelocity({3, 0, 4});
    const float y = car.body->position().y;
    // The results are read with no step in between, so gravity has not yet changed the height or
    // the speed.
    car.controller->ResetVehicle();
    EXPECT_NEAR(car.body->rotation().eulerAngles().y, 30.0f, 0.01f);
    EXPECT_NEAR(Quaternion::Angle(car.body->rotation(), Quaternion::Euler(0, 30, 0)), 0.0f, 0.01f);
    EXPECT_NEAR(car.body->position().y, y + 1.6f, 1e-3f);
    EXPECT_EQ(car.body->velocity(), Vector3::zero());
}

// The visual wheels take the ground the step found: standing, each sits where a ray down from its collider
// centre meets the track (its rim 0.95 radius above it); in the air, each hangs with the spring fully out.
TEST_F(VehicleControllerTest, TheVisualWheelSitsOnTheGroundTheStepFoundAndHangsInTheAir)
{
    Car car = SettledCar();
    const auto placed = [](const VehicleController::WheelData& wd) {
        // Where a wheel has a caliper its position is the one compared, otherwise that of the
        // wheel itself.
        const GameObject* part = wd.wheel->caliperTransform ? wd.wheel->caliperTransform.get() : wd.wheel->wheelTransform.get();
        return part->transform().position();
    };
    for (const VehicleController::WheelData& wd : car.controller->wheelData()) {
        const WheelCollider& collider = *wd.collider;
        const Vector3 up = wd.transform->up();
        const Vector3 origin = wd.transform->TransformPoint(collider.center);
        RaycastHit ground;
        // An independent measurement of the ground, limited to the ground layer so that the car's
        // own colliders cannot be hit.
        ASSERT_TRUE(world.Raycast(origin, -up, ground, 5.0f, LayerBit(TestTrack::kGroundLayer)));
        EXPECT_LT(Vector3::Distance(wd.rayHit.point, ground.point), 0.01f);
        // The drop below the wheel transform: with a radius of 0.3 and ground 0.4 away it would be
        // 0.4 - 0.285 = 0.115.
        const Vector3 expected = wd.transform->position() - up * (ground.distance - 0.95f * collider.radius);
        EXPECT_LT(Vector3::Distance(placed(wd), expected), 0.01f);
    }
    // 3 m is far out of the springs' reach, and two steps of falling from rest cover only about a
    // centimetre.
    car.body->SetPosition(car.body->position() + Vector3(0.0f, 3.0f, 0.0f));
    car.body->SetVelocity(Vector3::zero());
    steps(2);
    for (const VehicleController::WheelData& wd : car.controller->wheelData()) {
        const WheelCollider& collider = *wd.collider;
        // Ground at the very end of the reach is suspensionDistance + radius away. Taking off 0.95
        // radius leaves this value, so a wheel does not jump as it loses contact.
        const float hanging = collider.suspensionDistance + 0.05f * collider.radius;
        EXPECT_LT(Vector3::Distance(placed(wd), wd.transform->position() - wd.transform->up() * hanging), 1e-3f);
        EXPECT_EQ(wd.rayHit.collider, nullptr);
    }
}
