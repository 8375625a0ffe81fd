// DateTime: construction, calendar parts, arithmetic and the packed binary form.
#include "platform/datetime/calendar.h"

namespace {

// The largest date tick, about 3.16e18, is below 2^62 (about 4.61e18), so the two top bits are
// free for the kind.
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr std::uint64_t kUtcFlag = 0x4000'0000'0000'0000ull;
constexpr std::uint64_t kLocalFlag = 0x8000'0000'0000'0000ull;
// A local date's UTC ticks can fall before 0001-01-01; they are stored wrapped below this ceiling.
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000ll;

std::int64_t TicksOrMinimum(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    std::int64_t ticks = 0;
    return TicksFromParts(year, month, day, hour, minute, second, millisecond, ticks) ? ticks : 0;
}

}   // namespace

// Each constructor ends with ticks in 0 .. kMaxDateTicks, which lets the calendar and clock
// getters divide without meeting a negative value.
DateTime::DateTime(std::int64_t newTicks, DateTimeKind newKind) : ticks(ClampDateTicks(newTicks)), kind(newKind) {}

DateTime::DateTime(int year, int month, int day, DateTimeKind newKind)
    : ticks(TicksOrMinimum(year, month, day, 0, 0, 0, 0)), kind(newKind)
{
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind newKind)
    : ticks(TicksOrMinimum(year, month, day, hour, minute, second, 0)), kind(newKind)
{
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind newKind)
    : ticks(TicksOrMinimum(year, month, day, hour, minute, second, millisecond)), kind(newKind)
{
}

DateTime DateTime::MaxValue() { return DateTime(kMaxDateTicks); }

int DateTime::Year() const
{
    int year, month, day, dayOfYear;
    CivilFromDays(ticks / kTicksPerDay, year, month, day, dayOfYear);
    return year;
}

int DateTime::Month() const
{
    int year, month, day, dayOfYear;
    CivilFromDays(ticks / kTicksPerDay, year, month, day, dayOfYear);
    return month;
}

int DateTime::Day() const
{
    int year, month, day, dayOfYear;
    CivilFromDays(ticks / kTicksPerDay, year, month, day, dayOfYear);
    return day;
}

int DateTime::DayOfYear() const
{
    int year, month, day, dayOfYear;
    CivilFromDays(ticks / kTicksPerDay, year, month, day, dayOfYear);
    return dayOfYear;
}

::DayOfWeek DateTime::DayOfWeek() const
{
    // Adding 1 puts Monday at 1 in the enum: 2000-01-01 is day 730119, and 730120 % 7 is 6,
    // Saturday.
    return static_cast<::DayOfWeek>((ticks / kTicksPerDay + 1) % 7);   // 0001-01-01 was a Monday
}

DateTime DateTime::AddTicks(std::int64_t value) const
{
    // The sum is held to 64 bits before the date limit, since a huge span could wrap round and
    // land inside the range. The kind stays, so a local date moves along the wall clock with no
    // regard for clock changes.
    return DateTime(ClampDateTicks(SaturatingAdd(ticks, value)), kind);
}

DateTime DateTime::Subtract(TimeSpan span) const
{
    // The smallest 64-bit value has no positive counterpart. Using MaxValue is one tick short, but
    // the sum is past 9999 either way.
    if (span.Ticks() == TimeSpan::MinValue().Ticks()) return AddTicks(TimeSpan::MaxValue().Ticks());
    return AddTicks(-span.Ticks());
}

DateTime DateTime::AddMilliseconds(double value) const
{
    return AddTicks(TicksFromDouble(value, static_cast<double>(kTicksPerMillisecond)));
}

DateTime DateTime::AddSeconds(double value) const
{
    return AddTicks(TicksFromDouble(value, static_cast<double>(kTicksPerSecond)));
}

DateTime DateTime::AddMinutes(double value) const
{
    return AddTicks(TicksFromDouble(value, static_cast<double>(kTicksPerMinute)));
}

DateTime DateTime::AddHours(double value) const
{
    return AddTicks(TicksFromDouble(value, static_cast<double>(kTicksPerHour)));
}

