// The gameplay camera views of a driven car, shared by the HUDs, the car input and the driving car object.
#pragma once

#include <cstdint>

enum class GameplayCameraView : std::int32_t { exterior = 0, NewInteriorCamera = 4, Exterior_Effects = 5 };
