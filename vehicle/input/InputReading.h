// Small reads of the platform input shared by the driving controls: no input system reads as nothing held.
#pragma once

#include "platform/input.h"

namespace InputReading {
// True on the frame a control goes from released to held; the remembered state follows the control.
inline bool PressEdge(bool& previous, bool held)
{
    const bool pressed = held && !previous;
    previous = held;
    return pressed;
}
inline const Input* Of(const Engine& engine)
{
    return Input::Of(engine);
}
inline bool KeyHeld(const Engine& engine, KeyCode first, KeyCode second)
{
    const Input* input = Of(engine);
    return input && (input->GetKey(first) || input->GetKey(second));
}
inline const Gamepad* CurrentGamepad(const Engine& engine)
{
    const Input* input = Of(engine);
    return input ? input->currentGamepad() : nullptr;
}
// The device reports at least one touch; a mouse click is no touch.
inline bool DeviceHasTouch(const Engine& engine)
{
    const Input* input = Of(engine);
    return input && input->touchCount() > 0;
}
// value moved towards 0 by step, never past it; a negative step counts as 0.
inline float LinearToZero(float value, float step)
{
    if (value == 0.0f) return 0.0f;
    const float amount = step > 0.0f ? step : 0.0f;
    return value > 0.0f ? Mathf::Max(value - amount, 0.0f) : Mathf::Min(value + amount, 0.0f);
}
}   // namespace InputReading
