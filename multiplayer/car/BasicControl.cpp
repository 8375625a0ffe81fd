/*
 * Merges keys, gamepad, on-screen buttons and analogue steering into four values for the vehicle
 * controller. Button callbacks and Steer_Update only store state between frames, and Update then
 * polls the devices, ramps the values and writes them out. The order in Update matters: each
 * source's flags must be refreshed before the step that reads them, and WriteInputs comes last.
 * WriteInputs also turns the two pedals into drive, brake or reverse according to the car's signed
 * speed.
 */
#include "multiplayer/car/BasicControl.h"

#include "multiplayer/car/NetVehicleController.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui_graphics.h"
#include "vehicle/input/InputReading.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"

namespace {
// Triggers count as held above this; a held trigger's own value is the pedal value.
constexpr float kBasicControlTriggerThreshold = 0.1f;
}

void BasicControl::Steer_Update(float steerAngleScaled)
{
    directionValueAnalog = steerAngleScaled;
}

void BasicControl::Press(bool& flag, Image* image)
{
    flag = true;
    if (image) image->SetColor(pressed_color);
}

void BasicControl::PressByTouch(bool& flag, Image* image)
{
    // Ignores the press when the device reports no touch. Releases have no such check, so a flag
    // can still be cleared after the finger has left the screen.
    if (InputReading::DeviceHasTouch(engine())) Press(flag, image);
}

void BasicControl::Release(bool& flag, Image* image)
{
    flag = false;
    if (image) image->SetColor(released_color);
}

void BasicControl::ThrotlePressed_Touch(Image* image) { PressByTouch(throtlePressed, image); }
void BasicControl::BrakePressed_Touch(Image* image) { PressByTouch(brakePressed, image); }
void BasicControl::HandBrakePressed_Touch(Image* image) { PressByTouch(handBrakePressed, image); }
void BasicControl::Steer_LeftPressed_Touch(Image* image) { PressByTouch(leftPressed, image); }
void BasicControl::Steer_RightPressed_Touch(Image* image) { PressByTouch(rightPressed, image); }
void BasicControl::ThrotlePressed(Image* image) { Press(throtlePressed, image); }
void BasicControl::BrakePressed(Image* image) { Press(brakePressed, image); }
void BasicControl::HandBrakePressed(Image* image) { Press(handBrakePressed, image); }
void BasicControl::Steer_LeftPressed(Image* image) { Press(leftPressed, image); }
void BasicControl::Steer_RightPressed(Image* image) { Press(rightPressed, image); }
void BasicControl::ThrotleReleased(Image* image) { Release(throtlePressed, image); }
void BasicControl::BrakeReleased(Image* image) { Release(brakePressed, image); }
void BasicControl::HandBrakeReleased(Image* image) { Release(handBrakePressed, image); }
void BasicControl::Steer_LeftReleased(Image* image) { Release(leftPressed, image); }
void BasicControl::Steer_RightReleased(Image* image) { Release(rightPressed, image); }

float BasicControl::Step() const
{
    return engine().time().fixedDeltaTime();
}

float BasicControl::LinearToZero(float value, float amount) const
{
    return InputReading::LinearToZero(value, amount * Step());
}

void BasicControl::Update()
{
    KeyboardControls();
    UpdateSteerInput();
    KeyboardControlsGas();
    GamepadControls();
    UpdateMotorControls();
    WriteInputs();
}

void BasicControl::KeyboardControls()
{
    const Input* input = InputReading::Of(engine());
    NetVehicleController* own = NetVehicleController::ownerNetVehicleController.get();
    // Uses GetKeyDown, so holding R asks for one respawn, not one per frame. The owner reference
    // may be empty, in which case the key does nothing.
    if (input && own && input->GetKeyDown(KeyCode::R)) own->DoRespawn();
    rightPressed_key = InputReading::KeyHeld(engine(), KeyCode::D, KeyCode::RightArrow);
    leftPressed_key = InputReading::KeyHeld(engine(), KeyCode::A, KeyCode::LeftArrow);
}

