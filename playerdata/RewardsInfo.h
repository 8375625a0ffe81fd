// The common part of the three retention rewards: its kind and the id of its saved record, which the
// configuration row gives as save_reward_id.
#pragma once

#include <string>

#include "platform/event.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/RewardsInfo_DAO.h"
#include "playerdata/ZAV_ObscuredPrefs.h"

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

    // Whether to take the record over from the old-version store now: when that store is to be read or the
    // record's file could not be. Once a run: a rebind for a new configuration still finds the error recorded,
    // and taking the old values again would throw away what was earned since.
    template <class Record, class Wrapper>
    static bool TakeOverOnce(Wrapper& wrapper, const std::string& recordID)
    {
        const ManagerSaveGame* manager = ManagerSaveGame::instance();
        const bool takeOver =
            ZAV_ObscuredPrefs::ShouldLoadFromLegacy4() || (manager && manager->IsErrorOnLoading<Record>(recordID));
        if (!takeOver || wrapper.legacyTakeoverDone) return false;
        wrapper.legacyTakeoverDone = true;
        return true;
    }
};
