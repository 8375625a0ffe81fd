#include "playerdata/DailyRewardsInfo_Persistent.h"

#include "playerdata/ManagerRewards.h"
#include "playerdata/ZAV_ObscuredPrefs.h"

// "keyDailyRewardDay" holds the last day claimed in the cycle, as the takeover reads it back (it offers the day
// after it); every entry writes the same value.
void DailyRewardsInfo_Persistent::SetPlayerPref()
{
    if (const ManagerRewards* rewards = ManagerRewards::instance())
        ZAV_ObscuredPrefs::SetInt("keyDailyRewardDay", rewards->GetCurrentDay(), true);
    if (DAO.dailyRewardStatus() != DailyRewardStatus::ReadyToClaim) return;
    ZAV_ObscuredPrefs::SetLong("keyLastDailyRewardClaimed", DAO.lastClaimed().Ticks(), true);
}
