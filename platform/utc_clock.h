// platform/utc_clock.h: wall-clock UTC time as ticks of 100 ns since 0001-01-01 00:00:00 (proleptic Gregorian),
// the unit of the game's date-time values, and the text forms the services exchange.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ticks.h"


std::int64_t UtcTicksNow();

struct CivilTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::int64_t subsecondTicks = 0;   // 0..9 999 999
};

CivilTime ToCivil(std::int64_t ticks);
std::optional<std::int64_t> FromCivil(const CivilTime& time);   // none when a part is out of range

std::string FormatIsoUtc(std::int64_t ticks);   // "2024-01-02T03:04:05.123Z"
// The HTTP date form, "Tue, 02 Jan 2024 03:04:05 GMT", as sent in a reply's "date" header.
std::optional<std::int64_t> ParseHttpDate(std::string_view text);
