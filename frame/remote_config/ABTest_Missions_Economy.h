// The tutorial missions' rewards (key "abtest_missions_economy"): per mission the reward, the reward of a
// repeated completion and the rewarded-video multiplier of that repeated reward.
#pragma once

#include <cstdint>

#include "frame/remote_config/ABTest_Variant.h"

// Carries the reward numbers as flat fields, one per key of the text, and hands each to a visitor
// under its own name. Missions 1 to 4 have three values each, while the challenge has a first
// reward only.
class ABTest_Missions_Economy : public ABTest_Variant {
public:
    std::int32_t input_mission_1_reward = 0;
    std::int32_t input_mission_2_reward = 0;
    std::int32_t input_mission_3_reward = 0;
    std::int32_t input_mission_4_reward = 0;
    std::int32_t input_challenge_reward = 0;
    std::int32_t input_mission_1_second_reward = 0;
    std::int32_t input_mission_2_second_reward = 0;
    std::int32_t input_mission_3_second_reward = 0;
    std::int32_t input_mission_4_second_reward = 0;
    // Whole numbers only, so a factor such as 1.5 cannot be stored.
    std::int32_t input_mission_1_second_reward_multiplier = 0;
    std::int32_t input_mission_2_second_reward_multiplier = 0;
    std::int32_t input_mission_3_second_reward_multiplier = 0;
    std::int32_t input_mission_4_second_reward_multiplier = 0;

    // A visitor sees just the fields named here, so a new member without a line of its own would
    // be passed over.
    template <class V>
    void Fields(V& v)
    {
        // The base goes first, so the test code and variant come ahead of the rewards.
        ABTest_Variant::Fields(v);
        // The quoted text is the JSON key: changing it cuts the field off from configured values,
        // whereas the member alone can be renamed freely.
        v("input_mission_1_reward", input_mission_1_reward);
        v("input_mission_2_reward", input_mission_2_reward);
        v("input_mission_3_reward", input_mission_3_reward);
        v("input_mission_4_reward", input_mission_4_reward);
        v("input_challenge_reward", input_challenge_reward);
        v("input_mission_1_second_reward", input_mission_1_second_reward);
        v("input_mission_2_second_reward", input_mission_2_second_reward);
        v("input_mission_3_second_reward", input_mission_3_second_reward);
        v("input_mission_4_second_reward", input_mission_4_second_reward);
        v("input_mission_1_second_reward_multiplier", input_mission_1_second_reward_multiplier);
        v("input_mission_2_second_reward_multiplier", input_mission_2_second_reward_multiplier);
        v("input_mission_3_second_reward_multiplier", input_mission_3_second_reward_multiplier);
        v("input_mission_4_second_reward_multiplier", input_mission_4_second_reward_multiplier);
    }
};
