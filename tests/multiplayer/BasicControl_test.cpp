// The online car's control: keys, pad and buttons become the vehicle controller's four inputs.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "multiplayer/car/BasicControl.h"
#include "multiplayer/car/NetCarMessages.h"
#include "multiplayer/car/NetVehicleController.h"
#include "platform/input.h"
#include "platform/physics_rigidbody.h"
#include "platform/wheel_collider.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"

// Puts BasicControl on a car with a real vehicle controller and feeds it through a scripted input
// device. The tests change the device or call a handler, run frames so that the control reads its
// input, and then compare the control's own values with the throttle, brake and steer that reached
// the controller.
class BasicControlTest : public ::testing::Test {
protected:
    GameHarness game;
    Input& input = Input::Install(game.engine(), MakeScriptedInputBackend());
    // Refers to the backend that Input now owns. The cast is valid because the line above installs
    // a scripted backend; with another kind it would be undefined behaviour.
    ScriptedInputBackend& device = static_cast<ScriptedInputBackend&>(input.backend());
    Rigidbody* body = nullptr;
    Tarmic::ZAV_VehicleControllerCustom* controller = nullptr;
    BasicControl* control = nullptr;

    BasicControlTest()
    {
        // One wheel in the air, no gravity: the controller runs and the body keeps the velocity it is given.
        GameObject& car = game->CreateGameObject("Car");
        // Kept inactive until the body, the controller and the wheel are in place, so that the
        // controller does not start with an empty wheel list.
        car.SetActive(false);
        body = &car.AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        controller = &car.AddComponent<Tarmic::ZAV_VehicleControllerCustom>();
        GameObject& wheel = game->CreateGameObject("Wheel", car.transform());
        controller->wheels.push_back({.wheelCollider = &wheel.AddComponent<WheelCollider>()});
        car.SetActive(true);
        control = &game->CreateGameObject("BasicControl", car.transform()).AddComponent<BasicControl>();
        control->vehicleController = controller;
    }
    // The physics step and the frame time are separate because the control uses both: gas and
    // digital steer move by the first, the brake by the second.
    float step() { return game.engine().time().fixedDeltaTime(); }
    float frameTime() { return game.engine().time().deltaTime(); }
};

TEST_F(BasicControlTest, HeldGasRisesAtThePhysicsStepAndFallsAtTenASecondWhenReleased)
{
    // Gas gains 10 * step a frame, so a step of 0.02 s would give 0.2 a frame and 5 frames to
    // full. Rounding keeps a quotient such as 4.9999 from being cut to 4.
    const int framesToFull = static_cast<int>(std::lround(1.0f / (10.0f * step())));
    device.PressKey(KeyCode::W);
    game.frames(framesToFull - 1);
    EXPECT_LT(control->gasValue, 1.0f);
    game.frames(1);
    EXPECT_FLOAT_EQ(control->gasValue, 1.0f);
    EXPECT_FLOAT_EQ(controller->throttleInput, 1.0f);
    EXPECT_EQ(controller->brakeInput, 0.0f);
    device.ReleaseKey(KeyCode::W);
    game.frames(1);
    EXPECT_NEAR(control->gasValue, 1.0f - 10.0f * step(), 1e-5f);
}

TEST_F(BasicControlTest, BrakeAtAStandstillDrivesBackwardsAndGasWhileRollingBackBrakes)
{
    device.PressKey(KeyCode::S);
    game.frames(1);
    const float first = control->brakeValue;
    EXPECT_NEAR(first, 10.0f * frameTime(), 1e-5f);
    game.frames(1);
    EXPECT_NEAR(control->brakeValue, first + 10.0f * frameTime(), 1e-5f);
    // At a standstill the brake value goes out as negative throttle while brakeInput stays 0, so
    // the car reverses.
    EXPECT_FLOAT_EQ(controller->throttleInput, -control->brakeValue);
    EXPECT_EQ(controller->brakeInput, 0.0f);
    device.ReleaseKey(KeyCode::S);
    game.frames(1);
    // Unlike the gas, which falls step by step, the brake drops to 0 in the first frame after
    // release.
    EXPECT_EQ(control->brakeValue, 0.0f);

    device.PressKey(KeyCode::W);
    for (int i = 0; i < 5; ++i) {
        // The velocity is set again before each frame, otherwise the car's own braking could end
        // the backward roll while the gas value is still building up.
        body->SetVelocity(controller->transform().forward() * -2.0f);
        game.frames(1);
    }
    ASSERT_LT(controller->speed(), -BasicControl::MIN_SPEED);
    EXPECT_GT(controller->brakeInput, BasicControl::MIN_INPUT);
    EXPECT_EQ(controller->throttleInput, 0.0f);
}

