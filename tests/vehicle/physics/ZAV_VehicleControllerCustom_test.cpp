/*
 * Runs a car on the test track in fixed physics steps and checks how its controller reacts to
 * loops, landings, stable-physics mode, brake and drift switches and tuning components. A test
 * gets its car from SettledCar or SpawnCar, writes inputs, velocity or controller fields, advances
 * with steps or seconds, and then reads the controller's public fields and the Rigidbody. Velocity
 * is written again before a step wherever a fixed speed matters, since the step itself changes it.
 * Loops that spawn a car per case remove it at the end of the pass, so the next case starts on a
 * free track.
 */
#include <cmath>
#include <optional>
#include <string>

#include "TrackFixture.h"
#include "vehicle/physics/RigidbodyPause.h"
#include "vehicle/physics/ZAV_QuillonsAdjustmentsv2Suspensions.h"
#include "vehicle/physics/ZAV_QuillonsAdjustmentsv3.h"

using Tarmic::ZAV_VehicleControllerCustom;
using CustomController = TrackFixture;

namespace {
// The tire friction a wheel's last step used: its friction limit over its load (grip 1 on the track's asphalt),
// by the wheel's place along the car (1 front, 0 rear).
std::vector<std::pair<float, float>> FrictionByWheel(const ZAV_VehicleControllerCustom& controller)
{
    std::vector<std::pair<float, float>> wheels;
    for (const auto& wd : controller.wheelData()) {
        // A wheel loaded with 4000 N and limited to 12000 N gives 3.0. The division has no guard:
        // zero downforce gives infinity or NaN, so call this while the wheels carry the car.
        wheels.emplace_back(wd.positionRatio, wd.rawTireForce.magnitude() / wd.downforce);
    }
    return wheels;
}
}   // namespace

TEST_F(CustomController, GravityIsOffInALoopAboveTheReadOutLimitWhileAWheelTouches)
{
    struct Case { float speed; bool inLoop; bool lifted; bool gravity; };
    // The first case meets all three conditions and is the one with gravity off. Each of the
    // others drops one: speed below the limit, wheels off the ground, or no loop.
    const Case cases[] = {{26.0f, true, false, false}, {24.0f, true, false, true},
                          {26.0f, true, true, true},   {26.0f, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " m/s, loop " << c.inLoop << ", lifted " << c.lifted);
        Car car = SettledCar();
        if (c.inLoop) car.controller->EnterLooop();
        // Five metres up no wheel reaches the road, and since the loop below zeroes the vertical
        // speed before each step, the car hardly sinks during the three steps.
        if (c.lifted) car.body->SetPosition(car.body->position() + Vector3(0, 5, 0));
        for (int i = 0; i < 3; ++i) {
            // Rewritten before each step, so that slowing down cannot carry 26 m/s towards the
            // limit and blur which condition decided the result.
            car.body->SetVelocity({0, 0, c.speed});
            steps(1);
        }
        EXPECT_EQ(car.body->useGravity(), c.gravity);
        car.controller->ExitLoop();
        // The speed stays the same after the exit, so in the first case it is leaving the loop
        // that brings gravity back, not a slower car.
        car.body->SetVelocity({0, 0, c.speed});
        steps(2);
        EXPECT_TRUE(car.body->useGravity());
        RemoveCar(car);
    }
}

