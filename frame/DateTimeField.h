// Date-times inside saved records are stored as their 64-bit packed form (ticks and kind), which no culture or
// time zone setting can misread.
#pragma once

#include <cstdint>

#include "platform/datetime.h"
#include "platform/fields.h"

template <>
struct FieldAdapter<DateTime> {
    using Stored = std::int64_t;
    static Stored Store(const DateTime& value) { return value.ToBinary(); }
    static DateTime Load(const Stored& stored) { return DateTime::FromBinary(stored); }
};
