/*
 * Turns reward rows into reward records and lists their ids. Each row's type name is parsed first,
 * then CreateRewardInfo picks the record class; a row with an unknown name stops the build and
 * leaves the raw rows in place.
 */
#include "frame/remote_config/ABTest_retention_rewards.h"

#include <optional>
#include <string_view>
#include <utility>

#include "playerdata/DistanceRewardInfo.h"
#include "playerdata/TimeRewardInfo.h"

namespace {
// The reward record names its kinds by number only; rows name them by member name.
std::optional<RewardType> ParseRewardType(std::string_view name)
{
    // "daily" is listed although it yields no record, so that a daily row is skipped and not
    // reported as an unknown type.
    static constexpr std::pair<RewardType, std::string_view> kNames[] = {
        {RewardType::time, "time"}, {RewardType::daily, "daily"}, {RewardType::distance, "distance"}};
    for (const auto& [type, text] : kNames)
        if (text == name) return type;
    return std::nullopt;
}
}  // namespace

RemoteBuildResult ABTest_retention_rewards::Initialize()
{
    rewardsInfo.clear();
    for (const Retention_reward_Item& row : retention_rewards) {
        const std::optional<RewardType> type = ParseRewardType(row.reward_type);
        if (!type) return RemoteBuildResult::Fail("'" + row.reward_type + "' is no reward type");
        // A null record is left out, so later records move up: for rows time, daily, distance, the
        // distance record has index 1, not 2.
        if (std::shared_ptr<RewardsInfo> reward = CreateRewardInfo(*type, row)) rewardsInfo.push_back(std::move(reward));
    }
    retention_rewards.clear();
    return RemoteBuildResult::Ok();
}

std::shared_ptr<RewardsInfo> ABTest_retention_rewards::CreateRewardInfo(RewardType type, const Retention_reward_Item& row)
{
    switch (type) {
    case RewardType::distance:
        return std::make_shared<DistanceRewardInfo>(type, row.save_reward_id, static_cast<float>(row.condition_value),
                                                    row.reward);
    case RewardType::time:
        return std::make_shared<TimeRewardInfo>(type, row.save_reward_id, static_cast<float>(row.condition_value),
                                                row.reward);
    default:
        return nullptr;
    }
}

// The ids come in the order of rewardsInfo, so index i here belongs to record i there.
std::vector<int> ABTest_retention_rewards::GetIDs_Int() const
{
    std::vector<int> ids;
    ids.reserve(rewardsInfo.size());
    for (const auto& reward : rewardsInfo) ids.push_back(reward->rewardID);
    return ids;
}