TEST_F(CustomController, TheLandingEventFiresEvenForAContactTheHeightLimitIgnores)
{
    Car car = SettledCar();
    int landings = 0;
    // CarLanding is shared by the whole class and the handler refers to the local counter, so it
    // has to be removed before this function returns. Keep ASSERT macros out of the lines up to
    // the removal: their early return would skip it.
    ZAV_VehicleControllerCustom::CarLanding.Add(EventKey::Explicit(this), [&] { ++landings; });
    // A marker value: a contact that is accepted sets it to 0, an ignored one leaves it at 1.
    car.controller->airTimeAntiPitch = 1.0f;
    GameObject& ground = *engine->Find("Asphalt");
    ContactPoint contact;
    contact.point = car.root->transform().position() + Vector3(0, 0.05f, 0);   // within 0.15 m of the car's height
    contact.normal = Vector3::up();
    contact.otherCollider = ground.GetComponent<Collider>();
    Collision collision;
    collision.collider = contact.otherCollider;
    collision.gameObject = &ground;
    // The span views the local contact rather than copying it, so raising contact.point.y further
    // down also changes what the second CollisionEnter sees.
    collision.contacts = std::span<const ContactPoint>(&contact, 1);
    collision.relativeVelocity = Vector3(0, 6, 0);
    ComponentHooks::CollisionEnter(*car.controller, collision);
    EXPECT_EQ(landings, 1);
    EXPECT_FLOAT_EQ(car.controller->airTimeAntiPitch, 1.0f) << "the contact itself was ignored";
    // The point now lies 1.05 m above the car's position, beyond the 0.15 m limit, so this contact
    // is handled as well as announced.
    contact.point.y += 1.0f;
    ComponentHooks::CollisionEnter(*car.controller, collision);
    EXPECT_EQ(landings, 2);
    EXPECT_FLOAT_EQ(car.controller->airTimeAntiPitch, 0.0f);
    ZAV_VehicleControllerCustom::CarLanding.Remove(EventKey::Explicit(this));
}

TEST_F(CustomController, TheRemotePhysicsVariantPicksAntiPitchAndAirRoll)
{
    struct Case { std::optional<std::string> variant; bool testB; };
    // No configuration at all must behave like the default variant; of these three, physics_b
    // alone turns the B behaviour on.
    const Case cases[] = {{std::nullopt, false}, {std::string("default"), false}, {std::string("physics_b"), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant.value_or("(no remote configuration)"));
        Car car = SpawnCar();
        car.controller->remotePhysicsVariant = c.variant;
        seconds(1.0f);
        EXPECT_EQ(car.controller->isTestB, c.testB);
        // A fall from 20 m takes about two seconds, far longer than the ten steps below, so the
        // car is still in the air when the values are read.
        car.body->SetPosition(car.body->position() + Vector3(0, 20, 0));
        // Starting without spin means that the roll measured below was built up in the air.
        car.body->SetAngularVelocity(Vector3::zero());
        car.controller->steerInput = 1.0f;
        steps(10);
        EXPECT_FLOAT_EQ(car.controller->antiPitchValue, c.testB ? 6.0f : 0.5f);
        // The angular velocity is in world axes; turned into the car's own axes, its z part is the
        // roll about the length of the car, whichever way the car points.
        const float roll = car.root->transform().InverseTransformDirection(car.body->angularVelocity()).z;
        if (c.testB) {
            EXPECT_LT(roll, -0.1f) << "steering rolls the car in the air";
        } else {
            EXPECT_NEAR(roll, 0.0f, 0.02f);
        }
        RemoveCar(car);
    }
}

TEST_F(CustomController, PauseWheelForcesSuppressesExactlyOneStep)
{
    Car car = SettledCar();
    car.controller->throttleInput = 1.0f;
    seconds(1.0f);
    float last = car.body->velocity().z;
    // Each call runs one step and returns the forward speed gained in it. It moves last along, so
    // successive calls measure adjoining steps: from 5.0 to 5.1 m/s gives 0.1, and the next call
    // starts at 5.1.
    const auto gain = [&] {
        steps(1);
        const float now = car.body->velocity().z;
        const float change = now - last;
        last = now;
        return change;
    };
    const float normal = gain();
    EXPECT_GT(normal, 0.05f);
    car.controller->PauseWheelForces();
    // A fifth of the normal gain is allowed rather than none, because pausing the wheel forces
    // does not rule out small changes of speed from elsewhere.
    EXPECT_LT(gain(), normal * 0.2f) << "the paused step";
    // The step consumes the request: the flag is cleared without a second call, which is why the
    // following step drives again.
    EXPECT_FALSE(car.controller->pauseWheelForces);
    EXPECT_GT(gain(), normal * 0.8f) << "the next step drives again";
}

