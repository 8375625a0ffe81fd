// Soft currency paid each time the player has driven `totalDistance` metres.
#pragma once

#include "playerdata/RewardsInfo.h"

class DistanceRewardInfo : public RewardsInfo {
public:
    DistanceRewardInfo(RewardType type, int id, float distanceMeters, int currency)
        : RewardsInfo(type, id), reward(currency), totalDistance(distanceMeters)
    {
    }

    int reward = 0;
    float totalDistance = 0.0f;
};
