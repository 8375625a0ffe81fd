// The wheel models a car can wear; the wheel library lists its models under these member names.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/enum_names.h"

// Numbers the wheel models and pairs each number with its text name. The values run from 0 without
// gaps because Wheel uses a value as a position in the name table and a position as a value. A new
// model therefore goes at the end of both lists, with the next number.
enum class WheelID : std::int32_t {
    WHEEL_000 = 0,
    WHEEL_001 = 1,
    WHEEL_002 = 2,
    WHEEL_003 = 3,
    WHEEL_004 = 4,
    WHEEL_005 = 5,
    WHEEL_006 = 6,
    WHEEL_007 = 7,
    WHEEL_008 = 8,
    WHEEL_009 = 9,
    WHEEL_010 = 10,
    WHEEL_011 = 11,
    WHEEL_012 = 12,
    WHEEL_013 = 13,
    WHEEL_014 = 14,
    WHEEL_015 = 15,
    WHEEL_016 = 16,
    WHEEL_017 = 17,
    WHEEL_018 = 18,
    WHEEL_019 = 19,
    WHEEL_020 = 20,
    WHEEL_021 = 21,
    WHEEL_022 = 22,
    WHEEL_023 = 23,
    WHEEL_024 = 24,
    WHEEL_025 = 25,
    WHEEL_026 = 26,
};

// Wheel::LibraryNames walks this table from front to back, so its order is the order of the wheel
// names offered to the player's modules. Swapping two rows would make Wheel::FromName return the
// wrong member for both names.
template <>
struct EnumNames<WheelID> {
    using W = WheelID;
    static constexpr std::pair<W, std::string_view> kNames[] = {
        {W::WHEEL_000, "WHEEL_000"},
        {W::WHEEL_001, "WHEEL_001"},
        {W::WHEEL_002, "WHEEL_002"},
        {W::WHEEL_003, "WHEEL_003"},
        {W::WHEEL_004, "WHEEL_004"},
        {W::WHEEL_005, "WHEEL_005"},
        {W::WHEEL_006, "WHEEL_006"},
        {W::WHEEL_007, "WHEEL_007"},
        {W::WHEEL_008, "WHEEL_008"},
        {W::WHEEL_009, "WHEEL_009"},
        {W::WHEEL_010, "WHEEL_010"},
        {W::WHEEL_011, "WHEEL_011"},
        {W::WHEEL_012, "WHEEL_012"},
        {W::WHEEL_013, "WHEEL_013"},
        {W::WHEEL_014, "WHEEL_014"},
        {W::WHEEL_015, "WHEEL_015"},
        {W::WHEEL_016, "WHEEL_016"},
        {W::WHEEL_017, "WHEEL_017"},
        {W::WHEEL_018, "WHEEL_018"},
        {W::WHEEL_019, "WHEEL_019"},
        {W::WHEEL_020, "WHEEL_020"},
        {W::WHEEL_021, "WHEEL_021"},
        {W::WHEEL_022, "WHEEL_022"},
        {W::WHEEL_023, "WHEEL_023"},
        {W::WHEEL_024, "WHEEL_024"},
        {W::WHEEL_025, "WHEEL_025"},
        {W::WHEEL_026, "WHEEL_026"},
    };
};