// A car accelerating on a free deck (no gravity, no height change, no tipping; it may slide and turn) pushes the
// deck back: with no other horizontal force the two momenta and, the car standing off the deck's middle, the
// two spins about the vertical stay balanced, which they only do when the deck takes each force where it acts.
TEST_F(CustomController, ACarDrivingOnADynamicBodyPushesItBackAtTheContacts)
{
    struct Case { const char* name; bool stablePhysics; };
    for (const Case c : {Case{"the game's recipe", false}, Case{"the base recipe", true}}) {
        SCOPED_TRACE(c.name);
        const Vector3 centre(-200, 20, 0);
        GameObject& platform = engine->CreateGameObject("Deck");
        platform.transform().SetPosition(centre);
        platform.AddComponent<BoxCollider>().SetSize({10, 0.5f, 30});
        Rigidbody& deck = platform.AddComponent<Rigidbody>();
        deck.SetMass(1500.0f);
        deck.SetUseGravity(false);
        // The deck can still slide and turn about the vertical, the motions the balance is about.
        // The car's weight can neither sink nor tilt it.
        deck.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                            RigidbodyConstraints::FreezeRotationZ);
        const float offside = 2.5f;   // m from the deck's middle line
        // The deck is 0.5 m thick, so its top lies 0.25 m above its centre. At 2.5 m to the side
        // the car is still well inside the half width of 5 m.
        Car car = SettledCar(centre + Vector3(offside, 0.25f, 0));
        const auto momentum = [&] {
            return car.body->mass() * car.body->velocity().z + deck.mass() * deck.velocity().z;
        };
        // Angular momentum about the vertical through centre: the part from the body's travel, the
        // y component of r × p, plus its own turning. The reference point must stay fixed in the
        // world; the deck's moving centre would not give a conserved sum. A car at x = 2.5 with
        // 1000 kg m/s forward contributes -2500.
        const auto spin = [&](const Rigidbody& body) {
            const Vector3 r = body.worldCenterOfMass() - centre;
            const Vector3 p = body.velocity() * body.mass();
            return r.z * p.x - r.x * p.z + body.inertiaTensor().y * body.angularVelocity().y;
        };
        // Taken after the car has settled, so whatever motion settling left in either body counts
        // as the starting balance.
        const float momentumBefore = momentum();
        const float deckSpeedBefore = deck.velocity().z;
        const float spinBefore = spin(*car.body) + spin(deck);
        // Sets the flag itself instead of calling ForceStablePhysics, which would also freeze the
        // car and leave nothing to push the deck.
        car.controller->forceStablePhysics = c.stablePhysics;
        car.controller->throttleInput = 1.0f;
        seconds(1.0f);
        const float carMomentum = car.body->mass() * car.body->velocity().z;
        ASSERT_GT(carMomentum, 1000.0f) << "the car drives";
        // The bound asks for half of a full reaction. With 3000 kg m/s in the car, the 1500 kg
        // deck has to lose more than 1 m/s, where a complete exchange would be 2 m/s.
        EXPECT_LT(deck.velocity().z - deckSpeedBefore, -0.5f * carMomentum / deck.mass()) << "the deck is pushed back";
        EXPECT_NEAR(momentum(), momentumBefore, 0.03f * carMomentum);
        // The car's push about the deck's middle is offside * carMomentum; forces taken at the deck's centre
        // would leave about all of it unbalanced.
        EXPECT_NEAR(spin(*car.body) + spin(deck), spinBefore, 0.1f * offside * carMomentum);
        // Car first, then deck, so the car is never left standing on a destroyed body. Both must
        // be gone before the next case builds its own at the same place.
        RemoveCar(car);
        engine->DestroyImmediate(platform);
    }
}

