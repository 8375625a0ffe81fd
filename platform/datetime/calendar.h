// platform/datetime/calendar.h: the calendar and tick arithmetic shared by the date and time-span files.
#pragma once

#include <cstdint>

#include "platform/datetime.h"

inline constexpr std::int64_t kMaxDateTicks = 3'155'378'975'999'999'999;   // 9999-12-31 23:59:59.9999999

// Days from 0001-01-01 to the given date; the parts must be valid.
std::int64_t DaysFromCivil(int year, int month, int day);
// Year, month, day and day of the year (1-based) of a day number from 0001-01-01.
void CivilFromDays(std::int64_t days, int& year, int& month, int& day, int& dayOfYear);
// False when any part is out of range; otherwise the ticks of that date and time.
bool TicksFromParts(int year, int month, int day, int hour, int minute, int second, int millisecond,
                    std::int64_t& ticks);

// value * ticksPerUnit rounded to the nearest tick, half away from zero; NaN gives 0 and values beyond the
// 64-bit range stop at its ends.
std::int64_t TicksFromDouble(double value, double ticksPerUnit);
// a + b, stopping at the 64-bit range's ends instead of overflowing.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);
// Ticks limited to the dates' range, 0 .. kMaxDateTicks.
std::int64_t ClampDateTicks(std::int64_t ticks);

// Local minus UTC at a UTC instant, from the C library's zone rules (0 when it cannot tell).
std::int64_t LocalOffsetTicksAtUtc(std::int64_t utcTicks);
// The offset that applies to a local wall-clock time. A time that a clock change repeats or skips gets the
// smaller of the two offsets around it (the zone's standard time).
std::int64_t LocalOffsetTicksForLocal(std::int64_t localTicks);
