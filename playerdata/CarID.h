// The cars of the game. Member names double as ids in save files, keys and analytics values.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/enum_names.h"

// The number matters as much as the name: CarInfo casts it to int to find a car's saved record, so
// renumbering a member would bind a car to another car's record.
enum class CarID : std::int32_t {
    // Zero is a real member, car_000, so a zero-initialised CarID is not none. Parsing an item id
    // that names no car gives this value.
    none = -1,
    car_ENV = -2,
    car_000 = 0,
    car_001 = 1,
    car_002 = 2,
    car_003 = 3,
    car_004 = 4,
    car_005 = 5,
    car_006 = 6,
    car_007 = 7,
    car_008 = 8,
    car_009 = 9,
    car_010 = 10,
    car_011 = 11,
    car_012 = 12,
    car_013 = 13,
    car_014 = 14,
    car_015 = 15,
    car_016 = 16,
    car_017 = 17,
    car_018 = 18,
    car_019 = 19,
    car_020 = 20,
    car_021 = 21,
    car_022 = 22,
    car_023 = 23,
    car_024 = 24,
    car_025 = 25,
    car_026 = 26,
    car_027 = 27,
    car_028 = 28,
    car_029 = 29,
    car_030 = 30,
    car_031 = 31,
    // The numbers jump from 31 to 999 and start below zero, so they cannot serve as array indexes
    // or as a count of cars.
    car_extra = 999,
};

template <>
struct EnumNames<CarID> {
    // A new member needs its pair here as well, since the enum compiles without it. CarInfo hashes
    // a member without a name as an empty text, so two such cars would share one hash.
    static constexpr std::pair<CarID, std::string_view> kNames[] = {
        {CarID::none, "none"}, {CarID::car_ENV, "car_ENV"}, {CarID::car_000, "car_000"}, {CarID::car_001, "car_001"},
        {CarID::car_002, "car_002"}, {CarID::car_003, "car_003"}, {CarID::car_004, "car_004"},
        {CarID::car_005, "car_005"}, {CarID::car_006, "car_006"}, {CarID::car_007, "car_007"},
        {CarID::car_008, "car_008"}, {CarID::car_009, "car_009"}, {CarID::car_010, "car_010"},
        {CarID::car_011, "car_011"}, {CarID::car_012, "car_012"}, {CarID::car_013, "car_013"},
        {CarID::car_014, "car_014"}, {CarID::car_015, "car_015"}, {CarID::car_016, "car_016"},
        {CarID::car_017, "car_017"}, {CarID::car_018, "car_018"}, {CarID::car_019, "car_019"},
        {CarID::car_020, "car_020"}, {CarID::car_021, "car_021"}, {CarID::car_022, "car_022"},
        {CarID::car_023, "car_023"}, {CarID::car_024, "car_024"}, {CarID::car_025, "car_025"},
        {CarID::car_026, "car_026"}, {CarID::car_027, "car_027"}, {CarID::car_028, "car_028"},
        {CarID::car_029, "car_029"}, {CarID::car_030, "car_030"}, {CarID::car_031, "car_031"},
        {CarID::car_extra, "car_extra"},
    };
};
