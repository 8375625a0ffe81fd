// The common part of the three retention rewards: its kind and the id of its saved record, which the
// configuration row gives as save_reward_id.
#pragma once

#include "platform/event.h"
#include "playerdata/RewardsInfo_DAO.h"

class RewardsInfo {
public:
    virtual ~RewardsInfo() = default;

    // Raised by every claim, with the kind of the reward claimed.
    static inline Event<RewardType> OnRewardClaimed;

    virtual void Claim(bool doubleReward) = 0;
    virtual void GetSavedGame() {}

    RewardType rewardType = RewardType::time;
    int rewardID = 0;

protected:
    RewardsInfo(RewardType type, int id) : rewardType(type), rewardID(id) {}
};
