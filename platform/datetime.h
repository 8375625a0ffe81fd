// platform/datetime.h: wall-clock dates and time spans. Both count ticks of 100 ns; a date counts them from
// 0001-01-01 00:00 in the proleptic Gregorian calendar and carries a kind (unspecified, UTC or local).
// Local time follows the device's time zone through the C library's rules (TZ and the zoneinfo files).
//
// Text: ISO-8601 round-trip text is what new stores write; the invariant forms and the exact-format parser
// cover fixed formats such as the HTTP date header. The current culture's date text is not here: the culture
// layer calls TryParseWithFormat / Format with its own patterns and names.
//
// Nothing here throws. Arithmetic that would leave 0001-01-01 .. 9999-12-31 stops at the end of the range;
// parsers return false and leave the output untouched.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ticks.h"

enum class DateTimeKind : int { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek : int {
    Sunday = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6,
};


// A signed length of time in ticks.
class TimeSpan {
public:
    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : tickCount(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : tickCount(hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond)
    {
    }
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : tickCount(days * kTicksPerDay + hours * kTicksPerHour + minutes * kTicksPerMinute +
                    seconds * kTicksPerSecond + milliseconds * kTicksPerMillisecond)
    {
    }

    // Rounded to the nearest tick; NaN gives zero and values past the range stop at MinValue / MaxValue.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

    constexpr std::int64_t Ticks() const { return tickCount; }
    // The parts carry the span's sign: -1.5 h has Hours() -1 and Minutes() -30.
    constexpr int Days() const { return static_cast<int>(tickCount / kTicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(tickCount / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(tickCount / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(tickCount / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(tickCount / kTicksPerMillisecond % 1000); }
    constexpr double TotalDays() const { return static_cast<double>(tickCount) / kTicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(tickCount) / kTicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(tickCount) / kTicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(tickCount) / kTicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(tickCount) / kTicksPerMillisecond; }

    TimeSpan Duration() const;   // absolute value (MinValue gives MaxValue)
    TimeSpan Negate() const;     // MinValue gives MaxValue
    TimeSpan Add(TimeSpan other) const;        // stops at the ends of the range
    TimeSpan Subtract(TimeSpan other) const;

    // "[-][d.]hh:mm:ss[.fffffff]": days only when there are some, the fraction only when it is not zero.
    std::string ToString() const;
    // Custom format: d..dddddddd days (padded to the count), h/hh hours of the day (0..23, so 25 h is "01"),
    // m/mm, s/ss, f..fffffff fraction digits (truncated), F..FFFFFFF the same without trailing zeros;
    // 'quoted' or "quoted" text and \x for one character are literal; so is any other character. The parts
    // are unsigned: add "\-" yourself. The one-letter standard formats: "c" (as ToString), "g" ("[-][d:]h:mm:ss
    // [.FFFFFFF]") and "G" ("[-]d:hh:mm:ss.fffffff").
    std::string Format(std::string_view format) const;
    // Reads ToString's form, with seconds and fraction optional: "[-][d.]hh:mm[:ss[.f...]]", or whole days "[-]d".
    static bool TryParse(std::string_view text, TimeSpan& result);

    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t tickCount = 0;
};

TimeSpan operator+(TimeSpan a, TimeSpan b);
TimeSpan operator-(TimeSpan a, TimeSpan b);
TimeSpan operator-(TimeSpan a);
TimeSpan operator*(TimeSpan span, double factor);   // rounded to the nearest tick
TimeSpan operator/(TimeSpan span, double divisor);

// Day, month and designator names, and the separators that ':' and '/' stand for in a date pattern.
struct DateTimeNames {
    std::array<std::string, 7> dayNames;              // Sunday first
    std::array<std::string, 7> abbreviatedDayNames;
    std::array<std::string, 12> monthNames;           // January first
    std::array<std::string, 12> abbreviatedMonthNames;
    std::string amDesignator;
    std::string pmDesignator;
    std::string dateSeparator;
    std::string timeSeparator;

    // English names, AM/PM, "/" and ":".
    static const DateTimeNames& Invariant();
};

class DateTime {
public:
    constexpr DateTime() = default;   // MinValue, unspecified
    explicit DateTime(std::int64_t newTicks, DateTimeKind newKind = DateTimeKind::Unspecified);
    // Parts out of range (month 13, 30 February, hour 24, ...) give MinValue with the kind.
    DateTime(int year, int month, int day, DateTimeKind newKind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind newKind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind newKind = DateTimeKind::Unspecified);

    static DateTime Now();      // local, in the device's time zone
    static DateTime UtcNow();
    static DateTime Today();    // Now's date, local
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue();
    static DateTime SpecifyKind(DateTime value, DateTimeKind newKind) { return DateTime(value.ticks, newKind); }
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);   // 0 for a month outside 1..12
    // The device's current offset from UTC (local minus UTC).
    static TimeSpan UtcOffset();

    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    ::DayOfWeek DayOfWeek() const;
    int Hour() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks / kTicksPerMillisecond % 1000); }
    std::int64_t Ticks() const { return ticks; }
    DateTimeKind Kind() const { return kind; }
    DateTime Date() const { return DateTime(ticks - ticks % kTicksPerDay, kind); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % kTicksPerDay); }

    // Fractions are rounded to the nearest tick.
    DateTime AddTicks(std::int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // Calendar months and years: the day is kept, or moved back to the month's last day.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime Subtract(TimeSpan span) const;
    TimeSpan Subtract(const DateTime& other) const { return TimeSpan(ticks - other.ticks); }

    // Unspecified counts as UTC here; a local date is returned as it is.
    DateTime ToLocalTime() const;
    // Unspecified counts as local here; a UTC date is returned as it is. A local time that a clock change
    // skipped or repeated is read with the zone's standard offset.
    DateTime ToUniversalTime() const;

    // Ticks in the low 62 bits, the kind in the top two (00 unspecified, 01 UTC, 10 local). A local date is
    // stored as its UTC ticks and read back into the reading device's zone.
    std::int64_t ToBinary() const;
    static DateTime FromBinary(std::int64_t data);   // ticks out of range stop at the range's ends
    static bool TryFromBinary(std::int64_t data, DateTime& result);   // false for ticks out of range

    // "2026-12-26T08:49:00.0000000Z" for UTC, "...+01:00" with the offset for local, no suffix for unspecified.
    std::string ToIsoString() const;
    // ISO-8601 date with an optional time ("T" or a space, hh:mm[:ss[.fraction]]) and zone ("Z" gives UTC; an
    // offset gives local time, converted; none gives unspecified). Surrounding spaces are ignored.
    static bool TryParseIso(std::string_view text, DateTime& result);
    // "MM/dd/yyyy HH:mm:ss", unspecified.
    std::string ToInvariantString() const;
    // The invariant month/day/year text, with one- or two-digit parts, an optional time (24-hour, or 12-hour
    // with AM/PM) and optional seconds.
    static bool TryParseInvariant(std::string_view text, DateTime& result);
    // Exact format with invariant names; the result is UTC (as the HTTP date header means), or local when the
    // text carries an offset. "ddd, dd MMM yyyy HH:mm:ss 'GMT'" reads the HTTP date.
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& result);

    // The pattern engine shared with the culture layer. Tokens: d dd (day), ddd dddd (day name), M MM (month),
    // MMM MMMM (month name), y yy (two-digit year, 1950..2049) yyyy (four digits), h hh (12-hour) H HH, m mm,
    // s ss, f... (exactly that many fraction digits) F... (up to that many), t tt (designator), K / zzz (zone:
    // "Z" or +hh:mm), ':' and '/' (the names' separators), 'quoted' and "quoted" literals, \x. One-letter
    // tokens read one or two digits, two-letter ones exactly two. Everything must match and every character
    // be used. Missing date parts default to 0001-01-01; a day name must agree with the date.
    static bool TryParseWithFormat(std::string_view text, std::string_view format, DateTime& result,
                                   const DateTimeNames& names = DateTimeNames::Invariant(),
                                   DateTimeKind resultKind = DateTimeKind::Unspecified);
    // The same tokens written out (F... drops trailing zeros, and the '.' before them when nothing is left;
    // z and zz give +h and +hh).
    std::string Format(std::string_view format, const DateTimeNames& names = DateTimeNames::Invariant()) const;

    // Comparisons look at the ticks only, not the kind.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks == b.ticks; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.ticks <=> b.ticks; }

private:
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

inline DateTime operator+(const DateTime& date, TimeSpan span) { return date.Add(span); }
inline DateTime operator-(const DateTime& date, TimeSpan span) { return date.Subtract(span); }
inline TimeSpan operator-(const DateTime& a, const DateTime& b) { return a.Subtract(b); }
