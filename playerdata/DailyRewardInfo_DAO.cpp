/*
 * The setters here clear the first-time flag before storing, while the status setter first returns
 * on an equal value, so a repeated status leaves the flag untouched and raises no event.
 */
#include "playerdata/DailyRewardInfo_DAO.h"

void DailyRewardInfo_DAO::SetCurrentDailyReward(bool value)
{
    _dailyFirstTime = false;
    SetAlways(_currentDailyReward, value);
}

void DailyRewardInfo_DAO::SetDailyRewardStatus(DailyRewardStatus value)
{
    if (_dailyRewardStatus == value) return;
    _dailyFirstTime = false;
    SetDirty(true);
    _dailyRewardStatus = value;
    // Raised after the store, so a listener that reads the record sees the new status.
    OnDailyRewardStatusChange.Raise();
}

void DailyRewardInfo_DAO::SetLastClaimed(const DateTime& value)
{
    _dailyFirstTime = false;
    SetAlways(_lastClaimed, value);
}

void DailyRewardInfo_DAO::SetSkipTimeCondition(bool value)
{
    _dailyFirstTime = false;
    SetAlways(_skipTimeCondition, value);
}
