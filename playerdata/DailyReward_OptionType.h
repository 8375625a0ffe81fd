// What one option of a daily-calendar day gives.
#pragma once

#include <string_view>
#include <utility>

#include "platform/enum_names.h"

// A configuration row may give a type by name or by number, so "car" and 3 mean the same option
// and both must keep their meaning.
enum class DailyReward_OptionType : int {
    None = 0,
    currency_soft = 1,
    currency_hard = 2,
    car = 3,
    skin = 4,
    ticket = 5
};

// A new enumerator needs its own pair here, as this table is what links it to a name.
template <>
struct EnumNames<DailyReward_OptionType> {
    static constexpr std::pair<DailyReward_OptionType, std::string_view> kNames[] = {
        {DailyReward_OptionType::None, "None"},
        {DailyReward_OptionType::currency_soft, "currency_soft"},
        {DailyReward_OptionType::currency_hard, "currency_hard"},
        {DailyReward_OptionType::car, "car"},
        {DailyReward_OptionType::skin, "skin"},
        {DailyReward_OptionType::ticket, "ticket"}
    };
};
