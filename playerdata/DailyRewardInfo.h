// One day of the daily calendar, with a first option and a second one used when the first is already owned.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame/remote_config/ABTest_daily_reward.h"
#include "playerdata/DaylyReward_Option.h"
#include "playerdata/RewardsInfo.h"

class Logger;

class DailyRewardInfo : public RewardsInfo {
public:
    struct OptionParse {
        std::optional<DaylyReward_Option> option;   // absent for an unknown or None type
        std::string error;                          // a value that does not fit its type: the row is broken
    };

    // The options come from ParseOption, which may refuse the row.
    DailyRewardInfo(RewardType type, const ABTest_daily_reward::Daily_reward_Item& row,
                    std::optional<DaylyReward_Option> first, std::optional<DaylyReward_Option> second);

    // The type is a name or a number; an unknown type is logged and gives no option.
    static OptionParse ParseOption(std::string_view typeText, std::string_view valueText, Logger& log);

    int day = 0;
    std::optional<DaylyReward_Option> option1;
    std::optional<DaylyReward_Option> option2;
    std::optional<DaylyReward_Option> currentRewardPrice;
    bool checkCondition = true;
    bool doubleReward = false;
};