TEST_F(CustomController, StablePhysicsHoldsTheCarAndASecondEntryStartsTheRestore)
{
    Car car = SettledCar();
    ZAV_VehicleControllerCustom& controller = *car.controller;
    // This is the momentum the controller has to keep through the freeze; after the release the
    // forward speed is compared with it.
    car.body->SetVelocity({0, 0, 12});
    steps(1);
    controller.ForceStablePhysics(true);
    EXPECT_TRUE(controller.forceStablePhysics);
    EXPECT_FLOAT_EQ(controller.tireFriction, 3.0f);
    // 0.5 is the middle of each balance, so the mode favours neither front nor rear.
    for (float balance : {controller.driveBalance, controller.brakeBalance, controller.tireFrictionBalance,
                          controller.aeroBalance, controller.handlingBias}) {
        EXPECT_FLOAT_EQ(balance, 0.5f);
    }
    steps(2);
    EXPECT_TRUE(car.body->isKinematic()) << "frozen while the sector loads";
    seconds(1.0f);
    EXPECT_TRUE(car.body->isKinematic()) << "no countdown yet";

    // The first call merely freezes the car, however long that lasts; the second starts the
    // countdown.
    controller.ForceStablePhysics(true);   // a second sector trigger
    EXPECT_TRUE(controller.restorePhysics_routine.IsRunning());
    // 0.3 s is still inside the 0.35 s countdown. Another 0.1 s makes 0.4 s, just past it.
    seconds(0.3f);
    EXPECT_TRUE(car.body->isKinematic());
    seconds(0.1f);
    EXPECT_FALSE(car.body->isKinematic()) << "released after 0.35 s";
    EXPECT_GT(car.body->velocity().z, 10.0f) << "with the momentum it had";
    // Releasing the body and giving back the settings are separate stages: the car already moves
    // while the mode's friction of 3.0 still applies.
    EXPECT_FLOAT_EQ(controller.tireFriction, 3.0f);
    // This is 2.45 s after the second call, by which time the routine has put the saved values
    // back and ended.
    seconds(2.05f);
    EXPECT_FALSE(controller.forceStablePhysics);
    EXPECT_FLOAT_EQ(controller.tireFriction, controller.originalTire);
    EXPECT_FLOAT_EQ(controller.brakeBalance, controller.originalBrakeBalance);
    EXPECT_FLOAT_EQ(controller.handlingBias, controller.handlingBiasOriginalValue);
    EXPECT_FALSE(controller.restorePhysics_routine.IsRunning());

    controller.ForceStablePhysics(false);   // not active: nothing
    EXPECT_FALSE(controller.restorePhysics_routine);
    EXPECT_FALSE(controller.forceStablePhysics);
}

// Braking at high speed with breakingChanges and stableHighSpeed leaves the balance where it was,
// rather than adding the high-speed term again at every wheel step.
TEST_F(CustomController, HeldBrakeAtHighSpeedLeavesTheTireFrictionBalanceBounded)
{
    Car car = SettledCar();
    ZAV_VehicleControllerCustom& controller = *car.controller;
    // Both switches have to be on, or the high-speed term under test would not take part and the
    // loop below would pass without showing anything.
    ASSERT_TRUE(controller.breakingChanges);
    ASSERT_TRUE(controller.stableHighSpeed);
    car.body->SetVelocity({0, 0, 32});
    controller.throttleInput = 1.0f;
    steps(5);
    const float before = controller.tireFrictionBalance;
    EXPECT_NEAR(before, controller.originalTireBalance + controller.tireBalanceSum + controller.extraTireBalanceSum, 1e-4f)
        << "above the blend range the whole high-speed term applies";
    controller.throttleInput = 0.0f;
    controller.brakeInput = 1.0f;
    // A thousand steps make even a tiny repeated addition visible, and ASSERT names the first step
    // at which the balance moves.
    for (int i = 0; i < 1000; ++i) {
        // The brakes would soon bring the car below the high-speed range. Following the current
        // forward direction keeps a slight turn from becoming a sideways slide.
        car.body->SetVelocity(car.root->transform().forward() * 32.0f);   // held at high speed
        steps(1);
        ASSERT_FLOAT_EQ(controller.tireFrictionBalance, before) << "step " << i;
    }
    EXPECT_FLOAT_EQ(controller.handlingBias, controller.breakingHandlingBias);
}

