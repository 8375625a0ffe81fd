// The player's unit choice.
#pragma once

#include <cstdint>

enum class UnitSystem : std::int32_t { Metric = 0, Imperial = 1 };
