// Calendar arithmetic: day numbers, validation and saturating tick sums.
#include "platform/datetime/calendar.h"

#include <cmath>
#include <limits>

namespace {

// Entry m is the number of days up to the end of month m, so table[month - 1] is the days before a
// month. The thirteenth entry gives December its length in DaysInMonth and stops the month search
// in CivilFromDays.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr std::int64_t kDaysPer400Years = 146097;
constexpr std::int64_t kDaysPer100Years = 36524;
constexpr std::int64_t kDaysPer4Years = 1461;

}   // namespace

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month)
{
    if (month < 1 || month > 12) return 0;
    const int* table = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return table[month] - table[month - 1];
}

std::int64_t DaysFromCivil(int year, int month, int day)
{
    // Only completed years count towards the leap days. For 2000-03-01, y is 1999: 729635 plain
    // days and 499 - 19 + 4 = 484 leap days, then 60 days before March, give day 730179.
    const std::int64_t y = year - 1;
    const int* table = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return y * 365 + y / 4 - y / 100 + y / 400 + table[month - 1] + day - 1;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day, int& dayOfYear)
{
    // Peel off whole 400-, 100-, 4- and 1-year cycles; the last year of a 100- or 4-year cycle is one day
    // longer, so a remainder of 4 cycles means the final (leap) day of the previous one.
    const std::int64_t cycles400 = days / kDaysPer400Years;
    days -= cycles400 * kDaysPer400Years;
    std::int64_t cycles100 = days / kDaysPer100Years;
    // Day 146096, the last of the first 400 years, divides into 4 centuries and is held at 3; the
    // later split gives 24 four-year cycles and 4 years, held at 3 again. That leaves day index
    // 365, 31 December of year 400, not a day in year 401.
    if (cycles100 == 4) cycles100 = 3;
    days -= cycles100 * kDaysPer100Years;
    const std::int64_t cycles4 = days / kDaysPer4Years;
    days -= cycles4 * kDaysPer4Years;
    std::int64_t years = days / 365;
    if (years == 4) years = 3;
    days -= years * 365;
    year = static_cast<int>(cycles400 * 400 + cycles100 * 100 + cycles4 * 4 + years + 1);
    dayOfYear = static_cast<int>(days) + 1;
    const int* table = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    month = 1;
    while (days >= table[month]) ++month;
    day = static_cast<int>(days - table[month - 1]) + 1;
}

bool TicksFromParts(int year, int month, int day, int hour, int minute, int second, int millisecond,
                    std::int64_t& ticks)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    if (day < 1 || day > DateTime::DaysInMonth(year, month)) return false;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
    if (millisecond < 0 || millisecond > 999) return false;
    // Written only once every part has passed, so a refusal leaves the caller's ticks as they
    // were.
    ticks = DaysFromCivil(year, month, day) * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
            second * kTicksPerSecond + millisecond * kTicksPerMillisecond;
    return true;
}

std::int64_t TicksFromDouble(double value, double ticksPerUnit)
{
    // Both range tests below are false for NaN, which would then reach a cast with no defined
    // result.
    if (std::isnan(value)) return 0;
    const double ticks = std::round(value * ticksPerUnit);
    // 2^63 is exactly representable; anything at or past it does not fit.
    if (ticks >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    if (ticks <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(ticks);
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Two numbers overflow only when they have the same sign, so the sign of b tells which end was
    // passed.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::int64_t ClampDateTicks(std::int64_t ticks)
{
    if (ticks < 0) return 0;
    return ticks > kMaxDateTicks ? kMaxDateTicks : ticks;
}
