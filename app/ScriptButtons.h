// The tap of a --script run: the active, interactable button (or else toggle, such as a tab) of an object name,
// pressed as a player's click would press it. A button behind a disabled ray caster (the interface blocks input during its transitions)
// cannot be pressed, by a player or by a script.
#pragma once

#include <string_view>

class Engine;

// False when no such button can be pressed now.
bool PressButtonNamed(Engine& engine, std::string_view objectName);
