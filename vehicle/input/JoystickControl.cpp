/*
 * Turns slider changes into steering for the HUD. While a finger is down, OnJoystickMoved shapes
 * the value; after release, Update moves the slider towards 0 and the same listener passes each
 * step on.
 */
#include "vehicle/input/JoystickControl.h"

#include <cmath>

#include "actionphase/hud/UIHUD.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/ui_widgets.h"

namespace {
constexpr float kHeldAlpha = 0.5f;
constexpr float kReturnRate = 20.0f;   // fraction of the way back per second
}

void JoystickControl::Awake()
{
    if (!hud) hud = engine().FindObjectOfType<UIHUD>(true);
}

void JoystickControl::OnEnable()
{
    if (Slider* s = slider.get()) s->onValueChanged.Add(this, &JoystickControl::OnJoystickMoved);
}

void JoystickControl::OnDisable()
{
    if (Slider* s = slider.get()) s->onValueChanged.Remove(this, &JoystickControl::OnJoystickMoved);
}

void JoystickControl::OnPointerDown(PointerEventData& eventData)
{
    (void)eventData;
    down = true;
    if (canvasGroup) canvasGroup->SetAlpha(kHeldAlpha);
}

void JoystickControl::OnPointerUp(PointerEventData& eventData)
{
    (void)eventData;
    down = false;
    moving = false;
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
}

void JoystickControl::OnJoystickMoved(float sliderValue)
{
    if (down) {
        moving = true;
        // The curve sees only the magnitude and the sign is put back after it. If it maps 0.6 to
        // 0.4, a slider at -0.6 steers -0.4.
        const float magnitude = gireAffect.Evaluate(std::fabs(sliderValue));
        SendSteer(sliderValue > 0.0f ? magnitude : -magnitude);
        return;
    }
    if (restoring) {
        SendSteer(sliderValue);
        return;
    }
    moving = false;
}

void JoystickControl::SendSteer(float steer)
{
    value = steer;
    if (hud) hud->Steer_Update(steer);
}

void JoystickControl::Update()
{
    Slider* s = slider.get();
    if (moving || down || !s || s->value() == 0.0f) {
        restoring = false;
        return;
    }
    // Set before SetValue, whose change event must find it true to send the steering.
    restoring = true;
    // At 60 frames a second the fraction is 1/3, so 0.9 becomes 0.6, then 0.4. The clamp stops a
    // frame longer than 0.05 s from overshooting the centre.
    const float fraction = Mathf::Clamp01(kReturnRate * engine().time().deltaTime());
    s->SetValue(s->value() * (1.0f - fraction));
}
