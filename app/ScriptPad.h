// The names of the scripted gamepad's controls in a --script, as the README's action table lists them:
// buttons south, east, west, north, start, back, lb, rb, dpad-up, dpad-down, dpad-left, dpad-right; sticks
// lstick, rstick (x and y, -1..1, y up); triggers lt, rt (0..1).
#pragma once

#include <optional>
#include <string_view>

#include "platform/input.h"

namespace ScriptPad {
struct Axes {
    GamepadAxis x = GamepadAxis::LeftStickX;
    std::optional<GamepadAxis> y;   // none for a trigger
    bool isTrigger() const { return !y; }
};
std::optional<GamepadButton> Button(std::string_view name);
std::optional<Axes> StickOrTrigger(std::string_view name);
}   // namespace ScriptPad
