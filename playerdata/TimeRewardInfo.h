// Soft currency paid after `time` seconds, counted only while the internet time is known.
#pragma once

#include "playerdata/RewardsInfo.h"

class TimeRewardInfo : public RewardsInfo {
public:
    TimeRewardInfo(RewardType type, int id, float seconds, int currency)
        : RewardsInfo(type, id), reward(currency), time(seconds)
    {
    }

    int reward = 0;
    float time = 0.0f;
};
