// The online car's control. In a match the local car has no single-player car input; this turns the keys
// (W/Up, S/Down, Space, A/D or the arrows; R respawns the local networked car), the current gamepad (triggers, south button, left stick), the
// on-screen buttons and the analogue steering of the tilt and wheel controls into throttle, brake, steer and
// handbrake, and writes them into the car's vehicle controller every frame. The driving scene creates it under
// the local car and hands it that car's controller.
#pragma once

#include "platform/color.h"
#include "platform/component.h"
#include "platform/object.h"

class Image;
namespace Tarmic {
class ZAV_VehicleControllerCustom;
}

class BasicControl : public Component {
public:
    static constexpr float MIN_SPEED = 0.1f;   // m/s
    static constexpr float MIN_INPUT = 0.1f;

    Ref<Tarmic::ZAV_VehicleControllerCustom> vehicleController;
    float directionSensibility = 2.0f;   // per second of physics steps, while a steer key or button is held
    float directionGravity = 3.5f;       // per second of physics steps, back towards 0 when none is held
    float pedalSensibility = 10.0f;      // rise of held pedals; fall of released gas
    float directionValue = 0.0f;         // -1 .. 1, keys, buttons and stick
    float directionValueAnalog = 0.0f;   // -1 .. 1, tilt or steering wheel
    float gasValue = 0.0f;
    float brakeValue = 0.0f;
    float handBrakeValue = 0.0f;
    bool rightPressed_key = false, leftPressed_key = false, throtlePressed_key = false, brakePressed_key = false,
         handBrakePressed_key = false;
    bool throtlePressed_gamepad = false, brakePressed_gamepad = false, handBrakePressed_gamepad = false;
    bool rightPressed = false, leftPressed = false, throtlePressed = false, brakePressed = false,
         handBrakePressed = false;
    Color32 pressed_color{255, 255, 255, 255};
    Color32 released_color{128, 128, 128, 255};

    // The tilt and steering-wheel controls' steering, -1 left .. 1 right, every frame.
    void Steer_Update(float steerAngleScaled);

    // On-screen buttons; the image may be absent. The _Touch forms act only while a finger is on the screen.
    void ThrotlePressed_Touch(Image* image);
    void BrakePressed_Touch(Image* image);
    void HandBrakePressed_Touch(Image* image);
    void Steer_LeftPressed_Touch(Image* image);
    void Steer_RightPressed_Touch(Image* image);
    void ThrotlePressed(Image* image);
    void BrakePressed(Image* image);
    void HandBrakePressed(Image* image);
    void Steer_LeftPressed(Image* image);
    void Steer_RightPressed(Image* image);
    void ThrotleReleased(Image* image);
    void BrakeReleased(Image* image);
    void HandBrakeReleased(Image* image);
    void Steer_LeftReleased(Image* image);
    void Steer_RightReleased(Image* image);

    // value moved towards 0 by amount per second of physics steps, never past 0.
    float LinearToZero(float value, float amount) const;

protected:
    void Update() override;

private:
    void Press(bool& flag, Image* image);
    void PressByTouch(bool& flag, Image* image);
    void Release(bool& flag, Image* image);
    void KeyboardControls();
    void UpdateSteerInput();
    void KeyboardControlsGas();
    void GamepadControls();
    void UpdateMotorControls();
    void WriteInputs();
    float Step() const;

    float gasTrigger = 0.0f;
    float brakeTrigger = 0.0f;
};
