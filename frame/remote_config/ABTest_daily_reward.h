// The days of the daily reward calendar (key "abtest_daily_reward"), one row per day.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/remote_config/ABTest_Variant.h"
#include "frame/remote_config/RemoteBuildResult.h"

// Keeps the calendar in two stages: raw rows filled through Fields, and the reward objects that
// Initialize builds from them. Only the rows belong to the text; the objects are reported to a
// visitor as not serialised. Callers get the built list by reference or as plain ids, both empty
// until Initialize has run.
class Logger;
class RewardsInfo;

class ABTest_daily_reward : public ABTest_Variant {
public:
    // A day has two options, each a type and value pair of strings that the build step parses.
    struct Daily_reward_Item {
        std::int32_t day = 0;
        std::string reward_type_1;
        std::string reward_value_1;
        std::string reward_type_2;
        std::string reward_value_2;
        std::int32_t save_reward_id = 0;

        template <class V>
        void Fields(V& v)
        {
            v("day", day);
            v("reward_type_1", reward_type_1);
            v("reward_value_1", reward_value_1);
            v("reward_type_2", reward_type_2);
            v("reward_value_2", reward_value_2);
            v("save_reward_id", save_reward_id);
        }
    };

    std::vector<Daily_reward_Item> daily_rewards;              // raw rows, dropped by Initialize
    std::vector<std::shared_ptr<RewardsInfo>> rewardsInfo;     // built: one DailyRewardInfo per row

    RemoteBuildResult Initialize(Logger& log);
    // The reference follows the member, so a later Initialize changes what the caller sees.
    const std::vector<std::shared_ptr<RewardsInfo>>& GetRewardInfo() const { return rewardsInfo; }
    std::vector<int> GetIDs_Int() const;

    template <class V>
    void Fields(V& v)
    {
        ABTest_Variant::Fields(v);
        v("daily_rewards", daily_rewards);
        v.NotSerialized("rewardsInfo", rewardsInfo);
    }

private:
    RemoteBuildResult CreateRewardInfo(const Daily_reward_Item& row, Logger& log);
};