TEST_F(CustomController, AtLowSpeedOnlyTheTireFrictionResetAndTheLowSpeedBoostAct)
{
    Car car = SettledCar();
    ZAV_VehicleControllerCustom& controller = *car.controller;
    // These four values are chosen to differ from what the controller would set, so a field it
    // rewrites can be told from one it leaves alone. After the step just the tire friction is back
    // at its original.
    controller.tireFriction = 2.7f;
    controller.handlingBias = 0.9f;
    controller.tireFrictionBalance = 0.3f;
    controller.steeringLimitRatio = 0.2f;
    controller.steerInput = 0.5f;
    controller.throttleInput = 0.5f;
    car.body->SetVelocity({0, 0, 0.5f});
    steps(1);
    EXPECT_FLOAT_EQ(controller.tireFriction, controller.originalTire);
    EXPECT_FLOAT_EQ(controller.handlingBias, 0.9f);
    EXPECT_FLOAT_EQ(controller.tireFrictionBalance, 0.3f);
    EXPECT_FLOAT_EQ(controller.steeringLimitRatio, 0.2f);
}

TEST_F(CustomController, RollingResistanceFollowsTheDrivingSituation)
{
    Car car = SettledCar();
    ZAV_VehicleControllerCustom& controller = *car.controller;
    struct Case { float speed; float steer; float throttle; float expected; };
    // Rolling backwards has no resistance, coasting forwards the normal one, and either steering
    // or throttle alone is enough for the turning value.
    const Case cases[] = {{-2.0f, 0.0f, 0.0f, 0.0f},
                          {10.0f, 0.0f, 0.0f, controller.normalResistance},
                          {10.0f, 0.5f, 0.0f, controller.turnResistance},
                          {10.0f, 0.0f, 0.5f, controller.turnResistance}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " m/s, steer " << c.steer << ", throttle " << c.throttle);
        // One car serves all cases, so each pass sets steering, throttle and speed anew and
        // nothing carries over from the pass before.
        controller.steerInput = c.steer;
        controller.throttleInput = c.throttle;
        car.body->SetVelocity({0, 0, c.speed});
        steps(2);
        EXPECT_FLOAT_EQ(controller.rollingResistance, c.expected);
    }
}

TEST_F(CustomController, DriftAndBrakeSwitchesSetAndRestoreTheirValues)
{
    Car car = SettledCar();
    ZAV_VehicleControllerCustom& controller = *car.controller;
    // Known, non-zero changes make each switch visible: traction control off adds 2.0 to the drive
    // slip and 0.1 to the handling bias, ABS off takes 500 from the brake force.
    controller.maxDriveSlipChange = 2.0f;
    controller.handlingBiasChange_TC_Off = 0.1f;
    controller.brakeForceChange = 500.0f;
    controller.Set_TractionControl(false);
    EXPECT_FALSE(controller.tractionControl);
    EXPECT_FLOAT_EQ(controller.maxDriveSlip, controller.maxDriveSlipOriginalValue + 2.0f);
    EXPECT_FLOAT_EQ(controller.handlingBias, controller.handlingBiasOriginalValue + 0.1f);
    EXPECT_FLOAT_EQ(controller.tractionControlRatio, 0.0f);
    // Switching on returns to the stored originals and does not subtract the change again, so
    // repeated switching cannot make the values drift.
    controller.Set_TractionControl(true);
    EXPECT_FLOAT_EQ(controller.maxDriveSlip, controller.maxDriveSlipOriginalValue);
    EXPECT_FLOAT_EQ(controller.tractionControlRatio, controller.tractionControlRatioOriginalValue);
    controller.Set_ABS(false);
    EXPECT_FLOAT_EQ(controller.maxBrakeForce, controller.maxBrakeForceOriginalValue - 500.0f);
    controller.Set_ABS(true);
    EXPECT_TRUE(controller.brakeAssist);
    EXPECT_FLOAT_EQ(controller.maxBrakeForce, controller.maxBrakeForceOriginalValue);
    controller.Set_ESP(false);
    // The steering limit is read after a driving step, not straight after the call, and needs real
    // speed: at 0.5 m/s the controller leaves steeringLimitRatio alone.
    car.body->SetVelocity({0, 0, 10});
    steps(1);
    EXPECT_FLOAT_EQ(controller.steeringLimitRatio, controller.steeringLimit_ESP_Off);
}

