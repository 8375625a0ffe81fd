// The twelve challenges and their kinds. Member names double as ids in save files and analytics values.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/enum_names.h"

// The numbers run in blocks of four by kind. The part of a name before "_" must match a
// ChallengeType member, because ChallengeReq cuts it out to find the kind: "trial_3" gives trial.
enum class ChallengeID : std::int32_t {
    none = 0,
    radar_1 = 1, radar_2 = 2, radar_3 = 3, radar_4 = 4,
    destruction_1 = 5, destruction_2 = 6, destruction_3 = 7, destruction_4 = 8,
    trial_1 = 9, trial_2 = 10, trial_3 = 11, trial_4 = 12,
};

// The order differs from the blocks of ChallengeID, so the kind cannot be computed from the id:
// radar_1 is in the first block, but radar is 2 here.
enum class ChallengeType : std::int32_t { none = 0, trial = 1, radar = 2, destruction = 3 };

// The table is written by hand, so a new challenge needs a row here too.
template <>
struct EnumNames<ChallengeID> {
    using C = ChallengeID;
    static constexpr std::pair<C, std::string_view> kNames[] = {
        {C::none, "none"}, {C::radar_1, "radar_1"}, {C::radar_2, "radar_2"}, {C::radar_3, "radar_3"},
        {C::radar_4, "radar_4"}, {C::destruction_1, "destruction_1"}, {C::destruction_2, "destruction_2"},
        {C::destruction_3, "destruction_3"}, {C::destruction_4, "destruction_4"}, {C::trial_1, "trial_1"},
        {C::trial_2, "trial_2"}, {C::trial_3, "trial_3"}, {C::trial_4, "trial_4"},
    };
};

template <>
struct EnumNames<ChallengeType> {
    using T = ChallengeType;
    static constexpr std::pair<T, std::string_view> kNames[] = {
        {T::none, "none"}, {T::trial, "trial"}, {T::radar, "radar"}, {T::destruction, "destruction"},
    };
};
