// The device's clock and time zone: now, and offsets between local and UTC wall-clock times.
#include <chrono>
#include <ctime>

#include "platform/datetime/calendar.h"

namespace {

std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}   // namespace

std::int64_t LocalOffsetTicksAtUtc(std::int64_t utcTicks)
{
    const auto seconds = static_cast<std::time_t>(FloorDivide(utcTicks - kUnixEpochTicks, kTicksPerSecond));
    tzset();   // localtime_r need not look at TZ again by itself; the zone may have changed since the last call
    std::tm parts{};
    if (localtime_r(&seconds, &parts) == nullptr) return 0;
    return static_cast<std::int64_t>(parts.tm_gmtoff) * kTicksPerSecond;
}

std::int64_t LocalOffsetTicksForLocal(std::int64_t localTicks)
{
    // Offsets a day either side bracket any single clock change near this time; each is right for this wall
    // time if the UTC instant it implies really has that offset.
    const std::int64_t before = LocalOffsetTicksAtUtc(localTicks - kTicksPerDay);
    const std::int64_t after = LocalOffsetTicksAtUtc(localTicks + kTicksPerDay);
    const bool beforeFits = LocalOffsetTicksAtUtc(localTicks - before) == before;
    const bool afterFits = LocalOffsetTicksAtUtc(localTicks - after) == after;
    if (beforeFits != afterFits) return beforeFits ? before : after;
    return before < after ? before : after;   // repeated or skipped: standard time
}

DateTime DateTime::UtcNow()
{
    using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();   // Unix time since C++20
    return DateTime(kUnixEpochTicks + std::chrono::duration_cast<TickDuration>(sinceEpoch).count(), DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::Today() { return Now().Date(); }

TimeSpan DateTime::UtcOffset() { return TimeSpan(LocalOffsetTicksAtUtc(UtcNow().Ticks())); }

DateTime DateTime::ToLocalTime() const
{
    if (kind == DateTimeKind::Local) return *this;
    return DateTime(ClampDateTicks(ticks + LocalOffsetTicksAtUtc(ticks)), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const
{
    if (kind == DateTimeKind::Utc) return *this;
    return DateTime(ClampDateTicks(ticks - LocalOffsetTicksForLocal(ticks)), DateTimeKind::Utc);
}