// A tuning component rewrites the tire settings between steps; every wheel of the next step starts from its
// values, not only the first one before the controller's own reset, so the two driven front wheels pull alike.
TEST_F(CustomController, EveryWheelDrivesOnTheTunedTireFrictionAndTheCarRunsStraight)
{
    Car car = SpawnCar();
    auto& tuning = car.root->AddComponent<Tarmic::ZAV_QuillonsAdjustmentsv3>();
    seconds(1.5f);
    car.controller->throttleInput = 1.0f;
    for (int step = 0; step < 150; ++step) {
        // Read ahead of the step, so the wheels are compared with the value that stood when the
        // step began.
        const float aim = tuning._tireFrictionSpeedUp;
        steps(1);
        // At crawling speed the controller resets the friction to its original, so the tuning's
        // value cannot be expected there.
        if (car.controller->speed() <= 1.0f) continue;
        for (const auto& [place, friction] : FrictionByWheel(*car.controller)) {
            // The aim is spread over the car with a balance of 0.55, so front and rear wheels have
            // different expected values, while the two wheels of an axle share one.
            const float expected = Tarmic::VehicleController::GetBalancedValue(aim, 0.55f, place);
            ASSERT_NEAR(friction, expected, 0.02f * expected) << "step " << step << ", wheel at " << place;
        }
    }
    // Also shows that the loop above really compared wheels, since it skips steps at 1 m/s or
    // less.
    EXPECT_GT(car.controller->speed(), 10.0f);
    EXPECT_NEAR(car.root->transform().eulerAngles().y, 0.0f, 0.5f) << "no pull to one side";
    EXPECT_NEAR(car.root->transform().position().x, TestTrack::kStart.x, 0.1f);
}

// While the stable-physics mode drives the car on its own settings, the tuning component's values wait.
TEST_F(CustomController, StablePhysicsHoldsItsTireFrictionOverTheTuning)
{
    Car car = SpawnCar();
    car.root->AddComponent<Tarmic::ZAV_QuillonsAdjustmentsv2Suspensions>();
    seconds(1.5f);
    car.controller->throttleInput = 1.0f;
    seconds(1.0f);
    // The first call enters the mode and freezes the car; the second, as the mode is active,
    // starts the restore. After 0.5 s the 0.35 s freeze is over, but the mode still holds its
    // settings.
    car.controller->ForceStablePhysics(true);
    car.controller->ForceStablePhysics(false);
    seconds(0.5f);
    // A frozen body would leave the wheel forces below without meaning, so stop here if the
    // release has not happened.
    ASSERT_FALSE(car.body->isKinematic());
    for (int step = 0; step < 50; ++step) {
        steps(1);
        for (const auto& [place, friction] : FrictionByWheel(*car.controller)) {
            // With the balance in the middle, front and rear share the same 3.0; the tolerance is
            // 2 percent. Had the tuning got through, the value would be near its 2.5.
            ASSERT_NEAR(friction, 3.0f, 0.06f) << "step " << step << ", wheel at " << place;
        }
    }
    seconds(2.0f);
    EXPECT_FALSE(car.controller->forceStablePhysics);
    for (const auto& [place, friction] : FrictionByWheel(*car.controller)) {
        EXPECT_NEAR(friction, 2.5f, 0.05f) << "the tuning's grip under throttle again, wheel at " << place;
    }
}
