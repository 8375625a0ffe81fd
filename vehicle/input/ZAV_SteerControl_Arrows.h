// Arrow-button steering: the touch arrows ramp their own value at 2 per second; the keyboard or gamepad value
// wins while it is not 0. While the arrows are enabled every steering ramp runs at 2 per second.
#pragma once

#include "platform/color.h"
#include "vehicle/input/ZAV_SteerControl.h"

class UIHUD;
class Image;

class ZAV_SteerControl_Arrows : public ZAV_SteerControl {
public:
    Ref<UIHUD> uihud;
    bool rightPressed = false;
    bool leftPressed = false;
    Color32 pressed_color{255, 255, 255, 255};
    Color32 released_color{128, 128, 128, 255};
    float directionValueArrows = 0.0f;

    void Steer_RightPressed(Image* image);
    void Steer_LeftPressed(Image* image);
    void Steer_RightReleased(Image* image);
    void Steer_LeftReleased(Image* image);
    // Taken only while the device reports a touch: a mouse click does nothing.
    void Steer_RightPressed_Touch(Image* image);
    void Steer_LeftPressed_Touch(Image* image);
    // Listener of the HUD's steering switch: steering enabled again lets go of both arrows.
    void OnSteerInputHUDChange(bool enabled);
    void UpdateSteeringSettings();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool DeviceHasTouch() const;
};