TEST_F(BasicControlTest, DigitalSteerOverridesTheAnalogueOneAndReturnsToZeroWhenLetGo)
{
    control->Steer_Update(0.4f);
    game.frames(1);
    EXPECT_FLOAT_EQ(controller->steerInput, 0.4f);
    device.PressKey(KeyCode::D);
    device.PressKey(KeyCode::A);
    game.frames(1);
    // Digital steer starts from 0 and not from the analogue 0.4, so one frame gives 2 * step, or
    // 0.04 at a step of 0.02 s.
    EXPECT_NEAR(controller->steerInput, 2.0f * step(), 1e-5f) << "right wins over left";
    device.ReleaseKey(KeyCode::D);
    device.ReleaseKey(KeyCode::A);
    game.frames(1);
    EXPECT_FLOAT_EQ(controller->steerInput, 0.4f) << "the return stops at 0, and 0 hands over to the analogue";

    device.ConnectGamepad(1);
    device.SetGamepadAxis(1, GamepadAxis::LeftStickX, -0.6f);
    // The trigger reaches the throttle as 0.7 within one frame, without the ramp a key goes
    // through, and the stick replaces the 0.4 set earlier.
    device.SetGamepadAxis(1, GamepadAxis::RightTrigger, 0.7f);
    game.frames(1);
    EXPECT_FLOAT_EQ(controller->steerInput, -0.6f);
    EXPECT_FLOAT_EQ(controller->throttleInput, 0.7f);
}

TEST_F(BasicControlTest, TouchOnlyPressesIgnoreTheMouse)
{
    device.MoveMouse({100.0f, 100.0f});
    // The held mouse button must not count as a touch, so both handlers leave their flags down.
    // With a finger on the screen, the same throttle call sets its flag.
    device.PressMouseButton(0);
    game.frames(1);
    control->ThrotlePressed_Touch(nullptr);
    control->Steer_RightPressed_Touch(nullptr);
    EXPECT_FALSE(control->throtlePressed);
    EXPECT_FALSE(control->rightPressed);
    device.ReleaseMouseButton(0);
    device.TouchDown(0, {100.0f, 100.0f});
    game.frames(1);
    control->ThrotlePressed_Touch(nullptr);
    EXPECT_TRUE(control->throtlePressed);
    control->ThrotleReleased(nullptr);
    EXPECT_FALSE(control->throtlePressed);
}

TEST_F(BasicControlTest, RRespawnsTheLocalNetworkedCarOncePerHalfSecond)
{
    NetVehicleController& own = game->CreateGameObject("OwnCar").AddComponent<NetVehicleController>();
    own.IsOwner = true;
    own.p_car = controller->gameObject();
    own.mRigidbody = body;
    own.vehicleController = controller;
    int respawns = 0;
    // Adds 1 for a respawn call and 0 for any other, so other messages the car sends do not
    // disturb the count. Returning true reports each one as sent.
    own.sendServerRpc = [&](std::uint32_t call, ByteView) {
        respawns += call == NetCarCall::DoRespawn_ServerRpc;
        return true;
    };
    own.CompleteCarSetUp();
    game.seconds(1.0);
    // One frame down and one frame up, so that the next tap is a new press and not a key still
    // held.
    const auto tapR = [&] {
        device.PressKey(KeyCode::R);
        game.frames(1);
        device.ReleaseKey(KeyCode::R);
        game.frames(1);
    };
    tapR();
    tapR();
    EXPECT_EQ(respawns, 1) << "a second press within 0.5 s is ignored";
    game.seconds(0.6);
    tapR();
    EXPECT_EQ(respawns, 2);
}
