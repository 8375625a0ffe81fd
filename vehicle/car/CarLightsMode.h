// The car's front-light mode, shared by the HUDs, the car input and the driving car object.
#pragma once

#include <cstdint>

enum class CarLightsMode : std::int32_t { lights_auto = 0, lights_on = 1, lights_off = 2 };
