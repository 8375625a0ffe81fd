// The distance and time rewards (key "abtest_retention_rewards"). Only time and distance rows belong here: a
// daily row yields no record, and the id lookup expects one record per row.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/remote_config/ABTest_Variant.h"
#include "frame/remote_config/RemoteBuildResult.h"
#include "playerdata/RewardsInfo_DAO.h"

class RewardsInfo;

class ABTest_retention_rewards : public ABTest_Variant {
public:
    struct Retention_reward_Item {
        std::string reward_type;
        std::int32_t condition_value = 0;
        std::int32_t reward = 0;
        std::int32_t save_reward_id = 0;

        template <class V>
        void Fields(V& v)
        {
            v("reward_type", reward_type);
            v("condition_value", condition_value);
            v("reward", reward);
            v("save_reward_id", save_reward_id);
        }
    };

    std::vector<Retention_reward_Item> retention_rewards;   // raw rows, dropped by Initialize
    std::vector<std::shared_ptr<RewardsInfo>> rewardsInfo;

    // A reward type that is not a RewardType name stops the reading of the text.
    RemoteBuildResult Initialize();
    const std::vector<std::shared_ptr<RewardsInfo>>& GetRewardInfo() const { return rewardsInfo; }
    std::vector<int> GetIDs_Int() const;
    static std::shared_ptr<RewardsInfo> CreateRewardInfo(RewardType type, const Retention_reward_Item& row);

    template <class V>
    void Fields(V& v)
    {
        ABTest_Variant::Fields(v);
        v("retention_rewards", retention_rewards);
        v.NotSerialized("rewardsInfo", rewardsInfo);
    }
};
