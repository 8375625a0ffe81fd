/*
 * Stores the full distance less the metres left under the old version's key, so 1000 with 600 left
 * gives 400; without a distance reward nothing is written.
 */
#include "playerdata/DistanceRewardsInfo_Persistent.h"

#include "playerdata/DistanceRewardInfo.h"
#include "playerdata/ManagerRewards.h"
#include "playerdata/ZAV_ObscuredPrefs.h"

// The metres already driven towards the reward.
void DistanceRewardsInfo_Persistent::SetPlayerPref()
{
    const ManagerRewards* rewards = ManagerRewards::instance();
    if (!rewards || !rewards->distanceRewardInfo) return;
    ZAV_ObscuredPrefs::SetFloat(DistanceRewardInfo::kLegacyKey, rewards->distanceRewardInfo->totalDistance - DAO.distanceLeft(), true);
}
