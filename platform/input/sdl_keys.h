// Translations from SDL's codes, kept apart so they can be tested without a device.
#pragma once

#include <optional>

#include "platform/input.h"

namespace input {

KeyCode FromSdlKey(int sdlKey);
std::optional<GamepadButton> FromSdlButton(int sdlButton);
// Stick axes in -1..1 (y up) with the dead zone taken out.
Vector2 StickWithDeadZone(float x, float y);

}  // namespace input
