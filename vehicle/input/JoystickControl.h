// A steering joystick: a slider centred at 0 whose value, shaped by the response curve gireAffect, steers
// while it is held; released, it glides back to the centre.
#pragma once

#include "platform/component.h"
#include "platform/curves.h"
#include "platform/object.h"
#include "platform/ui_events.h"

class UIHUD;
class Slider;
class CanvasGroup;

class JoystickControl : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Ref<UIHUD> hud;                 // found when created
    Ref<Slider> slider;
    Ref<CanvasGroup> canvasGroup;
    AnimationCurve gireAffect;      // |slider value| -> steering magnitude
    float value = 0.0f;
    bool moving = false;
    bool down = false;
    bool restoring = false;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    // Listener of the slider's value change.
    void OnJoystickMoved(float sliderValue);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SendSteer(float steer);
};
