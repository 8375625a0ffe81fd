/*
 * Converts between tick counts and calendar fields by splitting a count into whole days and a
 * remainder within the day. Two day-number routines, each the inverse of the other, do the
 * calendar arithmetic from 1970, and kUnixEpochDays shifts their results to the year-1 origin of
 * the ticks. Formatting starts from ToCivil; parsing ends in FromCivil, which holds the range
 * checks for both parsed and directly built times. No state is kept between calls.
 */
#include "platform/utc_clock.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>

namespace {
// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil-days algorithm).
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    // January and February count as the last months of the previous year, which puts the leap day
    // at the very end of the shifted year.
    year -= month <= 2;
    // Integer division truncates towards zero, so negative years are moved down first to get a
    // floor: year -1 gives era -1 and yearOfEra 399.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: April (1)
    // gives 31, May (2) gives 61.
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    // Takes out the leap days so that a plain division by 365 works: day 1460, the leap day
    // closing year 3, becomes 1459 and still yields 3.
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // Undoes the March-based year: January and February belong to the next civil year.
    year = static_cast<int>(static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2));
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be 1 to 12, since it indexes the table.
int DaysInMonth(int year, int month)
{
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

constexpr std::int64_t kUnixEpochDays = kUnixEpochTicks / kTicksPerDay;

// The whole text must be a number, so "1x" and an empty text fail. "-5" is read as a number and
// left to FromCivil's range check.
bool ReadNumber(std::string_view text, int& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}
}  // namespace

std::int64_t UtcTicksNow()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
}

// Expects ticks of 0 or more; tick 0 is midnight of 1 January of year 1.
CivilTime ToCivil(std::int64_t ticks)
{
    CivilTime time;
    const std::int64_t days = ticks / kTicksPerDay;
    std::int64_t rest = ticks % kTicksPerDay;
    CivilFromDays(days - kUnixEpochDays, time.year, time.month, time.day);
    time.hour = static_cast<int>(rest / (3600 * kTicksPerSecond));
    rest %= 3600 * kTicksPerSecond;
    time.minute = static_cast<int>(rest / (60 * kTicksPerSecond));
    rest %= 60 * kTicksPerSecond;
    time.second = static_cast<int>(rest / kTicksPerSecond);
    time.subsecondTicks = rest % kTicksPerSecond;
    return time;
}

std::optional<std::int64_t> FromCivil(const CivilTime& time)
{
    // The month is tested before DaysInMonth is called with it. A leap second (second 60) is
    // refused.
    if (time.year < 1 || time.year > 9999 || time.month < 1 || time.month > 12 || time.day < 1 ||
        time.day > DaysInMonth(time.year, time.month) || time.hour < 0 || time.hour > 23 || time.minute < 0 ||
        time.minute > 59 || time.second < 0 || time.second > 59 || time.subsecondTicks < 0 ||
        time.subsecondTicks >= kTicksPerSecond)
        return std::nullopt;
    const std::int64_t days =
        DaysFromCivil(time.year, static_cast<unsigned>(time.month), static_cast<unsigned>(time.day)) + kUnixEpochDays;
    return days * kTicksPerDay + ((time.hour * 60 + time.minute) * 60 + time.second) * kTicksPerSecond +
           time.subsecondTicks;
}

std::string FormatIsoUtc(std::int64_t ticks)
{
    const CivilTime time = ToCivil(ticks);
    char text[32];
    // Milliseconds are cut, not rounded: 1,239,999 ticks print as .123, so a time never shows as
    // later than it is.
    std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", time.year, time.month, time.day,
                  time.hour, time.minute, time.second, static_cast<int>(time.subsecondTicks / 10'000));
    return text;
}

std::optional<std::int64_t> ParseHttpDate(std::string_view text)
{
    // "Tue, 02 Jan 2024 03:04:05 GMT": fixed positions.
    constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    // The length test comes first because the fixed indexes and substr calls below rely on it.
    if (text.size() != 29 || text[3] != ',' || text.substr(25) != " GMT") return std::nullopt;
    CivilTime time;
    // A match across two names, such as "anF" at index 1, is no month; real names start at
    // multiples of 3, so "Mar" at 6 gives month 3.
    const std::size_t month = kMonths.find(text.substr(8, 3));
    if (month == std::string_view::npos || month % 3 != 0) return std::nullopt;
    time.month = static_cast<int>(month / 3) + 1;
    if (!ReadNumber(text.substr(5, 2), time.day) || !ReadNumber(text.substr(12, 4), time.year) ||
        !ReadNumber(text.substr(17, 2), time.hour) || !ReadNumber(text.substr(20, 2), time.minute) ||
        !ReadNumber(text.substr(23, 2), time.second) || text[16] != ' ' || text[19] != ':' || text[22] != ':')
        return std::nullopt;
    return FromCivil(time);
}
