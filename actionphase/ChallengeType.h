// The kind of a challenge; a challenge id's name begins with its kind (radar_2 is a radar challenge).
#pragma once

#include <string_view>
#include <utility>

#include "platform/enum_names.h"

enum class ChallengeType : int {
    none = 0,
    trial = 1,
    radar = 2,
    destruction = 3
};

template <>
struct EnumNames<ChallengeType> {
    static constexpr std::pair<ChallengeType, std::string_view> kNames[] = {
        {ChallengeType::none, "none"},
        {ChallengeType::trial, "trial"},
        {ChallengeType::radar, "radar"},
        {ChallengeType::destruction, "destruction"}
    };
};
