// The gas, brake and handbrake pedals of the driving HUD. Touch (the pedal images), the keyboard (W/Up,
// S/Down, Space) and the current gamepad (right trigger, left trigger, south button) each hold a pedal; every
// frame the pedal values ramp and go to the HUD, which forwards them to the car input. A trigger's own value is
// the pedal value at once, without a ramp.
#pragma once

#include "platform/color.h"
#include "platform/component.h"
#include "platform/object.h"

class UIHUD;
class Image;

class ZAV_PedalsControl : public Component {
public:
    Ref<UIHUD> uihud;
    float pedalSensibility = 10.0f;   // per second: the ramp of a held pedal and the decay of released gas
    bool throtlePressed = false;
    bool brakePressed = false;
    bool handBrakePressed = false;
    bool throtlePressed_key = false;
    bool brakePressed_key = false;
    bool handBrakePressed_key = false;
    bool throtlePressed_gamepad = false;
    bool brakePressed_gamepad = false;
    bool handBrakePressed_gamepad = false;
    float gasValue = 0.0f;
    float brakeValue = 0.0f;
    float handBrakeValue = 0.0f;
    Color32 pressed_color{255, 255, 255, 255};
    Color32 released_color{128, 128, 128, 255};

    // Pointer events of the pedal images; the image, when given, is tinted.
    void ThrotlePressed(Image* image);
    void ThrotleReleased(Image* image);
    void BrakePressed(Image* image);
    void BrakeReleased(Image* image);
    void HandBrakePressed(Image* image);
    void HandBrakeReleased(Image* image);
    // The same presses, taken only while the device reports a touch: a mouse click does nothing.
    void ThrotlePressed_Touch(Image* image);
    void BrakePressed_Touch(Image* image);
    void HandBrakePressed_Touch(Image* image);
    // Listeners of the HUD's input switches: a disabled kind lets go of its touch-held pedal.
    void OnForwarInputHUDChange(bool enabled);
    void OnBrakeInputHUDChange(bool enabled);
    void OnHandBrakeInputHUDChange(bool enabled);

    // value moved towards 0 by amount x frame time, never past 0.
    float LinearToZero(float value, float amount) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ReadKeyboard();
    void ReadGamepad();
    bool DeviceHasTouch() const;
    static void Tint(Image* image, Color32 color);

    float gasTrigger = 0.0f;
    float brakeTrigger = 0.0f;
};
