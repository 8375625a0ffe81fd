/*
 * Binds the time reward to its saved record, takes over old-version progress and pays out.
 * GetSavedGame has to run first: until then persistentData() is null and Claim does nothing. The
 * takeover changes the record at once, but marks it again for saving when the save system reports
 * that it is ready.
 */
#include "playerdata/TimeRewardInfo.h"

#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/TimeRewardsInfo_Persistent.h"
#include "playerdata/ZAV_ObscuredPrefs.h"

TimeRewardInfo::~TimeRewardInfo()
{
    // The subscription may still be open here, and the event must not call a destroyed reward.
    ManagerSaveGame::Post_SaveGameSystemReady.Remove(this, &TimeRewardInfo::SetDirty_LoadFromLegacy4);
}

void TimeRewardInfo::GetSavedGame()
{
    ManagerSaveGame* manager = ManagerSaveGame::instance();
    wrapper = manager ? manager->GetPersistent<TimeRewardsInfo_Persistent>() : nullptr;
    if (!wrapper) {
        wrapper = std::make_shared<TimeRewardsInfo_Persistent>();
        wrapper->DAO.rewardType = RewardType::time;
        wrapper->DAO.rewardID = rewardID;
        if (manager) manager->Add_PersistentData(wrapper);
    }
    if (TakeOverOnce<TimeReward_DAO>(*wrapper, "")) LoadLegacy4SavedData();
    TimeReward_DAO& record = wrapper->DAO;
    if (!record.readyToClaim() && record.timeLeft() <= 0.0f) record.SetTimeLeft(time);
}

// The old version kept the seconds already waited towards the reward.
void TimeRewardInfo::LoadLegacy4SavedData()
{
    wrapper->DAO.SetTimeLeft(time);
    // With a time of 3600 and 600 seconds waited, 3000 are left. With 4000 waited the result is
    // -400, which SetTimeLeft stores as 0 and turns into a ready reward.
    if (ZAV_ObscuredPrefs::HasKey(kLegacyKey)) wrapper->DAO.SetTimeLeft(time - ZAV_ObscuredPrefs::GetFloat(kLegacyKey, true));
    // Removing before adding keeps a single subscription when the takeover runs again.
    ManagerSaveGame::Post_SaveGameSystemReady.Remove(this, &TimeRewardInfo::SetDirty_LoadFromLegacy4);
    ManagerSaveGame::Post_SaveGameSystemReady.Add(this, &TimeRewardInfo::SetDirty_LoadFromLegacy4);
}

void TimeRewardInfo::SetDirty_LoadFromLegacy4()
{
    ManagerSaveGame::Post_SaveGameSystemReady.Remove(this, &TimeRewardInfo::SetDirty_LoadFromLegacy4);
    if (TimeReward_DAO* record = persistentData()) record->SetDirty(true);
}

TimeReward_DAO* TimeRewardInfo::persistentData() const
{
    return wrapper ? &wrapper->DAO : nullptr;
}

// Only a reward that is ready pays.
void TimeRewardInfo::Claim(bool)
{
    TimeReward_DAO* record = persistentData();
    if (!record || !record->readyToClaim()) return;
    OnRewardClaimed.Raise(rewardType);
    // SetTimeLeft with a positive value leaves the ready flag alone, so it has to be cleared here
    // or the reward could be claimed again at once.
    record->SetReadyToClaim(false);
    if (ManagerPlayerData* playerData = ManagerPlayerData::instance()) {
        playerData->profilePlayerInfo->AddCurrency(reward, PlayerInfo::CurrencyInputSource::daily_reward);
    }
    record->SetTimeLeft(time);
}
