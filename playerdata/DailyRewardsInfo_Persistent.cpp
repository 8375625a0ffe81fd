#include "playerdata/DailyRewardsInfo_Persistent.h"

#include "playerdata/ZAV_ObscuredPrefs.h"

// The calendar day's entry ("keyDailyRewardDay") needs the rewards manager's current day and comes with it.
void DailyRewardsInfo_Persistent::SetPlayerPref()
{
    if (DAO.dailyRewardStatus() != DailyRewardStatus::ReadyToClaim) return;
    ZAV_ObscuredPrefs::SetLong("keyLastDailyRewardClaimed", DAO.lastClaimed().Ticks(), true);
}
