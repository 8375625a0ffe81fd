/*
 * Tests the path from pedal and steering values to the vehicle controller. Values are first stored
 * by the update calls, subject to locks and limits, and ApplyInput then turns them into throttle,
 * brake, steering and handbrake. The first tests set the controller's speed by hand and run no
 * frames; the track tests run real physics to check the hold on a spawned car, the timing of a
 * pedal press and the two kinds of respawn. A hold shows as infinite drag on the body, and its
 * release must bring back the drag the car was spawned with.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "../physics/TrackFixture.h"
#include "actionphase/driving/CarInputManager.h"
#include "actionphase/challenges/ZAV_WayPointManager.h"
#include "frame/GameHost.h"
#include "platform/camera.h"
#include "ui/animation/ZAV_Fade.h"
#include "vehicle/input/ZAV_CarInput_Quillons.h"

namespace {
// Neither zero nor infinite, so a drag that was properly restored can be told from one that was
// cleared or is still held.
constexpr float kTemplateDrag = 0.05f;
}

// The mapping of stored pedals onto the vehicle controller, on a controller whose speed is set by hand.
TEST(CarInputMapping, PedalsDriveBrakeOrReverseByForwardSpeed)
{
    EngineHarness engine;
    AddPhysics(engine.engine());
    GameObject& car = engine->CreateGameObject("Car");
    car.AddComponent<Rigidbody>();
    auto& controller = car.AddComponent<Tarmic::ZAV_VehicleControllerCustom>();
    auto& input = car.AddComponent<ZAV_CarInput_Quillons>();
    input.vehicleController = &controller;

    struct Case {
        const char* what;
        float speed, gas, brake;
        bool forwardActive, reverseActive;
        float throttle, appliedBrake;
    };
    // The same pedal means different things by direction. The brake reverses at rest, as negative
    // throttle, but brakes at 5 m/s; the gas brakes while the car rolls back at -1 m/s. A gas of
    // 0.05 is too small to count. Locking one direction must leave the other working.
    const Case cases[] = {
        {"at rest, brake reverses", 0.0f, 0.0f, 0.5f, true, true, -0.5f, 0.0f},
        {"moving forward, brake brakes", 5.0f, 0.0f, 0.5f, true, true, 0.0f, 0.5f},
        {"rolling back, gas brakes", -1.0f, 0.8f, 0.0f, true, true, 0.0f, 0.8f},
        {"gas below the pedal threshold at rest", 0.0f, 0.05f, 0.0f, true, true, 0.0f, 0.0f},
        {"gas at rest drives", 0.0f, 0.6f, 0.0f, true, true, 0.6f, 0.0f},
        {"forward locked: gas at rest gives nothing", 0.0f, 0.7f, 0.0f, false, true, 0.0f, 0.0f},
        {"forward locked: brake still reverses", 0.0f, 0.0f, 0.7f, false, true, -0.7f, 0.0f},
        {"reverse locked: brake at rest gives nothing", 0.0f, 0.0f, 0.7f, true, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        controller.m_speed = c.speed;
        // The locks are set before the pedals are sent, and both pedals are sent in each round, so
        // nothing is left over from the row before.
        input.forwardIsActive = c.forwardActive;
        input.reverseIsActive = c.reverseActive;
        input.Gas_Update(c.gas);
        input.Brake_Update(c.brake);
        input.ApplyInput();
        EXPECT_FLOAT_EQ(controller.throttleInput, c.throttle);
        EXPECT_FLOAT_EQ(controller.brakeInput, c.appliedBrake);
    }

    input.forwardIsActive = input.reverseIsActive = true;
    struct Entry { float value, steer, gas, handBrake; };
    // Steering is limited to -1..1, gas and handbrake to 0..1. So 2 becomes 1 for all three, and
    // -3 becomes -1 for steering but 0 for the others. A NaN has to end as 0, since it would
    // spread through the physics.
    for (const Entry e : {Entry{2.0f, 1.0f, 1.0f, 1.0f}, Entry{-3.0f, -1.0f, 0.0f, 0.0f},
                          Entry{std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(e.value);
        input.Steer_Update(e.value);
        input.Gas_Update(e.value);
        input.HandBrake_Update(e.value);
        EXPECT_EQ(input.steerInput, e.steer);
        EXPECT_EQ(input.forwardInput, e.gas);
        EXPECT_EQ(input.handBrakeInput, e.handBrake);
    }

    input.steerIsActive = input.handBrakeIsActive = input.brakeIsActive = false;
    // At 5 m/s a full brake would normally reach the controller as braking, so the zero expected
    // below can only come from the lock.
    controller.m_speed = 5.0f;
    input.Steer_Update(0.5f);
    input.HandBrake_Update(1.0f);
    input.Brake_Update(1.0f);
    input.ApplyInput();
    EXPECT_EQ(controller.steerInput, 0.0f);
    EXPECT_EQ(controller.handbrakeInput, 0.0f);
    EXPECT_EQ(controller.brakeInput, 0.0f);

    input.isActive = false;
    input.steerIsActive = true;
    input.ApplyInput();
    EXPECT_EQ(controller.steerInput, 0.0f) << "an inactive car input leaves the controller as it was";
}

TEST(CarInputReadOuts, SpeedIsDoubledAndGearAndRpmComeFromTheEngineSound)
{
    EngineHarness engine;
    AddPhysics(engine.engine());
    GameObject& car = engine->CreateGameObject("Car");
    car.AddComponent<Rigidbody>();
    auto& controller = car.AddComponent<Tarmic::ZAV_VehicleControllerCustom>();
    auto& input = car.AddComponent<ZAV_CarInput_Quillons>();
    input.vehicleController = &controller;

    controller.m_speed = 10.0f;
    EXPECT_FLOAT_EQ(input.Get_CurrentSpeed(), 20.0f);
    // A read-out of 20 gives 0.25, which puts full scale at 80. At -50 m/s the read-out is -100,
    // or -1.25 of full scale, and is cut to -1.
    EXPECT_FLOAT_EQ(input.Get_CurrentSpeed_Normalized(), 0.25f);
    controller.m_speed = -50.0f;
    EXPECT_FLOAT_EQ(input.Get_CurrentSpeed_Normalized(), -1.0f);
    // Without a sound component, gear and revs fall back to 0 and the car does not count as
    // reversing.
    EXPECT_EQ(input.Get_CurrentGear(), 0) << "no engine sound";
    EXPECT_FALSE(input.IsReversing());
    EXPECT_EQ(input.Get_NormalizedRPM(), 0.0f);

    IVehicleAudio& audio = car.AddComponent<IVehicleAudio>();
    input.vehicleAudio = &audio;
    audio.m_gear = -1;
    audio.m_engineRpm = 2500.0f;
    EXPECT_TRUE(input.IsReversing());
    // 2500 rpm against the gear change at 5000 rpm gives 0.5.
    EXPECT_FLOAT_EQ(input.Get_NormalizedRPM(), 0.5f);
    EXPECT_EQ(input.changeGearRPM, 5000.0f);
    EXPECT_EQ(input.idlerpm, 600.0f);

    controller.brakeInput = 0.2f;
    EXPECT_TRUE(input.IsBraking());
    // The limit lies between the two values tried: 0.2 counts as braking and 0.1 does not.
    controller.brakeInput = 0.1f;
    EXPECT_FALSE(input.IsBraking());

    // Switched on first so that the toggle has something to take away. The second toggle must give
    // it back.
    controller.Set_TractionControl(true);
    input.ToggleDrift();
    EXPECT_TRUE(ZAV_CarInput::usingDriftMode);
    EXPECT_FALSE(controller.tractionControl);
    input.ToggleDrift();
    EXPECT_TRUE(controller.tractionControl);
}

// The car input on the test car, on the test track.
class CarInputOnTrack : public TrackFixture {
protected:
    // Built from the engine of the base fixture, which is complete before this member is
    // initialised.
    GameHostScope host{GameHostParts{&engine.engine()}};

    struct Driven {
        Car car;
        ZAV_CarInput_Quillons* input = nullptr;
    };
    Driven SpawnDriven()
    {
        Driven driven{SpawnCar()};
        // Set before the input is added, so that the first hold finds this drag and has it to give
        // back.
        driven.car.body->SetDrag(kTemplateDrag);
        driven.input = &driven.car.root->AddComponent<ZAV_CarInput_Quillons>();
        return driven;
    }
    static bool Held(const Car& car) { return std::isinf(car.body->drag()); }
};

TEST_F(CarInputOnTrack, ASpawnedCarStandsFromItsFirstGroundContactUntilAPedalPress)
{
    Driven d = SpawnDriven();
    int stepsToGround = 0;
    // The limit of 200 steps ends the loop if the car does not land, and the assertion below then
    // reports it.
    while (!Held(d.car) && stepsToGround < 200) {
        steps(1);
        ++stepsToGround;
    }
    ASSERT_TRUE(Held(d.car)) << "held from the first grounded wheel";
    EXPECT_GT(d.car.controller->numWheelsGrounded, 0);

    d.input->Steer_Update(1.0f);
    d.input->HandBrake_Update(1.0f);
    d.input->Gas_Update(0.0f);
    seconds(1.0f);
    EXPECT_TRUE(Held(d.car)) << "steering, the handbrake or a zero pedal never release it";

    d.input->HandBrake_Update(0.0f);
    d.input->Gas_Update(0.6f);
    // Checked with no step in between: the press itself releases the hold.
    EXPECT_EQ(d.car.body->drag(), kTemplateDrag);
    seconds(2.0f);
    EXPECT_GT(d.car.controller->speed(), 1.0f);
}

// Both driving adapters, each added to a template whose controller was made before it: the gas pressed before a
// physics step drives the wheels in that step, not one step later.
TEST_F(CarInputOnTrack, GasPressedBeforeAStepDrivesTheWheelsInThatStep)
{
    const auto driveDemands = [](const Car& car) {
        std::vector<float> demands;
        for (const auto& wheel : car.controller->wheelData()) {
            // Undriven wheels are left out, and the input of a braking wheel is negated so that
            // full braking can't be read as full drive.
            if (wheel.wheel->drive) demands.push_back(wheel.isBraking ? -wheel.finalInput : wheel.finalInput);
        }
        return demands;
    };
    const auto expectDrivenInTheStep = [&](const Car& car, const std::function<void()>& pressGas) {
        const std::vector<float> before = driveDemands(car);
        ASSERT_FALSE(before.empty()) << "the test car drives some wheels";
        // Rules out a wheel already at full drive, for which the check after the step would prove
        // nothing.
        for (const float demand : before) EXPECT_LT(demand, 1.0f) << "standing: no full drive yet";
        pressGas();
        steps(1);
        for (const float demand : driveDemands(car)) EXPECT_FLOAT_EQ(demand, 1.0f);
    };
    {
        SCOPED_TRACE("car input");
        Driven d = SpawnDriven();
        seconds(1.5f);
        expectDrivenInTheStep(d.car, [&d] { d.input->Gas_Update(1.0f); });
        // Clears the track before the second car is spawned on it.
        RemoveCar(d.car);
    }
    {
        SCOPED_TRACE("test-pad input");
        Car car = SpawnCar();
        auto& pad = car.root->AddComponent<CarInputManager>();
        seconds(1.5f);
        expectDrivenInTheStep(car, [&pad] { pad.ThrottleInput(1.0f); });
    }
}

TEST_F(CarInputOnTrack, HoldsPairUpSoTheTemplateDragComesBack)
{
    {
        SCOPED_TRACE("spawn hold, cinematic hold, cinematic release, gas");
        Driven d = SpawnDriven();
        seconds(1.0f);
        ASSERT_TRUE(Held(d.car));
        // This is a second hold on top of the spawn hold. If it saved the drag it found, which is
        // already infinite, the releases would give back infinity instead of 0.05.
        d.input->PauseVehicle(true);
        d.input->PauseVehicle(false);
        d.input->Gas_Update(1.0f);
        EXPECT_EQ(d.car.body->drag(), kTemplateDrag);
        RemoveCar(d.car);
    }
    {
        SCOPED_TRACE("gas before the first ground contact");
        Driven d = SpawnDriven();
        // Pressed while the car is still in the air, so landing during the following second must
        // not start the spawn hold.
        d.input->Gas_Update(1.0f);
        EXPECT_EQ(d.car.body->drag(), kTemplateDrag);
        seconds(1.0f);
        EXPECT_EQ(d.car.body->drag(), kTemplateDrag) << "no hold once a pedal was pressed";
        d.input->PauseVehicle(false);
        EXPECT_EQ(d.car.body->drag(), kTemplateDrag) << "an unmatched release changes nothing";
    }
}

TEST_F(CarInputOnTrack, FreeDriveRespawnLiftsTheCarUprightOnItsHeading)
{
    struct Case { bool clamp; float maxHeightAbove; float lift; };
    // The lift is 3 m unless a clamp lies lower: a clamp 1 m up gives 1 m, one 5 m up still gives
    // 3 m. The first row passes the car's own height with clamping off, so obeying it by mistake
    // would show as no lift.
    for (const Case c : {Case{false, 0.0f, 3.0f}, Case{true, 1.0f, 1.0f}, Case{true, 5.0f, 3.0f}}) {
        SCOPED_TRACE(testing::Message() << "clamp " << c.clamp << " at +" << c.maxHeightAbove);
        Driven d = SpawnDriven();
        seconds(1.0f);
        int respawns = 0;
        d.input->OnCarRespawn.Add(EventKey::Explicit(&respawns), [&respawns] { ++respawns; });
        Transform& pose = d.car.root->transform();
        // Tilted on all three axes; only the heading of 30 degrees may survive the respawn.
        pose.SetRotation(Quaternion::Euler(10.0f, 30.0f, 5.0f));
        const Vector3 before = pose.position();
        d.input->SetClampRespawn(c.clamp, before.y + c.maxHeightAbove);
        d.input->RespawnBehaviour();
        EXPECT_EQ(respawns, 1);
        EXPECT_NEAR(pose.position().y - before.y, c.lift, 1e-4f);
        EXPECT_NEAR(pose.position().x, before.x, 1e-4f);
        const Vector3 angles = pose.eulerAngles();
        EXPECT_NEAR(angles.y, 30.0f, 1e-3f);
        // Euler angles may come back just under 360 instead of just under 0. Shifting by 180
        // around the modulo turns 359.9995 into -0.0005, so both forms pass.
        EXPECT_NEAR(std::fmod(angles.x + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
        EXPECT_NEAR(std::fmod(angles.z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
        EXPECT_TRUE(d.car.controller->pauseWheelForces) << "no tire forces in the next step";
        EXPECT_FALSE(Held(d.car)) << "a respawn releases the spawn hold";
        RemoveCar(d.car);
    }
}

TEST_F(CarInputOnTrack, CheckpointRespawnFadesWhiteAndBackWithoutTheRespawnEvent)
{
    GameObject& eye = engine->CreateGameObject("Camera");
    eye.AddComponent<Camera>();
    auto& fade = eye.AddComponent<ZAV_Fade>();
    // Having a waypoint manager in the scene is what sets this respawn apart from the free-drive
    // one: a fade, with no lift and no event.
    engine->CreateGameObject("Checkpoints").AddComponent<ZAV_WayPointManager>();
    Driven d = SpawnDriven();
    seconds(1.0f);
    int respawns = 0;
    d.input->OnCarRespawn.Add(EventKey::Explicit(&respawns), [&respawns] { ++respawns; });
    const float heightBefore = d.car.root->transform().position().y;

    d.input->RespawnBehaviour();
    EXPECT_EQ(fade.targetColor, Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_NEAR(d.car.root->transform().position().y, heightBefore, 0.01f) << "not lifted in place";
    engine.seconds(0.1);
    EXPECT_EQ(fade.targetColor, Color(1.0f, 1.0f, 1.0f, 1.0f)) << "still fading to white";
    // Brings the time since the respawn to 0.25 s, past the change at 0.2 s, while the check
    // before it was made at 0.1 s.
    engine.seconds(0.15);
    EXPECT_EQ(fade.targetColor, Color(0.0f, 0.0f, 0.0f, 0.0f)) << "and back after 0.2 s";
    EXPECT_EQ(respawns, 0);
}
