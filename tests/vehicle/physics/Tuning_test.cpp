/*
 * Tests components that act on a vehicle or its parts from outside: two that retune a controller,
 * one that freezes a body, a manager that switches between cars, and a strut that aims at a wheel.
 * The tuning tests simulate no car: they write speed and inputs into a disabled controller, run
 * physics steps, and read back the settings the component wrote. The switching tests use complete
 * cars and record the announcements in order. The strut and freeze tests compare positions and
 * velocities after a few frames.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "content/cars/TestCar.h"
#include "platform/physics.h"
#include "vehicle/physics/FloatingElasticAxis.h"
#include "vehicle/physics/RigidbodyPause.h"
#include "vehicle/physics/VehicleController.h"
#include "vehicle/physics/VehicleManager.h"
#include "vehicle/physics/ZAV_QuillonsAdjustments.h"
#include "vehicle/physics/ZAV_QuillonsAdjustmentsv3.h"

using Tarmic::VehicleController;

namespace {
constexpr float kStep = 0.02f;
// The readout is twice the real speed in km/h, so 50 on it is 50 / 7.2 = 6.94 m/s.
constexpr float kMsPerReadoutKmh = 1.0f / (2.0f * 3.6f);   // forward m/s that reads as 1 km/h
}   // namespace

// A controller whose own physics is off: the tests set its speed and inputs, the tuning component rewrites its
// settings once per physics step.
class Tuning : public ::testing::Test {
protected:
    EngineHarness engine;
    VehicleController* vc = nullptr;

    Tuning()
    {
        GameObject& car = engine->CreateGameObject("Car");
        vc = &car.AddComponent<VehicleController>();
        // While disabled, the controller leaves m_speed and the inputs as Drive sets them, and
        // this bare object can do without wheels and a body.
        vc->SetEnabled(false);
        vc->maxDriveForce = 2000.0f;
        vc->tireFriction = 1.2f;
        vc->handlingBias = 0.5f;
    }
    // Must run after the constructor has set the controller's values, since the component takes
    // its starting values from them in the step run here.
    template <class T>
    T& Tune()
    {
        T& tuning = vc->gameObject().AddComponent<T>();
        // if constexpr discards this line for other component types, so they need no
        // vehicleController field.
        if constexpr (std::is_same_v<T, Tarmic::ZAV_QuillonsAdjustments>) tuning.vehicleController = vc;
        steps(1);   // its start captures the controller's values
        return tuning;
    }
    // The values stay in place until the next call, so one Drive can be followed by many steps.
    void Drive(float readoutKmh, float steer, float throttle)
    {
        vc->m_speed = readoutKmh * kMsPerReadoutKmh;
        vc->steerInput = steer;
        vc->throttleInput = throttle;
    }
    void steps(int count) { engine.frames(count, kStep); }
};

TEST_F(Tuning, DriftTunedCarKeepsFullDriveForceUpTo50KmhAndHalvesItPastWithFullSteering)
{
    Tune<Tarmic::ZAV_QuillonsAdjustments>();
    struct Case { float readoutKmh; float steer; float driveForce; };
    // Past 50 the force loses half of the steering amount: steer 0.5 gives 2000 * (1 - 0.25) =
    // 1500 and full steering 1000. Steer -2 counts as a full turn, so the sign is ignored and the
    // size capped at 1. Exactly 50 still gives the whole force.
    const Case cases[] = {{40.0f, 1.0f, 2000.0f}, {50.0f, 1.0f, 2000.0f}, {60.0f, 1.0f, 1000.0f},
                          {60.0f, 0.5f, 1500.0f}, {60.0f, -2.0f, 1000.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.readoutKmh << " km/h, steer " << c.steer);
        Drive(c.readoutKmh, c.steer, 1.0f);
        steps(1);
        EXPECT_FLOAT_EQ(vc->maxDriveForce, c.driveForce);
    }
}

TEST_F(Tuning, DriftTunedCarRaisesHandlingBiasAfterHalfASecondOfSteeredCoastingAndThrottleResetsIt)
{
    Tune<Tarmic::ZAV_QuillonsAdjustments>();
    Drive(30.0f, 0.5f, 0.0f);
    steps(26);   // 0.5 s of drift time is reached on the 25th step; the bias reads it a step later
    EXPECT_NEAR(vc->handlingBias, 0.55f, 0.01f);
    EXPECT_FLOAT_EQ(vc->tireFrictionBalance, 0.51f);
    // The bias climbs from 0.55 at 0.5 s of drift to 0.7 one second later, so at about 1 s it is
    // 0.55 + 0.5 * 0.15 = 0.625.
    steps(25);
    EXPECT_NEAR(vc->handlingBias, 0.625f, 0.01f) << "half way after another half second";
    // 81 steps make 1.62 s, past the 1.5 s where the climb ends, so the bias is held at 0.7.
    steps(30);
    EXPECT_FLOAT_EQ(vc->handlingBias, 0.7f) << "full drift one second after it started";

    Drive(30.0f, 0.5f, 1.0f);
    steps(1);
    EXPECT_EQ(vc->gameObject().GetComponent<Tarmic::ZAV_QuillonsAdjustments>()->driftTime, 0.0f);
    // Steering of 0.1 is too little to count as drifting, so a full second of it leaves the bias
    // at its resting value.
    Drive(30.0f, 0.1f, 0.0f);
    steps(50);
    EXPECT_FLOAT_EQ(vc->handlingBias, 0.55f) << "coasting straight builds no drift";
}

TEST_F(Tuning, SpeedGradedCarAimsAtHighFrictionFromStandstillFallingTo2Point5AtHalfTopSpeed)
{
    auto& tuning = Tune<Tarmic::ZAV_QuillonsAdjustmentsv3>();
    struct Case { float readoutKmh; float tireFriction; float handlingBias; };
    // Both aims fall in a straight line up to 150 and then hold. At 75, half way, friction is 3.5
    // - 0.5 * 1.0 = 3.0 and bias 0.55 - 0.5 * 0.15 = 0.475.
    const Case cases[] = {{0.0f, 3.5f, 0.55f}, {75.0f, 3.0f, 0.475f}, {150.0f, 2.5f, 0.4f}, {250.0f, 2.5f, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.readoutKmh << " km/h");
        Drive(c.readoutKmh, 0.0f, 1.0f);
        steps(1);
        EXPECT_FLOAT_EQ(tuning._tireFrictionSpeedUp, c.tireFriction);
        EXPECT_FLOAT_EQ(tuning._handlingBiasSpeedUp, c.handlingBias);
        EXPECT_FLOAT_EQ(vc->tireFriction, c.tireFriction) << "a multiplier of 100 reaches the aim in one step";
    }
    // Throttle 0.2 is low enough to count as coasting, so friction goes to 1.0 and not to the 2.83
    // that the speed line gives at 100.
    Drive(100.0f, 0.0f, 0.2f);
    steps(1);
    EXPECT_FLOAT_EQ(vc->tireFriction, 1.0f) << "coasting";
}

TEST(RigidbodyPauseInAir, FrozenCarKeepsItsMomentumWhenReleased)
{
    EngineHarness engine;
    AddPhysics(engine.engine());
    GameObject& car = engine->CreateGameObject("Car");
    car.transform().SetPosition({0.0f, 50.0f, 0.0f});
    auto& body = car.AddComponent<Rigidbody>();
    // Gravity would change the vertical speed in the two steps after release and spoil the check
    // on y.
    body.SetUseGravity(false);
    auto& pause = car.AddComponent<Tarmic::RigidbodyPause>();
    engine.frames(1, kStep);
    body.SetVelocity({10.0f, 2.0f, 0.0f});
    body.SetAngularVelocity({0.0f, 1.0f, 0.0f});
    pause.pause = true;
    // These frames let the pause take hold before the position is noted; the next ten must then
    // leave the car in place.
    engine.frames(10, kStep);
    const Vector3 frozenAt = car.transform().position();
    engine.frames(10, kStep);
    EXPECT_EQ(car.transform().position(), frozenAt);
    pause.pause = false;
    engine.frames(2, kStep);
    EXPECT_NEAR(body.velocity().x, 10.0f, 1e-3f);
    EXPECT_NEAR(body.velocity().y, 2.0f, 1e-3f);
    EXPECT_NEAR(body.angularVelocity().y, 1.0f, 1e-2f);
}

// Test cars (a controller needs its wheels and body to stay enabled) under one vehicle manager.
class VehicleSwitcher : public ::testing::Test {
protected:
    EngineHarness engine;
    PhysicsWorld& world = AddPhysics(engine.engine());
    Tarmic::VehicleManager* manager = nullptr;
    std::vector<VehicleController*> cars;
    std::vector<VehicleController*> announced;

    // The root stays inactive until the list is filled and the listener attached, so the manager
    // starts with all its vehicles and its first choice is recorded too. The cars are children of
    // the root and become active with it.
    void Build(int count)
    {
        RegisterTestCar(engine.engine());
        GameObject& root = engine->CreateGameObject("Vehicles");
        root.SetActive(false);
        manager = &root.AddComponent<Tarmic::VehicleManager>();
        for (int i = 0; i < count; ++i) {
            GameObject* car = engine->Instantiate(TestCar::kTemplateName,
                                                  {.position = Vector3{4.0f * static_cast<float>(i), 1.0f, 0.0f},
                                                   .parent = &root.transform()});
            cars.push_back(car->GetComponent<VehicleController>());
            manager->vehicles.push_back(cars.back());
        }
        manager->VehicleChanged.Add(EventKey::Explicit(this), [this](VehicleController* v) { announced.push_back(v); });
        root.SetActive(true);
        engine.frames(1);
    }
    bool Driven(int i) const { return cars[i]->enabled() && cars[i]->gameObject().activeSelf(); }
};

TEST_F(VehicleSwitcher, StartsOnTheDefaultVehicleAndStepsRoundTheListBothWays)
{
    Build(3);
    EXPECT_TRUE(Driven(0));
    EXPECT_FALSE(cars[1]->gameObject().activeSelf());
    manager->SelectNextVehicle();
    manager->SelectNextVehicle();
    EXPECT_TRUE(Driven(2));
    manager->SelectNextVehicle();
    EXPECT_TRUE(Driven(0)) << "wraps to the first";
    manager->SelectPreviousVehicle();
    EXPECT_TRUE(Driven(2)) << "wraps to the last, and its object is shown";
    EXPECT_FALSE(cars[0]->enabled());
    // The first entry is the choice made at start-up; the other four match the four calls above.
    EXPECT_EQ(announced, (std::vector<VehicleController*>{cars[0], cars[1], cars[2], cars[0], cars[2]}));
}

TEST_F(VehicleSwitcher, IndexPastTheListChangesNothingAndMinusOneSelectsNone)
{
    Build(2);
    // Valid indices here are 0 and 1, so 2 is ignored, whereas -1 is a real request that switches
    // the current car off.
    manager->SelectVehicle(2);
    EXPECT_EQ(manager->GetCurrentVehicleController(), cars[0]);
    EXPECT_TRUE(cars[0]->enabled());
    manager->SelectVehicle(-1);
    EXPECT_EQ(manager->GetCurrentVehicleController(), nullptr);
    EXPECT_FALSE(cars[0]->enabled());
    EXPECT_EQ(announced.size(), 1u) << "selecting none is not announced";
}

TEST_F(VehicleSwitcher, EmptyListSelectsNothing)
{
    Build(0);
    // A list of size zero has no index to wrap to, so stepping either way has to leave the
    // selection null.
    manager->SelectNextVehicle();
    manager->SelectPreviousVehicle();
    EXPECT_EQ(manager->GetCurrentVehicleController(), nullptr);
    EXPECT_TRUE(announced.empty());
}

TEST(FloatingElasticAxisStrut, AimsAtItsTargetAndStretchesItsLengthToReachIt)
{
    EngineHarness engine;
    GameObject& car = engine->CreateGameObject("Car");
    GameObject& strut = engine->CreateGameObject("Strut", car.transform());
    GameObject& up = engine->CreateGameObject("Up", car.transform());
    // This turn points Up's own up axis along the car's forward, so it is not parallel to a strut
    // aiming down at the wheel.
    up.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    GameObject& tip = engine->CreateGameObject("Tip", car.transform());
    tip.transform().SetLocalPosition({0.0f, -0.3f, 0.0f});
    GameObject& wheel = engine->CreateGameObject("Wheel", car.transform());
    auto& axis = strut.AddComponent<FloatingElasticAxis>();
    axis.upRef = up;
    axis.target = wheel;
    axis.tip = tip;
    struct Case { float wheelDrop; float wheelAside; };
    // The cases share one strut with no reset between them, so a stretch left from one case must
    // not build up in the next.
    for (const Case& c : {Case{0.5f, 0.0f}, Case{0.3f, 0.1f}, Case{0.45f, -0.2f}}) {
        wheel.transform().SetLocalPosition({c.wheelAside, -c.wheelDrop, 0.0f});
        engine.frames(2);
        const Vector3 toWheel = wheel.transform().position() - strut.transform().position();
        const Vector3 forward = strut.transform().forward();
        EXPECT_NEAR(Vector3::Dot(forward, toWheel.normalized()), 1.0f, 1e-4f);
        // The tip is a child of the car, so the strut's scale does not move it. In the first case
        // the tip is 0.3 down and the wheel 0.5, which needs a scale of 0.5 / 0.3 = 1.67.
        const float reach = Vector3::Dot(forward, tip.transform().position() - strut.transform().position());
        EXPECT_NEAR(strut.transform().localScale().z * reach, toWheel.magnitude(), 1e-3f)
            << "the stretched rod ends at the wheel, and stays there on the second pass of the frame";
    }
}
