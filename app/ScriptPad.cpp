/*
 * Looks up control names for a script's pad lines. Names must match exactly, case included, and an
 * unknown one gives none, which the caller has to handle.
 */
#include "ScriptPad.h"

#include <array>
#include <utility>

namespace ScriptPad {

std::optional<GamepadButton> Button(std::string_view name)
{
    // The size is written out: keep it equal to the number of entries, since a larger one would
    // add pairs with an empty name, which an empty lookup would then find.
    static constexpr std::array<std::pair<std::string_view, GamepadButton>, 12> kButtons{{
        {"south", GamepadButton::South}, {"east", GamepadButton::East}, {"west", GamepadButton::West},
        {"north", GamepadButton::North}, {"start", GamepadButton::Start}, {"back", GamepadButton::Select},
        {"lb", GamepadButton::LeftShoulder}, {"rb", GamepadButton::RightShoulder},
        {"dpad-up", GamepadButton::DpadUp}, {"dpad-down", GamepadButton::DpadDown},
        {"dpad-left", GamepadButton::DpadLeft}, {"dpad-right", GamepadButton::DpadRight},
    }};
    for (const auto& [text, button] : kButtons) {
        if (text == name) return button;
    }
    return std::nullopt;
}

std::optional<Axes> StickOrTrigger(std::string_view name)
{
    if (name == "lstick") return Axes{GamepadAxis::LeftStickX, GamepadAxis::LeftStickY};
    if (name == "rstick") return Axes{GamepadAxis::RightStickX, GamepadAxis::RightStickY};
    // A trigger carries its value in x; the missing y is what isTrigger goes by.
    if (name == "lt") return Axes{GamepadAxis::LeftTrigger, std::nullopt};
    if (name == "rt") return Axes{GamepadAxis::RightTrigger, std::nullopt};
    return std::nullopt;
}

}   // namespace ScriptPad
