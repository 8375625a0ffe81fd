/*
 * Mirrors the reward's progress as seconds waited: 3600 in full with 3000 left is written as 600,
 * which TimeRewardInfo turns back into 3000.
 */
#include "playerdata/TimeRewardsInfo_Persistent.h"

#include "playerdata/ManagerRewards.h"
#include "playerdata/TimeRewardInfo.h"
#include "playerdata/ZAV_ObscuredPrefs.h"

// The seconds already waited towards the reward.
void TimeRewardsInfo_Persistent::SetPlayerPref()
{
    const ManagerRewards* rewards = ManagerRewards::instance();
    if (!rewards || !rewards->timeRewardInfo) return;
    ZAV_ObscuredPrefs::SetFloat(TimeRewardInfo::kLegacyKey, rewards->timeRewardInfo->time - DAO.timeLeft(), true);
}
