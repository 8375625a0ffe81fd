// The twelve challenges of the world. Member names are the ids in saves and in the configuration rows.
#pragma once

#include <string_view>
#include <utility>

#include "platform/enum_names.h"

// Numbers the challenges in three consecutive blocks of four, radar 1 to 4, destruction 5 to 8 and
// trial 9 to 12, with 0 kept for none. The specialisation below pairs each value with its member
// name as text. That table is written by hand, so a new or renamed member needs its row changed
// with it.
enum class ChallengeID : int {
    none = 0,
    radar_1 = 1,
    radar_2 = 2,
    radar_3 = 3,
    radar_4 = 4,
    destruction_1 = 5,
    destruction_2 = 6,
    destruction_3 = 7,
    destruction_4 = 8,
    trial_1 = 9,
    trial_2 = 10,
    trial_3 = 11,
    trial_4 = 12
};

template <>
struct EnumNames<ChallengeID> {
    static constexpr std::pair<ChallengeID, std::string_view> kNames[] = {
        {ChallengeID::none, "none"},
        {ChallengeID::radar_1, "radar_1"},
        {ChallengeID::radar_2, "radar_2"},
        {ChallengeID::radar_3, "radar_3"},
        {ChallengeID::radar_4, "radar_4"},
        {ChallengeID::destruction_1, "destruction_1"},
        {ChallengeID::destruction_2, "destruction_2"},
        {ChallengeID::destruction_3, "destruction_3"},
        {ChallengeID::destruction_4, "destruction_4"},
        {ChallengeID::trial_1, "trial_1"},
        {ChallengeID::trial_2, "trial_2"},
        {ChallengeID::trial_3, "trial_3"},
        {ChallengeID::trial_4, "trial_4"}
    };
};