void BasicControl::UpdateSteerInput()
{
    // Right is tested first and wins when both directions are held.
    if (rightPressed_key || rightPressed) directionValue += directionSensibility * Step();
    else if (leftPressed_key || leftPressed) directionValue -= directionSensibility * Step();
    else directionValue = LinearToZero(directionValue, directionGravity);
    const Gamepad* pad = InputReading::CurrentGamepad(engine());
    // A deflected stick replaces the ramped value outright. A centred stick changes nothing, so
    // keys and buttons still work with a gamepad connected, and a released stick's last value
    // decays to 0.
    if (pad && pad->leftStick().x != 0.0f) directionValue = pad->leftStick().x;
    // Clamping the stored value every frame stops a long hold from building up beyond full lock,
    // so steering back responds at once.
    directionValue = Mathf::Clamp(directionValue, -1.0f, 1.0f);
}

void BasicControl::KeyboardControlsGas()
{
    throtlePressed_key = InputReading::KeyHeld(engine(), KeyCode::W, KeyCode::UpArrow);
    brakePressed_key = InputReading::KeyHeld(engine(), KeyCode::S, KeyCode::DownArrow);
    handBrakePressed_key = InputReading::KeyHeld(engine(), KeyCode::Space, KeyCode::Space);
}

void BasicControl::GamepadControls()
{
    const Gamepad* pad = InputReading::CurrentGamepad(engine());
    // Without a gamepad the triggers read 0, which also clears the held flags left by one that was
    // unplugged.
    gasTrigger = pad ? pad->rightTrigger() : 0.0f;
    brakeTrigger = pad ? pad->leftTrigger() : 0.0f;
    // A trigger at 0.05 is ignored as noise, while one at 0.4 counts as held and gives a pedal
    // value of 0.4.
    throtlePressed_gamepad = gasTrigger > kBasicControlTriggerThreshold;
    brakePressed_gamepad = brakeTrigger > kBasicControlTriggerThreshold;
    handBrakePressed_gamepad = pad && pad->button(GamepadButton::South).isPressed;
}

void BasicControl::UpdateMotorControls()
{
    // A held trigger sets the gas directly, even when a key is down too; keys and buttons ramp it
    // up. Once all are released the gas fades out.
    if (throtlePressed || throtlePressed_key || throtlePressed_gamepad)
        gasValue = throtlePressed_gamepad ? gasTrigger : gasValue + pedalSensibility * Step();
    else
        gasValue = LinearToZero(gasValue, pedalSensibility);
    // Unlike the gas, the brake drops to 0 as soon as nothing holds it.
    if (!(brakePressed || brakePressed_key || brakePressed_gamepad)) brakeValue = 0.0f;
    else if (brakePressed_gamepad) brakeValue = brakeTrigger;
    else brakeValue += pedalSensibility * engine().time().deltaTime();
    const bool handBrakeHeld = handBrakePressed || handBrakePressed_key || handBrakePressed_gamepad;
    // The gamepad's handbrake is a plain button, so it ramps like the key and has no analogue
    // value.
    handBrakeValue = handBrakeHeld ? handBrakeValue + pedalSensibility * Step() : 0.0f;
    gasValue = Mathf::Clamp01(gasValue);
    brakeValue = Mathf::Clamp01(brakeValue);
    handBrakeValue = Mathf::Clamp01(handBrakeValue);
}

void BasicControl::WriteInputs()
{
    Tarmic::ZAV_VehicleControllerCustom* controller = vehicleController.get();
    if (!controller) return;
    const float v = controller->speed();
    float throttle = 0.0f;
    float brake = 0.0f;
    // Rolling forward, the pedals keep their plain meaning, and both may act together.
    if (v > MIN_SPEED) {
        throttle = gasValue;
        brake = brakeValue;
    } else if (brakeValue > MIN_INPUT) {
        // At rest or rolling backwards the brake pedal drives in reverse: at speed 0 a brake of
        // 0.6 gives a throttle of -0.6. It is tested before the gas, so reverse wins when both are
        // pressed.
        throttle = -brakeValue;
    } else if (gasValue > MIN_INPUT) {
        (v < -MIN_SPEED ? brake : throttle) = gasValue;
    }
    // Written even when both are 0, so the previous frame's pedals do not stick.
    controller->throttleInput = throttle;
    controller->brakeInput = brake;
    // Tilt or wheel steering applies only while directionValue is exactly 0. LinearToZero stops at
    // 0 instead of crossing it, which lets the analogue value take over after a key is released.
    controller->steerInput = directionValue != 0.0f ? directionValue : directionValueAnalog;
    controller->handbrakeInput = handBrakeValue;
}