DateTime DateTime::AddDays(double value) const
{
    return AddTicks(TicksFromDouble(value, static_cast<double>(kTicksPerDay)));
}

DateTime DateTime::AddMonths(int months) const
{
    int year, month, day, dayOfYear;
    CivilFromDays(ticks / kTicksPerDay, year, month, day, dayOfYear);
    // Months are counted from January of year 0 in 64 bits, so a large argument cannot overflow.
    // 2024-01-31 plus one month gives 24289, which is year 2024 and remainder 1, February; the day
    // then drops to 29.
    const std::int64_t monthIndex = static_cast<std::int64_t>(year) * 12 + (month - 1) + months;
    // Index 12 is January of year 1. Leaving here keeps negative values out of the division and
    // remainder below.
    if (monthIndex < 12) return DateTime(0, kind);
    if (monthIndex >= 10000 * 12) return DateTime(kMaxDateTicks, kind);
    const int newYear = static_cast<int>(monthIndex / 12);
    const int newMonth = static_cast<int>(monthIndex % 12) + 1;
    const int newDay = day < DaysInMonth(newYear, newMonth) ? day : DaysInMonth(newYear, newMonth);
    return DateTime(DaysFromCivil(newYear, newMonth, newDay) * kTicksPerDay + ticks % kTicksPerDay, kind);
}

DateTime DateTime::AddYears(int years) const
{
    // Multiplying in int could overflow; the two limits bring the product back into int range
    // before the cast. 29 February goes to 28 February in a common year through AddMonths.
    const auto months = static_cast<std::int64_t>(years) * 12;
    if (months > 10000 * 12) return DateTime(kMaxDateTicks, kind);
    if (months < -10000 * 12) return DateTime(0, kind);
    return AddMonths(static_cast<int>(months));
}

std::int64_t DateTime::ToBinary() const
{
    if (kind == DateTimeKind::Utc) return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kUtcFlag);
    if (kind == DateTimeKind::Unspecified) return ticks;
    std::int64_t utcTicks = ticks - LocalOffsetTicksForLocal(ticks);
    // At +01:00, local 0001-01-01 00:00 is -36000000000 UTC ticks. Adding 2^62 clears the kind
    // bits and gives a value far above kMaxDateTicks, so Unpack can recognise it.
    if (utcTicks < 0) utcTicks += kTicksCeiling;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(utcTicks) | kLocalFlag);
}

namespace {

// The ticks and kind packed in data, limited to the dates' range; false when they had to be limited.
bool Unpack(std::int64_t data, std::int64_t& ticks, DateTimeKind& kind)
{
    const auto bits = static_cast<std::uint64_t>(data);
    ticks = static_cast<std::int64_t>(bits & kTicksMask);
    kind = (bits & kUtcFlag) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified;
    if ((bits & kLocalFlag) != 0) {   // 10, or 11 as some writers mark a repeated local hour
        kind = DateTimeKind::Local;
        if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;   // wrapped before 0001-01-01
        // The offset is looked up at a tick limited to the date range but added to the unlimited
        // one, so -36000000000 plus one hour comes back to exactly 0.
        ticks += LocalOffsetTicksAtUtc(ClampDateTicks(ticks));
    }
    const std::int64_t clamped = ClampDateTicks(ticks);
    const bool inRange = clamped == ticks;
    ticks = clamped;
    return inRange;
}

}   // namespace

bool DateTime::TryFromBinary(std::int64_t data, DateTime& result)
{
    std::int64_t unpackedTicks = 0;
    DateTimeKind unpackedKind = DateTimeKind::Unspecified;
    // Unpack has already changed its outputs when it returns false, so they are locals and result
    // stays untouched.
    if (!Unpack(data, unpackedTicks, unpackedKind)) return false;
    result = DateTime(unpackedTicks, unpackedKind);
    return true;
}

DateTime DateTime::FromBinary(std::int64_t data)
{
    std::int64_t unpackedTicks = 0;
    DateTimeKind unpackedKind = DateTimeKind::Unspecified;
    Unpack(data, unpackedTicks, unpackedKind);
    return DateTime(unpackedTicks, unpackedKind);
}
