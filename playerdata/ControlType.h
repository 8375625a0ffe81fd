// The player's control scheme.
#pragma once

#include <cstdint>

enum class ControlType : std::int32_t { Wheel = 0, Accelerometer = 1, Buttons = 2, Default_buttons = 3 };
