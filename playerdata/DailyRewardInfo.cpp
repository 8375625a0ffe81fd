#include "playerdata/DailyRewardInfo.h"

#include <charconv>

#include "frame/remote_config/EnumMemberName.h"
#include "platform/log.h"

DailyRewardInfo::DailyRewardInfo(RewardType type, const ABTest_daily_reward::Daily_reward_Item& row,
                                 std::optional<DaylyReward_Option> first, std::optional<DaylyReward_Option> second)
    : RewardsInfo(type, row.save_reward_id), day(row.day), option1(std::move(first)), option2(std::move(second))
{
}

DailyRewardInfo::OptionParse DailyRewardInfo::ParseOption(std::string_view typeText, std::string_view valueText,
                                                          Logger& log)
{
    const std::optional<DailyReward_OptionType> type = ParseEnum<DailyReward_OptionType>(typeText);
    if (!type) {
        log.Error("Error parsing daily reward type: " + std::string(typeText));
        return {};
    }
    DaylyReward_Option option;
    option.type = *type;
    switch (*type) {
    case DailyReward_OptionType::car: {
        const std::optional<CarID> car = ParseMemberName<CarID>(valueText);
        if (!car) return {std::nullopt, "'" + std::string(valueText) + "' names no car"};
        option.carID = *car;
        return {option, {}};
    }
    case DailyReward_OptionType::skin:
        option.skinID = std::string(valueText);
        return {option, {}};
    case DailyReward_OptionType::currency_soft:
    case DailyReward_OptionType::currency_hard:
    case DailyReward_OptionType::ticket: {
        const char* end = valueText.data() + valueText.size();
        const auto [stop, error] = std::from_chars(valueText.data(), end, option.currency);
        if (valueText.empty() || error != std::errc{} || stop != end)
            return {std::nullopt, "'" + std::string(valueText) + "' is no amount"};
        return {option, {}};
    }
    default:
        return {};   // None, or a number outside the members
    }
}
