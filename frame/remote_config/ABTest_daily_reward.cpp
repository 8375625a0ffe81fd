/*
 * Builds one DailyRewardInfo per calendar row, parsing both reward options of the row before
 * anything is stored. The first row that fails ends the build, and its message travels back
 * through Initialize to the caller.
 */
#include "frame/remote_config/ABTest_daily_reward.h"

#include "playerdata/DailyRewardInfo.h"

RemoteBuildResult ABTest_daily_reward::Initialize(Logger& log)
{
    rewardsInfo.clear();
    for (const Daily_reward_Item& row : daily_rewards) {
        RemoteBuildResult built = CreateRewardInfo(row, log);
        // On failure the raw rows stay in place and rewardsInfo keeps the days built so far.
        if (!built.ok()) return built;
    }
    daily_rewards.clear();
    return RemoteBuildResult::Ok();
}

RemoteBuildResult ABTest_daily_reward::CreateRewardInfo(const Daily_reward_Item& row, Logger& log)
{
    DailyRewardInfo::OptionParse first = DailyRewardInfo::ParseOption(row.reward_type_1, row.reward_value_1, log);
    DailyRewardInfo::OptionParse second = DailyRewardInfo::ParseOption(row.reward_type_2, row.reward_value_2, log);
    // Both options are parsed before either is checked, so when both fail the first one's error is
    // reported.
    for (const DailyRewardInfo::OptionParse* parse : {&first, &second})
        if (!parse->error.empty()) return RemoteBuildResult::Fail("day " + std::to_string(row.day) + ": " + parse->error);
    rewardsInfo.push_back(std::make_shared<DailyRewardInfo>(RewardType::daily, row, std::move(first.option),
                                                            std::move(second.option)));
    return RemoteBuildResult::Ok();
}

std::vector<int> ABTest_daily_reward::GetIDs_Int() const
{
    std::vector<int> ids;
    ids.reserve(rewardsInfo.size());
    for (const auto& reward : rewardsInfo) ids.push_back(reward->rewardID);
    return ids;
}
