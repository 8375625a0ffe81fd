/*
 * Ties the distance reward to its saved record, pays its currency on a claim and restarts the
 * count of metres. GetSavedGame has to run first, because until it sets the wrapper persistentData
 * gives null and Claim and Restart do nothing. When the old version's data is taken over, the
 * metres left are derived from the metres driven, and the record is marked dirty again once the
 * save system is ready.
 */
#include "playerdata/DistanceRewardInfo.h"

#include "playerdata/DistanceRewardsInfo_Persistent.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/ZAV_ObscuredPrefs.h"

DistanceRewardInfo::~DistanceRewardInfo()
{
    // A subscription left behind would call into a destroyed object.
    ManagerSaveGame::Post_SaveGameSystemReady.Remove(this, &DistanceRewardInfo::SetDirty_LoadFromLegacy4);
}

void DistanceRewardInfo::GetSavedGame()
{
    ManagerSaveGame* manager = ManagerSaveGame::instance();
    wrapper = manager ? manager->GetPersistent<DistanceRewardsInfo_Persistent>() : nullptr;
    if (!wrapper) {
        wrapper = std::make_shared<DistanceRewardsInfo_Persistent>();
        wrapper->DAO.rewardType = RewardType::distance;
        wrapper->DAO.rewardID = rewardID;
        if (manager) manager->Add_PersistentData(wrapper);
    }
    if (TakeOverOnce<DistanceRewardInfo_DAO>(*wrapper, "")) LoadLegacy4SavedData();
    DistanceRewardInfo_DAO& record = wrapper->DAO;
    // A record at 0 metres that is not ready has not begun its count. Passing 0 to SetDistanceLeft
    // would make it claimable, so it gets the full distance instead.
    if (!record.readyToClaim() && record.distanceLeft() <= 0.0f) record.SetDistanceLeft(totalDistance);
}

// The old version kept the metres already driven towards the reward.
void DistanceRewardInfo::LoadLegacy4SavedData()
{
    const float driven = ZAV_ObscuredPrefs::HasKey(kLegacyKey) ? ZAV_ObscuredPrefs::GetFloat(kLegacyKey, true) : 0.0f;
    // With a total of 1000 and 400 driven, 600 are left. With 1000 or more driven the result is 0
    // or below, which SetDistanceLeft turns into a reward ready to claim.
    wrapper->DAO.SetDistanceLeft(totalDistance - driven);
    // Removing first leaves a single subscription when the takeover runs again.
    ManagerSaveGame::Post_SaveGameSystemReady.Remove(this, &DistanceRewardInfo::SetDirty_LoadFromLegacy4);
    ManagerSaveGame::Post_SaveGameSystemReady.Add(this, &DistanceRewardInfo::SetDirty_LoadFromLegacy4);
}

void DistanceRewardInfo::SetDirty_LoadFromLegacy4()
{
    ManagerSaveGame::Post_SaveGameSystemReady.Remove(this, &DistanceRewardInfo::SetDirty_LoadFromLegacy4);
    if (DistanceRewardInfo_DAO* record = persistentData()) record->SetDirty(true);
}

DistanceRewardInfo_DAO* DistanceRewardInfo::persistentData() const
{
    // The pointer leads into the wrapper, so it must not outlive the wrapper.
    return wrapper ? &wrapper->DAO : nullptr;
}

// Only a reward that is ready pays: a second tap, or a claim before the distance is driven, does nothing.
void DistanceRewardInfo::Claim(bool)
{
    DistanceRewardInfo_DAO* record = persistentData();
    if (!record || !record->readyToClaim()) return;
    // Listeners are told before the flag is cleared, so they still find the record ready.
    OnRewardClaimed.Raise(rewardType);
    // Restart does not clear this flag, since SetDistanceLeft only ever sets it.
    record->SetReadyToClaim(false);
    if (ManagerPlayerData* playerData = ManagerPlayerData::instance()) {
        playerData->profilePlayerInfo->AddCurrency(reward, PlayerInfo::CurrencyInputSource::distance_reward);
    }
    Restart();
    if (ManagerSaveGame* save = ManagerSaveGame::instance()) save->SaveGame(false);
}

void DistanceRewardInfo::Restart()
{
    if (DistanceRewardInfo_DAO* record = persistentData()) record->SetDistanceLeft(totalDistance);
}
