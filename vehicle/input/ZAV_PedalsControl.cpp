/*
 * Merges three input sources into one value per pedal and sends the values to the HUD each frame.
 * Touch flags are set by events and last until a release or a HUD switch clears them, while
 * keyboard and gamepad flags are read afresh in every Update. They are kept apart so that letting
 * go of one source does not cancel another. Without a HUD nothing is subscribed, read or sent.
 */
#include "vehicle/input/ZAV_PedalsControl.h"

#include "actionphase/hud/UIHUD.h"
#include "platform/engine.h"
#include "platform/ui_graphics.h"
#include "vehicle/input/InputReading.h"

namespace {
// Triggers count as held above this; a held trigger's own value is the pedal value.
constexpr float kTriggerThreshold = 0.1f;
}

void ZAV_PedalsControl::OnEnable()
{
    UIHUD* hud = uihud.get();
    if (!hud) return;
    hud->OnForwardInputChange.Add(this, &ZAV_PedalsControl::OnForwarInputHUDChange);
    hud->OnBrakeInputChange.Add(this, &ZAV_PedalsControl::OnBrakeInputHUDChange);
    hud->OnHandBrakeInputChange.Add(this, &ZAV_PedalsControl::OnHandBrakeInputHUDChange);
}

// Mirrors OnEnable, so that enabling the component again does not leave a listener registered
// twice.
void ZAV_PedalsControl::OnDisable()
{
    UIHUD* hud = uihud.get();
    if (!hud) return;
    hud->OnForwardInputChange.Remove(this, &ZAV_PedalsControl::OnForwarInputHUDChange);
    hud->OnBrakeInputChange.Remove(this, &ZAV_PedalsControl::OnBrakeInputHUDChange);
    hud->OnHandBrakeInputChange.Remove(this, &ZAV_PedalsControl::OnHandBrakeInputHUDChange);
}

void ZAV_PedalsControl::Tint(Image* image, Color32 color)
{
    if (image) image->SetColor(color);
}

void ZAV_PedalsControl::ThrotlePressed(Image* image)
{
    throtlePressed = true;
    Tint(image, pressed_color);
}

void ZAV_PedalsControl::ThrotleReleased(Image* image)
{
    throtlePressed = false;
    Tint(image, released_color);
}

void ZAV_PedalsControl::BrakePressed(Image* image)
{
    brakePressed = true;
    Tint(image, pressed_color);
}

void ZAV_PedalsControl::BrakeReleased(Image* image)
{
    brakePressed = false;
    Tint(image, released_color);
}

void ZAV_PedalsControl::HandBrakePressed(Image* image)
{
    handBrakePressed = true;
    Tint(image, pressed_color);
}

void ZAV_PedalsControl::HandBrakeReleased(Image* image)
{
    handBrakePressed = false;
    Tint(image, released_color);
}

bool ZAV_PedalsControl::DeviceHasTouch() const
{
    return InputReading::DeviceHasTouch(engine());
}

// Only the press depends on a touch; the plain release clears the flag in either case.
void ZAV_PedalsControl::ThrotlePressed_Touch(Image* image)
{
    if (DeviceHasTouch()) ThrotlePressed(image);
}

void ZAV_PedalsControl::BrakePressed_Touch(Image* image)
{
    if (DeviceHasTouch()) BrakePressed(image);
}

void ZAV_PedalsControl::HandBrakePressed_Touch(Image* image)
{
    if (DeviceHasTouch()) HandBrakePressed(image);
}

// Clearing the touch flag is enough to avoid a stuck pedal if the release event never comes.
// Switching the input on changes nothing, so the pedal needs a new press.
void ZAV_PedalsControl::OnForwarInputHUDChange(bool enabled)
{
    if (!enabled) throtlePressed = false;
}

void ZAV_PedalsControl::OnBrakeInputHUDChange(bool enabled)
{
    if (!enabled) brakePressed = false;
}

void ZAV_PedalsControl::OnHandBrakeInputHUDChange(bool enabled)
{
    if (!enabled) handBrakePressed = false;
}

float ZAV_PedalsControl::LinearToZero(float value, float amount) const
{
    return InputReading::LinearToZero(value, amount * engine().time().deltaTime());
}

void ZAV_PedalsControl::ReadKeyboard()
{
    throtlePressed_key = InputReading::KeyHeld(engine(), KeyCode::W, KeyCode::UpArrow);
    brakePressed_key = InputReading::KeyHeld(engine(), KeyCode::S, KeyCode::DownArrow);
    // KeyHeld takes two keys, and the handbrake has just one, so Space is passed twice.
    handBrakePressed_key = InputReading::KeyHeld(engine(), KeyCode::Space, KeyCode::Space);
}

// Without a gamepad every reading falls to zero or false, so a pad unplugged with a trigger held
// does not leave the pedal down.
void ZAV_PedalsControl::ReadGamepad()
{
    const Gamepad* pad = InputReading::CurrentGamepad(engine());
    gasTrigger = pad ? pad->rightTrigger() : 0.0f;
    brakeTrigger = pad ? pad->leftTrigger() : 0.0f;
    throtlePressed_gamepad = gasTrigger > kTriggerThreshold;
    brakePressed_gamepad = brakeTrigger > kTriggerThreshold;
    handBrakePressed_gamepad = pad && pad->button(GamepadButton::South).isPressed;
}

void ZAV_PedalsControl::Update()
{
    UIHUD* hud = uihud.get();
    if (!hud) return;
    ReadKeyboard();
    ReadGamepad();
    // At 10 per second and a frame of 0.02 s the step is 0.2, so a held pedal is full after five
    // frames.
    const float ramp = pedalSensibility * engine().time().deltaTime();

    if (throtlePressed || throtlePressed_key || throtlePressed_gamepad) {
        // A held trigger replaces the ramped value even when a key or touch is held too: at 0.6
        // the gas is 0.6 at once. If the trigger is let go while a key stays down, the ramp
        // continues from there.
        gasValue = throtlePressed_gamepad ? gasTrigger : Mathf::Clamp01(gasValue + ramp);
    } else {
        // Gas fades out, from 1 to 0 in about 0.1 s at the default rate, while the brake and
        // handbrake below drop to 0 in a single frame.
        gasValue = LinearToZero(gasValue, pedalSensibility);
    }
    if (brakePressed || brakePressed_key || brakePressed_gamepad) {
        brakeValue = brakePressed_gamepad ? brakeTrigger : Mathf::Clamp01(brakeValue + ramp);
    } else {
        brakeValue = 0.0f;
    }
    // The south button is on or off, so the gamepad handbrake ramps like a key.
    const bool handBrakeHeld = handBrakePressed || handBrakePressed_key || handBrakePressed_gamepad;
    handBrakeValue = handBrakeHeld ? Mathf::Clamp01(handBrakeValue + ramp) : 0.0f;

    // Every frame, zeros too: the car input must hear a release.
    hud->Gas_Update(gasValue);
    hud->Brake_Update(brakeValue);
    hud->HandBrake_Update(handBrakeValue);
}
