// The three kinds of retention reward: after a time online, once per calendar day, after a distance driven.
#pragma once

#include <string_view>
#include <utility>

#include "platform/enum_names.h"

enum class RewardType : int {
    time = 0,
    daily = 1,
    distance = 2
};

template <>
struct EnumNames<RewardType> {
    static constexpr std::pair<RewardType, std::string_view> kNames[] = {
        {RewardType::time, "time"},
        {RewardType::daily, "daily"},
        {RewardType::distance, "distance"}
    };
};
