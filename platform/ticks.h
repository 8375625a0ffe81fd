// platform/ticks.h: the game's unit of time values, ticks of 100 ns counted from 0001-01-01 00:00 (proleptic
// Gregorian), shared by the UTC clock and the date and time-span types.
#pragma once

#include <cstdint>

inline constexpr std::int64_t kTicksPerMillisecond = 10'000;
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerMinute = 600'000'000;
inline constexpr std::int64_t kTicksPerHour = 36'000'000'000;
inline constexpr std::int64_t kTicksPerDay = 864'000'000'000;
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;   // 1970-01-01
