// Soft currency paid each time the player has driven `totalDistance` metres. Its saved record holds the metres
// still to drive and whether the reward can be claimed; the old-version store mirrors the metres driven.
#pragma once

#include <memory>

#include "playerdata/RewardsInfo.h"

class DistanceRewardInfo_DAO;
class DistanceRewardsInfo_Persistent;

class DistanceRewardInfo : public RewardsInfo {
public:
    DistanceRewardInfo(RewardType type, int id, float distanceMeters, int currency)
        : RewardsInfo(type, id), reward(currency), totalDistance(distanceMeters)
    {
    }
    // A reward replaced by a newly applied configuration may still wait for the save system to be ready.
    ~DistanceRewardInfo() override;

    // Binds the saved record, registering a fresh one when the save holds none; a record that is neither ready
    // nor counting starts the count at the full distance.
    void GetSavedGame() override;
    // Pays the reward and starts the count again from the full distance. It does not check the record is
    // ready: the pause screen offers the claim only then.
    void Claim(bool doubleReward) override;
    DistanceRewardInfo_DAO* persistentData() const;
    // From the old-version store (also for an unreadable record): the full distance less the metres driven.
    void LoadLegacy4SavedData();
    void SetDirty_LoadFromLegacy4();

    static constexpr const char* kLegacyKey = "keyTaskDistance1";

    int reward = 0;
    float totalDistance = 0.0f;

private:
    void Restart();

    std::shared_ptr<DistanceRewardsInfo_Persistent> wrapper;
};
