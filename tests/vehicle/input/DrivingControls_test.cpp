/*
 * Feeds keys, touches, tilt and gamepad values to the pedal and steering controls and checks what
 * arrives at the car. A control reads the scripted device or gets a pointer call, works out its
 * value while frames run, and passes it through the HUD to a car input that keeps the last value
 * received. The HUD, device and car are shared within a test, so two active steering controls
 * would write to the same car. A frame lasts a sixtieth of a second, and the expected ramp values
 * are worked out from that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GameHarness.h"
#include "actionphase/hud/UIHUD.h"
#include "platform/input.h"
#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/ui_widgets.h"
#include "vehicle/input/JoystickControl.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "vehicle/input/ZAV_PedalsControl.h"
#include "vehicle/input/ZAV_SteerControl_Accelerometer.h"
#include "vehicle/input/ZAV_SteerControl_Arrows.h"
#include "vehicle/input/ZAV_SteerControl_SteeringWheel.h"
#include "vehicle/input/ZAV_SteeringWheel.h"

namespace {
// What the HUD hands on to the car, frame by frame.
class RecordingInput : public ZAV_CarInput {
public:
    // Each holds just the latest value, so a check sees the state after the last frame run.
    float steer = 0.0f, gas = 0.0f, brake = 0.0f, handBrake = 0.0f;
    void Steer_Update(float value) override { steer = value; }
    void Gas_Update(float value) override { gas = value; }
    void Brake_Update(float value) override { brake = value; }
    void HandBrake_Update(float value) override { handBrake = value; }
};
}   // namespace

class DrivingControls : public ::testing::Test {
protected:
    GameHarness game;
    // Installed right after the engine and before any control exists, so the controls read the
    // scripted device from their first frame.
    Input& input = Input::Install(game.engine(), MakeScriptedInputBackend());
    // The cast holds because the backend was made by MakeScriptedInputBackend on the line above.
    ScriptedInputBackend& device = static_cast<ScriptedInputBackend&>(input.backend());
    UIHUD* hud = nullptr;
    RecordingInput* car = nullptr;

    DrivingControls()
    {
        hud = &game->CreateGameObject("UIHUD").AddComponent<UIHUD>();
        car = &game->CreateGameObject("Car").AddComponent<RecordingInput>();
        hud->_carInput = car;
    }
    template <class T>
    T& Control()
    {
        // As on the HUD's template: the reference is set before the control first wakes.
        GameObject& object = game->CreateGameObject(::TypeName<T>());
        // A component added to an active object would wake at once, before uihud is set.
        object.SetActive(false);
        T& control = object.template AddComponent<T>();
        control.uihud = hud;
        object.SetActive(true);
        return control;
    }
    void frames(int count) { game.frames(count); }
};

TEST_F(DrivingControls, TouchPedalsRampAndReleaseAtTheirRates)
{
    auto& pedals = Control<ZAV_PedalsControl>();
    // The handlers take null because these presses do not depend on the pointer's data.
    pedals.ThrotlePressed(nullptr);
    pedals.BrakePressed(nullptr);
    frames(3);   // 0.05 s
    // The pedals rise by 10 per second, so 0.05 s gives 0.5.
    EXPECT_FLOAT_EQ(car->gas, 0.5f);
    EXPECT_FLOAT_EQ(car->brake, 0.5f);
    pedals.ThrotleReleased(nullptr);
    pedals.BrakeReleased(nullptr);
    // One frame takes a sixth off the gas, from 0.5 to about 0.33, while the brake is already at
    // 0.
    frames(1);
    EXPECT_EQ(car->brake, 0.0f) << "a released brake drops at once";
    EXPECT_GT(car->gas, 0.0f) << "released gas decays";
    frames(2);
    EXPECT_EQ(car->gas, 0.0f) << "back to 0 in 0.05 s";
    pedals.ThrotlePressed(nullptr);
    // Unclamped, 20 frames would give 3.3; the value must stop at exactly 1.
    frames(20);
    EXPECT_EQ(car->gas, 1.0f);

    // The throttle is still held from above, so it is the disabling that clears the flag.
    hud->ToggleForwardInputEnable(false);
    frames(1);
    EXPECT_FALSE(pedals.throtlePressed) << "a disabled input kind lets go of its pedal";
}

TEST_F(DrivingControls, KeysAndTriggersHoldThePedals)
{
    auto& pedals = Control<ZAV_PedalsControl>();
    device.PressKey(KeyCode::Space);
    device.PressKey(KeyCode::UpArrow);
    frames(3);
    EXPECT_FLOAT_EQ(car->handBrake, 0.5f);
    EXPECT_FLOAT_EQ(car->gas, 0.5f);
    device.ReleaseKey(KeyCode::Space);
    device.ReleaseKey(KeyCode::UpArrow);
    // Three frames bring the gas from 0.5 to 0; five make sure the trigger cases start from rest.
    frames(5);

    device.ConnectGamepad(1);
    struct Case { float trigger; bool pressed; float gas; };
    // 0.05 is too light to count as a press. 0.6 and then 0.35 go straight to the gas, also
    // downwards, with no ramp between them.
    for (const Case c : {Case{0.05f, false, 0.0f}, Case{0.6f, true, 0.6f}, Case{0.35f, true, 0.35f}}) {
        SCOPED_TRACE(c.trigger);
        device.SetGamepadAxis(1, GamepadAxis::RightTrigger, c.trigger);
        frames(1);
        EXPECT_EQ(pedals.throtlePressed_gamepad, c.pressed);
        EXPECT_EQ(car->gas, c.gas) << "a held trigger is the pedal value, without a ramp";
    }
    device.SetGamepadAxis(1, GamepadAxis::RightTrigger, 0.1f);
    frames(1);
    EXPECT_FALSE(pedals.throtlePressed_gamepad) << "0.1 is not above the threshold";
    // One frame of decay from the last held value: 0.35 - 10 / 60 is about 0.18.
    EXPECT_NEAR(car->gas, 0.35f - 10.0f * EngineHarness::kFrameSeconds, 1e-6f) << "released, the gas decays";
}

TEST_F(DrivingControls, TouchOnlyPressesIgnoreTheMouse)
{
    auto& pedals = Control<ZAV_PedalsControl>();
    auto& arrows = Control<ZAV_SteerControl_Arrows>();
    device.MoveMouse({100.0f, 100.0f});
    device.PressMouseButton(0);
    // The input has to take in the mouse button before the handlers ask whether a touch or the
    // mouse is behind the press.
    frames(1);
    pedals.ThrotlePressed_Touch(nullptr);
    pedals.BrakePressed_Touch(nullptr);
    arrows.Steer_RightPressed_Touch(nullptr);
    EXPECT_FALSE(pedals.throtlePressed);
    EXPECT_FALSE(pedals.brakePressed);
    EXPECT_FALSE(arrows.rightPressed);
    device.ReleaseMouseButton(0);
    device.TouchDown(0, {100.0f, 100.0f});
    frames(1);
    pedals.ThrotlePressed_Touch(nullptr);
    arrows.Steer_RightPressed_Touch(nullptr);
    EXPECT_TRUE(pedals.throtlePressed);
    EXPECT_TRUE(arrows.rightPressed);

    // The finger is still down, so it is the call that clears the arrow.
    hud->ToggleSteerInputEnable(true);
    EXPECT_FALSE(arrows.rightPressed) << "steering enabled again lets go of the arrows";
}

TEST_F(DrivingControls, KeyboardSteeringReachesFullLockAtEachLayoutsRate)
{
    struct Case { const char* layout; bool arrows; bool variantB; int framesToFullLock; };
    // 20 frames to full lock is a rate of 3 per second, 30 frames a rate of 2.
    for (const Case c : {Case{"tilt", false, false, 20}, Case{"tilt, other physics variant", false, true, 30},
                         Case{"arrows", true, false, 30}}) {
        SCOPED_TRACE(c.layout);
        ZAV_SteerControl* control = c.arrows ? static_cast<ZAV_SteerControl*>(&Control<ZAV_SteerControl_Arrows>())
                                             : &Control<ZAV_SteerControl_Accelerometer>();
        frames(1);
        // Set after a first frame, so that the control's start-up is over and cannot overwrite it.
        control->isTestB = c.variantB;
        device.PressKey(KeyCode::D);
        // One frame short must still be below full lock and the next must reach it, which pins the
        // rate from both sides.
        frames(c.framesToFullLock - 1);
        EXPECT_LT(car->steer, 1.0f);
        frames(1);
        EXPECT_FLOAT_EQ(car->steer, 1.0f);
        device.ReleaseKey(KeyCode::D);
        frames(30);
        EXPECT_EQ(car->steer, 0.0f);
        // The control stays in the scene, so it is switched off to keep it from steering the same
        // car as the next layout's.
        control->EnableSteerControl(false);
    }
}

TEST_F(DrivingControls, TiltSteersOnlyWhileTheKeyboardDoesNot)
{
    auto& tilt = Control<ZAV_SteerControl_Accelerometer>();
    device.SetAcceleration({0.5f, 0.0f, -1.0f});
    frames(1);
    // The sideways tilt is multiplied by 1.3: 0.5 gives 0.65, and 2.0 would give 2.6 but is held
    // at 1.
    EXPECT_FLOAT_EQ(car->steer, 0.65f);
    device.SetAcceleration({2.0f, 0.0f, -1.0f});
    frames(1);
    EXPECT_FLOAT_EQ(car->steer, 1.0f) << "clamped";
    // The device stays tilted fully to the right, so a negative steer can only come from the key.
    device.PressKey(KeyCode::A);
    frames(3);
    EXPECT_FLOAT_EQ(car->steer, tilt.directionValue);
    EXPECT_LT(car->steer, 0.0f) << "the keyboard wins over the tilt";
}

TEST_F(DrivingControls, TheDpadSwitchesSidesWithoutANeutralFrame)
{
    auto& tilt = Control<ZAV_SteerControl_Accelerometer>();
    device.ConnectGamepad(1);
    device.SetGamepadButton(1, GamepadButton::DpadRight, true);
    frames(10);
    // Right is let go and left pressed between the same two frames, so no frame sees the pad at
    // rest. Left must be picked up all the same.
    device.SetGamepadButton(1, GamepadButton::DpadRight, false);
    device.SetGamepadButton(1, GamepadButton::DpadLeft, true);
    const float before = tilt.directionValue;
    frames(1);
    EXPECT_TRUE(tilt.leftPressed_gamepad);
    EXPECT_FALSE(tilt.rightPressed_gamepad);
    EXPECT_LT(tilt.directionValue, before);
    // Left on the pad is still held, yet the steer takes the stick's positive value unchanged.
    device.SetGamepadAxis(1, GamepadAxis::LeftStickX, 0.3f);
    frames(1);
    EXPECT_FLOAT_EQ(car->steer, 0.3f) << "the analogue stick overrides the ramp";
}

TEST_F(DrivingControls, TheSteeringWheelTurnsWithTheDragAroundItsCentre)
{
    auto& control = Control<ZAV_SteerControl_SteeringWheel>();
    GameObject& widget = game->CreateGameObject("Wheel");
    // Drag angles are measured around this point.
    widget.transform().SetPosition({200.0f, 200.0f, 0.0f});
    auto& wheel = widget.AddComponent<ZAV_SteeringWheel>();
    wheel.steerControl = &control;
    frames(1);

    PointerEventData pointer;
    pointer.position = {200.0f, 300.0f};   // straight above the centre
    wheel.OnPointerDown(pointer);
    // The pointer is about 7 pixels from the centre, so the wheel does not turn, but its direction
    // of 45 degrees from the top is remembered. The next drag, to 90 degrees, therefore turns the
    // wheel by 45 and not by 90. Clockwise counts as negative.
    pointer.position = {205.0f, 205.0f};   // within 10 pixels: no turn
    wheel.OnDrag(pointer);
    EXPECT_EQ(wheel.wheelAngle, 0.0f);
    pointer.position = {300.0f, 200.0f};   // a quarter turn clockwise
    wheel.OnDrag(pointer);
    EXPECT_NEAR(wheel.wheelAngle, -45.0f, 1e-3f) << "measured from the last angle seen, inside the dead zone too";
    frames(1);
    EXPECT_GT(car->steer, 0.0f) << "clockwise steers right";

    // Round and round clockwise, from the right-hand side on.
    for (int step = 4; step < 4 + 48; ++step) {
        // Measured clockwise from the top. Step 4 is 120 degrees, one step on from the last
        // pointer position, and 48 steps of 30 degrees add up to four full turns, far beyond the
        // limit.
        const float a = static_cast<float>(step) * 30.0f * Mathf::Deg2Rad;
        pointer.position = {200.0f + 100.0f * std::sin(a) + 0.5f, 200.0f + 100.0f * std::cos(a)};
        wheel.OnDrag(pointer);
    }
    EXPECT_EQ(wheel.wheelAngle, -500.0f) << "it stops at 500 degrees";
    wheel.OnPointerUp(pointer);
    // The first frame after letting go still sends full lock, but it counts towards the return:
    // with the 29 below it makes 30 frames of 16.7 degrees, 500 in all.
    frames(1);
    EXPECT_FLOAT_EQ(car->steer, 1.0f);
    frames(29);   // 0.5 s at 1,000 degrees per second
    EXPECT_NEAR(wheel.wheelAngle, 0.0f, 1e-3f);
    // Leaves time for the wheel to land on exactly 0 and for the car to receive it.
    frames(2);
    EXPECT_EQ(wheel.wheelAngle, 0.0f);
    EXPECT_EQ(car->steer, 0.0f);
}

TEST_F(DrivingControls, TheJoystickSteersByItsCurveAndGlidesBackWhenLetGo)
{
    GameObject& object = game->CreateGameObject("Joystick");
    object.SetActive(false);
    auto& slider = object.AddComponent<Slider>();
    // Set before any value: the joystick needs the negative half to steer left.
    slider.SetRange(-1.0f, 1.0f);
    auto& joystick = object.AddComponent<JoystickControl>();
    joystick.hud = hud;
    joystick.slider = &slider;
    joystick.canvasGroup = &object.AddComponent<CanvasGroup>();
    // Starts steeply and flattens out: an input of 0.5 gives 0.75.
    joystick.gireAffect = AnimationCurve({Keyframe{0.0f, 0.0f, 2.0f, 2.0f}, Keyframe{1.0f, 1.0f, 0.0f, 0.0f}});
    object.SetActive(true);

    PointerEventData pointer;
    joystick.OnPointerDown(pointer);
    EXPECT_EQ(joystick.canvasGroup->alpha(), 0.5f);
    // Steers at once, with no frame run. The curve is evaluated at 0.5 and the sign put back, so
    // the car gets -0.75, not -0.5.
    slider.SetValue(-0.5f);
    EXPECT_FLOAT_EQ(car->steer, -joystick.gireAffect.Evaluate(0.5f)) << "the curve shapes the magnitude";
    frames(10);
    EXPECT_EQ(slider.value(), -0.5f) << "held, it stays";

    joystick.OnPointerUp(pointer);
    // One frame into the glide the slider has left -0.5, and the car follows it without the curve.
    frames(1);
    EXPECT_TRUE(joystick.restoring);
    EXPECT_FLOAT_EQ(car->steer, slider.value()) << "gliding back, the slider value itself steers";
    EXPECT_GT(slider.value(), -0.5f);
    frames(60);
    EXPECT_NEAR(slider.value(), 0.0f, 1e-4f);
}
