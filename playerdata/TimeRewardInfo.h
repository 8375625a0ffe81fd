// Soft currency paid after `time` seconds, counted only while the internet time is known. Its saved record holds
// the seconds still to wait and whether the reward can be claimed.
#pragma once

#include <memory>

#include "playerdata/RewardsInfo.h"

class TimeReward_DAO;
class TimeRewardsInfo_Persistent;

class TimeRewardInfo : public RewardsInfo {
public:
    TimeRewardInfo(RewardType type, int id, float seconds, int currency)
        : RewardsInfo(type, id), reward(currency), time(seconds)
    {
    }
    // A reward replaced by a newly applied configuration may still wait for the save system to be ready.
    ~TimeRewardInfo() override;

    // Binds the saved record, registering a fresh one when the save holds none; a record that is neither ready
    // nor counting starts the count at the full time.
    void GetSavedGame() override;
    // Pays the reward (reported as a daily reward) and starts the count again; no save is asked for.
    void Claim(bool doubleReward) override;
    TimeReward_DAO* persistentData() const;
    // From the old-version store (also for an unreadable record): the full time less the seconds waited.
    void LoadLegacy4SavedData();
    void SetDirty_LoadFromLegacy4();

    static constexpr const char* kLegacyKey = "keyTaskHourReward";

    int reward = 0;
    float time = 0.0f;

private:
    std::shared_ptr<TimeRewardsInfo_Persistent> wrapper;
};
